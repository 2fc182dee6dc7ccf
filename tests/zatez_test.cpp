// The built program against many random inputs and a few huge ones. What it must print is worked
// out by a model of the dialogue's rules over an independent reading of the same bytes.
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "nezavisle_cteni.hpp"
#include "spusteni.hpp"

using namespace std::string_literals;

namespace {

// The defaults describe input that ends before a valid pair of bounds. Then n, d and h may hold
// leftovers, so they count only when stav is 0.
struct ocekavani {
    std::string vyzvy;
    int stav = 1;
    std::int32_t n = 0;
    std::int32_t d = 0;
    std::int32_t h = 0;
};

// Each word moves one state machine on: count, then lower bound, then upper bound; line ends play
// no part. For "0 5 9 3 1 9" the 0 is refused, 5 becomes n, 9 the lower bound, 3 is not above it,
// so both bounds are dropped, and 1 and 9 then end the dialogue with status 0.
ocekavani model_dialogu(std::string_view vstup)
{
    // The first prompt comes before any word is read, so empty input still expects one prompt,
    // with status 1.
    ocekavani o{vyzva_pocet};
    bool ma_pocet = false;
    bool ma_dolni = false;
    for (const std::string_view slovo : slova_textu(vstup)) {
        const std::optional<std::int32_t> x = hodnota_slova(slovo);
        if (!ma_pocet) {
            ma_pocet = x && *x >= 1 && *x <= 100;
            o.n = ma_pocet ? *x : 0;
            o.vyzvy += ma_pocet ? vyzva_meze : vyzva_pocet;
        } else if (!ma_dolni) {
            ma_dolni = x.has_value();
            o.d = ma_dolni ? *x : 0;
            if (!ma_dolni) {
                o.vyzvy += vyzva_meze;
            }
        } else if (x && o.d < *x) {
            o.stav = 0;
            o.h = *x;
            // Words after an accepted upper bound are ignored.
            return o;
        } else {
            // The refused word is not tried as a new lower bound. Equal bounds land here too.
            ma_dolni = false;
            o.vyzvy += vyzva_meze;
        }
    }
    return o;
}

// Empty when the run printed and returned what the model says, else what differs.
std::string chyba_behu(std::string_view vstup, const beh& b)
{
    const ocekavani o = model_dialogu(vstup);
    if (b.stav != o.stav) {
        return "status " + std::to_string(b.stav) + ", expected " + std::to_string(o.stav);
    }
    if (!b.chyby.empty()) {
        return "standard error: " + b.chyby;
    }
    // compare clamps to the length of the output, so a shorter one counts as different. Past this
    // check the output starts with the prompts, which keeps the substr below in range.
    if (b.vystup.compare(0, o.vyzvy.size(), o.vyzvy) != 0) {
        return "prompts differ";
    }
    if (o.stav == 1) {
        return b.vystup.size() == o.vyzvy.size() ? "" : "output after the end of input";
    }
    return chyba_hlaseni(b.vystup.substr(o.vyzvy.size()), o.n, o.d, o.h, b);
}

std::string nahodne_slovo(std::mt19937& g)
{
    // Both ends are inclusive, hence the size minus one in jedno.
    const auto mezi = [&g](int od, int po) { return std::uniform_int_distribution(od, po)(g); };
    const auto delka = [&g](std::size_t od, std::size_t po) {
        return std::uniform_int_distribution(od, po)(g);
    };
    const auto jedno = [&delka](const auto& pole) { return pole[delka(0, std::size(pole) - 1)]; };
    static const char* const necitelna[] = {"abc", "12abc",    "5.5",     "1e3", "0x10",
                                            "-",   "+",        "--5",     "+-1", "5-",
                                            "1,5", "\xc3\xa9", "\xff\xfe"};
    static const char* const kraje[] = {
        "2147483647", "-2147483648", "2147483648", "-2147483649", "0",
        "-0",         "+0",          "100",        "101",         "1"};
    switch (mezi(0, 7)) {
    case 0:
        return std::to_string(mezi(-5, 110));
    case 1:
        return std::to_string(mezi(-20, 20));
    case 2:
        return jedno(kraje);
    case 3:
        return std::string(mezi(0, 2) == 0 ? "+" : "-") + std::string(delka(0, 5), '0') +
               std::to_string(mezi(0, 200));
    case 4:
        return jedno(necitelna);
    case 5: {
        // Leading zeros can occur, and a ten-digit value up to 2147483647 still fits, so not every
        // such word is out of range.
        std::string cislice(delka(10, 300), '0');
        for (char& c : cislice) {
            c = static_cast<char>('0' + mezi(0, 9));
        }
        return cislice;
    }
    case 6: {
        // Control and non-ASCII bytes, NUL among them, alone or inside digits.
        static const char bajty[] = {'\0', '\x01', '\x7f', '\x80', '\xc3', '\xff', '5'};
        std::string slovo;
        for (int i = mezi(1, 4); i > 0; --i) {
            slovo += jedno(bajty);
        }
        return slovo;
    }
    default:
        // A default-constructed distribution runs from 0 to the type's maximum, so no negative
        // numbers come from here.
        return std::to_string(std::uniform_int_distribution<std::int32_t>()(g));
    }
}

// Every word is followed by one to three whitespace characters, so neighbours never run together.
// Zero words give an empty input.
std::string nahodny_vstup(std::mt19937& g)
{
    std::string vstup;
    for (int i = std::uniform_int_distribution(0, 25)(g); i > 0; --i) {
        vstup += nahodne_slovo(g);
        for (int k = std::uniform_int_distribution(1, 3)(g); k > 0; --k) {
            // Index 5 is the last of the six characters; the literal's closing NUL is never
            // picked.
            vstup += " \t\n\r\v\f"[std::uniform_int_distribution(0, 5)(g)];
        }
    }
    return vstup;
}

TEST(Zatez, NahodneVstupyDavajiVyzvyAHlaseniPodlePravidel)
{
    for (unsigned semeno = 1; semeno <= 1500; ++semeno) {
        // The generator's sequence is fixed by the standard but the distributions are not, so a
        // seed repeats its input only with the same library.
        std::mt19937 g(semeno);
        const std::string vstup = nahodny_vstup(g);
        ASSERT_EQ(chyba_behu(vstup, spust(vstup)), "")
            << "seed " << semeno << ", input " << testing::PrintToString(vstup);
    }
}

std::string opakuj(std::string_view kus, std::size_t kolikrat)
{
    std::string text;
    text.reserve(kus.size() * kolikrat);
    for (std::size_t i = 0; i < kolikrat; ++i) {
        text += kus;
    }
    return text;
}

struct velky_vstup {
    const char* nazev;
    std::string (*vyrob)(); // made only when its test runs: held by the runner, it slows every fork
};

// gtest finds this by argument lookup; without it, it would print the struct's raw bytes.
void PrintTo(const velky_vstup& p, std::ostream* os)
{
    *os << p.nazev;
}

constexpr std::size_t sto_mb = 100'000'000;

const velky_vstup velke_vstupy[] = {
    {"slovo_100_mb_cislic", [] { return std::string(sto_mb, '7') + " 5 1 9\n"; }},
    {"slovo_100_mb_pismen", [] { return std::string(sto_mb, 'q') + " 5 1 9\n"; }},
    {"milion_cisel_na_radku", [] { return opakuj("101 ", 1'000'000) + "5 1 9\n"; }},
    {"milion_necitelnych_slov", [] { return opakuj("x\n", 1'000'000) + "5 1 9\n"; }},
};

class VelkyVstup : public testing::TestWithParam<velky_vstup> {};

// Memory must not grow with a word or with the number of words.
TEST_P(VelkyVstup, DavaSpravnyVystupVMaleSpicce)
{
    // A million prompts come to some 20 MB.
    volby_behu volby{.limit_vystupu = 64L << 20, .merit_pamet = true};
    // Where memory cannot be measured, the flag is cleared and the output is still checked before
    // the test is skipped.
    const char* const bez_mereni = nelze_zde(volby);
    volby.merit_pamet = bez_mereni == nullptr;
    const beh zaklad = spust("5 1 9\n", volby);
    const std::string vstup = GetParam().vyrob();
    const beh b = spust(vstup, volby);
    EXPECT_EQ(chyba_behu(vstup, b), "");
    if (bez_mereni != nullptr) {
        GTEST_SKIP() << "the output is right; " << bez_mereni;
    }
#ifndef NAHODNE_POLE_SANITIZE
    ASSERT_GT(zaklad.pamet_kib, 0);
    // The allowance is 2 MiB over the short run, while a 100 MB word kept whole would add about
    // 97,656 KiB.
    EXPECT_LE(b.pamet_kib, zaklad.pamet_kib + 2048);
#endif
}

INSTANTIATE_TEST_SUITE_P(Zatez, VelkyVstup, testing::ValuesIn(velke_vstupy),
                         [](const testing::TestParamInfo<velky_vstup>& i) {
                             // This becomes part of the test's name, so each nazev must be unique
                             // and hold only letters, digits and underscores.
                             return i.param.nazev;
                         });

} // namespace
