// The array routines: sorting, the report's bytes, and the generator's range and seeding.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "pole.hpp"
#include "rada_generatoru.hpp"

namespace {

using cisla = std::vector<std::int32_t>;

std::int32_t pocet(const cisla& p)
{
    return static_cast<std::int32_t>(p.size());
}

struct razeni {
    cisla vstup;
    cisla serazeno;
};

const razeni razeni_pripady[] = {
    {{3, 1, 2}, {3, 2, 1}},
    {{1, 2, 3}, {3, 2, 1}},
    {{2, 2, 1, 3}, {3, 2, 2, 1}},
    {{-1, 5, -1, 0}, {5, 0, -1, -1}},
    {{7}, {7}},
    {{4, 4, 4}, {4, 4, 4}},
    {{INT32_MIN, INT32_MAX, 0, -1, INT32_MIN}, {INT32_MAX, 0, -1, INT32_MIN, INT32_MIN}},
};

void PrintTo(const razeni& p, std::ostream* os)
{
    *os << testing::PrintToString(p.vstup);
}

class Serad : public testing::TestWithParam<razeni> {};

TEST_P(Serad, RadiKopiiOdNejvetsihoAZdrojNecha)
{
    const cisla zdroj = GetParam().vstup;
    cisla cil(zdroj.size(), 12345);
    serad(zdroj.data(), cil.data(), pocet(zdroj));
    EXPECT_EQ(cil, GetParam().serazeno);
    EXPECT_EQ(zdroj, GetParam().vstup);
}

INSTANTIATE_TEST_SUITE_P(Pole, Serad, testing::ValuesIn(razeni_pripady));

TEST(Serad, NulaPrvkuNicNezmeni)
{
    const cisla zdroj{5, 6};
    cisla cil{1, 2};
    serad(zdroj.data(), cil.data(), 0);
    EXPECT_EQ(cil, (cisla{1, 2}));
}

// Many shapes the table cannot list: agrees with the library sort, duplicates included.
TEST(Serad, ShodujeSeSKnihovnimRazenim)
{
    std::mt19937 nahoda(20261222);
    for (int pokus = 0; pokus < 2000; ++pokus) {
        cisla zdroj(std::uniform_int_distribution<std::size_t>(1, 100)(nahoda));
        const std::int32_t rozsah = pokus % 2 == 0 ? 5 : INT32_MAX;
        std::uniform_int_distribution<std::int32_t> hodnota(-rozsah, rozsah);
        std::generate(zdroj.begin(), zdroj.end(), [&] { return hodnota(nahoda); });
        cisla cil(zdroj.size());
        serad(zdroj.data(), cil.data(), pocet(zdroj));
        cisla ocekavano = zdroj;
        std::sort(ocekavano.begin(), ocekavano.end(), std::greater<>());
        ASSERT_EQ(cil, ocekavano);
    }
}

// What tisk writes to standard output, caught in a temporary file.
std::string vystup_tisku(const cisla& leve, const cisla& prave)
{
    std::fflush(stdout);
    const int puvodni = dup(1);
    std::FILE* soubor = std::tmpfile();
    dup2(fileno(soubor), 1);
    tisk(leve.data(), prave.data(), pocet(leve));
    std::fflush(stdout);
    dup2(puvodni, 1);
    close(puvodni);

    std::rewind(soubor);
    std::string obsah;
    for (int c; (c = std::fgetc(soubor)) != EOF;) {
        obsah += static_cast<char>(c);
    }
    std::fclose(soubor);
    return obsah;
}

TEST(Tisk, HlavickaARadkyBajtPoBajtu)
{
    EXPECT_EQ(vystup_tisku({}, {}), "Neserazene Serazene\n");
    EXPECT_EQ(vystup_tisku({4, -5, 100, -100, 1000, 0}, {9, 100, 1000, -5, 4, -1}),
              "Neserazene Serazene\n"
              "  4 \t   9\n"
              " -5 \t 100\n"
              "100 \t 1000\n"
              "-100 \t  -5\n"
              "1000 \t   4\n"
              "  0 \t  -1\n");
    EXPECT_EQ(vystup_tisku({INT32_MIN}, {INT32_MAX}),
              "Neserazene Serazene\n-2147483648 \t 2147483647\n");
}

#ifdef __GLIBC__
// Standard output as a stream whose `selze`-th write fails once with EIO; what the others wrote is
// kept. Unbuffered, the header is two writes: its text and the line break.
struct zapis_se_selhanim {
    int selze;
    int zapisu = 0;
    std::string zapsano{};
};

ssize_t zapis(void* cookie, const char* co, std::size_t kolik)
{
    auto& z = *static_cast<zapis_se_selhanim*>(cookie);
    // As glibc's own file streams see a failed write(2): nothing written, the error flag set. (A
    // cookie's -1 is not handled as well: an unbuffered stream then writes stray bytes.)
    if (++z.zapisu == z.selze) {
        errno = EIO;
        return 0;
    }
    z.zapsano.append(co, kolik);
    return static_cast<ssize_t>(kolik);
}
#endif

// On a terminal (line-buffered) or unbuffered, every row is a write of its own: the report stops
// at the first that fails, and no later row shows up behind the lost one.
TEST(Tisk, PoSelhanemZapisuNicNenapise)
{
#ifdef __GLIBC__
    const cisla leve{1, 2, 3, 4};
    const cisla prave{4, 3, 2, 1};
    const std::string radky[] = {"Neserazene Serazene\n", "  1 \t   4\n", "  2 \t   3\n",
                                 "  3 \t   2\n", "  4 \t   1\n"};
    for (const int rezim : {_IONBF, _IOLBF}) {
        // The write that fails: the header's or a row's, numbered from 1 for the header.
        for (int radek = 1; radek <= 5; ++radek) {
            const int selze = rezim == _IONBF && radek > 1 ? radek + 1 : radek;
            SCOPED_TRACE(testing::Message() << "buffering " << rezim << ", failed line " << radek);
            zapis_se_selhanim z{selze};
            std::FILE* proud = fopencookie(&z, "w", {nullptr, zapis, nullptr, nullptr});
            ASSERT_NE(proud, nullptr);
            setvbuf(proud, nullptr, rezim, BUFSIZ);
            std::FILE* const puvodni = stdout;
            stdout = proud; // glibc lets a program point stdout elsewhere
            tisk(leve.data(), prave.data(), pocet(leve));
            stdout = puvodni;
            EXPECT_NE(std::ferror(proud), 0);
            const std::string pred_zavrenim = z.zapsano;
            std::fclose(proud);
            EXPECT_EQ(pred_zavrenim, z.zapsano) << "at close";

            std::string pred_chybou;
            for (int i = 0; i < radek - 1; ++i) {
                pred_chybou += radky[i];
            }
            EXPECT_EQ(z.zapsano, pred_chybou);
        }
    }
#else
    GTEST_SKIP() << "the failing stream is made with glibc's fopencookie";
#endif
}

struct rozsah {
    std::int32_t d;
    std::int32_t h;
};

const rozsah rozsahy[] = {
    {1, 2},
    {-5, 5},
    {-1, 0},
    {INT32_MAX - 1, INT32_MAX},
    {INT32_MIN, INT32_MIN + 1},
    {INT32_MIN, INT32_MAX},
    {-1, INT32_MAX},
    {0, INT32_MAX},
};

void PrintTo(const rozsah& p, std::ostream* os)
{
    *os << p.d << " ... " << p.h;
}

class Generuj : public testing::TestWithParam<rozsah> {};

TEST_P(Generuj, HodnotyLeziVRozsahuAMaleRozsahyMajiObaKraje)
{
    const auto [d, h] = GetParam();
    cisla p(10000);
    generuj(p.data(), pocet(p), d, h);

    // Past the generator's limit, only d ... d + RAND_MAX can be drawn.
    const std::int64_t nejvyssi = std::min(std::int64_t{h}, std::int64_t{d} + RAND_MAX);
    const auto [min, max] = std::minmax_element(p.begin(), p.end());
    EXPECT_GE(*min, d);
    EXPECT_LE(*max, nejvyssi);
    if (std::int64_t{h} - d < 100) {
        EXPECT_EQ(*min, d);
        EXPECT_EQ(*max, h);
    } else {
        // 10000 draws spread over nearly all that the generator can reach of the range.
        EXPECT_GE(std::int64_t{*max} - *min, (nejvyssi - d) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Pole, Generuj, testing::ValuesIn(rozsahy));

// Within one second of the clock, a fill is the clock-seeded C generator, one draw per element,
// reduced by the remainder; so two fills are the same. A second boundary between them retries.
TEST(Generuj, JednaSekundaJedenVysledek)
{
    for (int pokus = 0; pokus < 5; ++pokus) {
        const std::time_t pred = std::time(nullptr);
        cisla prvni(100);
        cisla druha(100);
        generuj(prvni.data(), pocet(prvni), -50, 49);
        generuj(druha.data(), pocet(druha), -50, 49);
        const cisla ocekavano = rada_generatoru(pred, 100, -50, 49);
        if (std::time(nullptr) != pred) {
            continue;
        }
        EXPECT_EQ(prvni, druha);
        EXPECT_EQ(prvni, ocekavano);
        return;
    }
    FAIL() << "the clock moved on during every attempt";
}

// Under AddressSanitizer a block too small for its count fails here.
TEST(VyrobaAUvolneni, PoleMaMistoProVsechnyPrvky)
{
    std::int32_t* p = vyroba_1D_pole(100);
    ASSERT_NE(p, nullptr);
    for (std::int32_t i = 0; i < 100; ++i) {
        p[i] = i;
    }
    EXPECT_EQ(p[99], 99);
    uvolni(p);
}

} // namespace
