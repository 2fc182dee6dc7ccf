// The built program end to end: standard input in; standard output, error and status out.
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "spusteni.hpp"

using namespace std::string_literals;

namespace {

const std::string& P = vyzva_pocet;
const std::string& M = vyzva_meze;

// Each table's cases are shown and named by their `nazev`; the constraint makes this overload win
// over GoogleTest's own.
template <typename T>
requires requires(const T& p)
{
    p.nazev;
}
void PrintTo(const T& p, std::ostream* os)
{
    *os << p.nazev;
}

const auto podle_nazvu = [](const auto& i) { return std::string(i.param.nazev); };

struct dialog {
    const char* nazev;
    std::string vstup;
    std::string vyzvy; // standard output up to the report, byte for byte
    // The report expected after the prompts; n == 0: none, the input ends first (status 1).
    std::int32_t n;
    std::int32_t d;
    std::int32_t h;
};

const dialog dialogy[] = {
    // Valid replies, laid out in different ways.
    {"vse_na_jednom_radku", "5 1 9\n", P + M, 5, 1, 9},
    {"kazde_cislo_na_svem_radku", "5\n1\n9\n", P + M, 5, 1, 9},
    {"mez_rozdelena_pres_radky", "5\n1\n\n\n9", P + M, 5, 1, 9},
    {"vsechny_bile_znaky", " \t5\r\n\v1\f\f9\r\n", P + M, 5, 1, 9},
    {"znamenka_a_uvodni_nuly", "+0005 -0010 +0007\n", P + M, 5, -10, 7},
    {"nadbytecna_cisla_nevadi", "5 1 9 4 4 4\n", P + M, 5, 1, 9},
    {"nejmensi_pocet", "1\n3 9\n", P + M, 1, 3, 9},
    {"nejvetsi_pocet", "100\n-5 5\n", P + M, 100, -5, 5},
    {"zaporne_meze", "5\n-10 -1\n", P + M, 5, -10, -1},
    {"nejuzsi_rozsah", "50\n-1 0\n", P + M, 50, -1, 0},
    {"nejsirsi_rozsah", "100\n-2147483648 2147483647\n", P + M, 100, INT32_MIN, INT32_MAX},
    {"rozsah_u_horniho_kraje", "100\n2147483646 2147483647\n", P + M, 100, INT32_MAX - 1,
     INT32_MAX},
    // Rejected values bring back only their own prompt.
    {"pocet_mimo_1_az_100", "0\n-3\n101\n100\n1 9\n", P + P + P + P + M, 100, 1, 9},
    {"meze_rovne_a_obracene", "5\n5 5\n9 3\n3 9\n", P + M + M + M, 5, 3, 9},
    // Unreadable words are consumed, one prompt each.
    {"necitelna_slova_v_poctu", "abc 12abc 5.5 1e3 0x10 - + 5 1 9\n",
     P + P + P + P + P + P + P + P + M, 5, 1, 9},
    {"mimo_rozsah_32_bitu", "2147483648 -2147483649 99999999999999999999 5 1 9", P + P + P + P + M,
     5, 1, 9},
    {"meze_mimo_rozsah_32_bitu", "5\n1 2147483648\n-2147483649 1 9", P + M + M + M, 5, 1, 9},
    {"necitelna_druha_mez_zahodi_dvojici", "5 1 x 2 7\n", P + M + M, 5, 2, 7},
    {"necitelna_prvni_mez", "5 x 2 7\n", P + M + M, 5, 2, 7},
    {"ne_ascii_a_nul", "\xc3\xa9 5\0 \x01 5 1 9"s, P + P + P + P + M, 5, 1, 9},
    // The end of input at each point of the dialogue.
    {"prazdny_vstup", "", P, 0, 0, 0},
    {"jen_bile_znaky", " \n\t\n", P, 0, 0, 0},
    {"konec_po_zamitnutem_poctu", "0\n", P + P, 0, 0, 0},
    {"konec_po_necitelnem_poctu", "abc", P + P, 0, 0, 0},
    {"konec_pred_mezemi", "5\n", P + M, 0, 0, 0},
    {"konec_po_prvni_mezi", "5\n1\n", P + M, 0, 0, 0},
    {"konec_po_zamitnutych_mezich", "5\n9 3\n", P + M + M, 0, 0, 0},
    {"konec_po_necitelne_mezi", "5 1 x", P + M + M, 0, 0, 0},
    {"konec_uprostred_znamenka", "5 1 -", P + M + M, 0, 0, 0},
};

class Dialog : public testing::TestWithParam<dialog> {};

TEST_P(Dialog, VypisujeVyzvyAHlaseni)
{
    const dialog& p = GetParam();
    const beh b = spust(p.vstup);
    EXPECT_EQ(b.chyby, "");
    ASSERT_EQ(b.vystup.substr(0, p.vyzvy.size()), p.vyzvy);
    if (p.n == 0) {
        EXPECT_EQ(b.stav, 1);
        EXPECT_EQ(b.vystup, p.vyzvy);
    } else {
        EXPECT_EQ(b.stav, 0);
        EXPECT_EQ(chyba_hlaseni(b.vystup.substr(p.vyzvy.size()), p.n, p.d, p.h, b), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Program, Dialog, testing::ValuesIn(dialogy), podle_nazvu);

// With 100 draws from two values, both ends show in the left column.
TEST(Program, MalyRozsahDosahneObouKraju)
{
    const beh b = spust("100 7 8");
    EXPECT_NE(b.vystup.find("\n  7 \t "), std::string::npos);
    EXPECT_NE(b.vystup.find("\n  8 \t "), std::string::npos);
}

// On Windows a byte 0x1A ends the input, as Ctrl+Z does on the console; elsewhere it is a byte like
// any other, here an unreadable word.
TEST(Program, Bajt1AKonciVstupJenNaWindows)
{
    const beh b = spust("5\n\x1a 1 9\n");
    EXPECT_EQ(b.chyby, "");
#ifdef _WIN32
    EXPECT_EQ(b.stav, 1);
    EXPECT_EQ(b.vystup, P + M);
#else
    EXPECT_EQ(b.stav, 0);
    ASSERT_EQ(b.vystup.substr(0, P.size() + 2 * M.size()), P + M + M);
    EXPECT_EQ(chyba_hlaseni(b.vystup.substr(P.size() + 2 * M.size()), 5, 1, 9, b), "");
#endif
}

// A failed write must never pass for success, and must not leave the dialogue looping. A closed
// pipe and a file-size limit end the run by their signal, as with other tools; where the signal is
// ignored, the write fails and says so.
struct selhani_zapisu {
    const char* nazev;
    std::string vstup;
    volby_behu volby;
    int stav;
    std::string vystup; // what reached the file, when the case writes to one
    std::string chyby;
};

// The first prompt (19 bytes) fits, the second (25) does not; the limit holds for standard error
// too, and the 43 bytes of "nahodne_pole: chyba zapisu: File too large\n" just fit.
constexpr long limit_u_druhe_vyzvy = 43;

constexpr int sigpipe = 128 + 13;
constexpr int sigxfsz = 128 + 25;

const selhani_zapisu selhani[] = {
    {"plny_disk_u_prvni_vyzvy",
     "5 1 9\n",
     {.kam = kam_vystup::plny},
     1,
     "",
     "nahodne_pole: chyba zapisu: No space left on device\n"},
    // As `yes abc | nahodne_pole >/dev/full`: the first failed prompt ends the run.
    {"plny_disk_a_necitelna_slova",
     std::string(100000, 'x') + "\nabc\nabc\n",
     {.kam = kam_vystup::plny},
     1,
     "",
     "nahodne_pole: chyba zapisu: No space left on device\n"},
    {"zavreny_vystup",
     "5 1 9\n",
     {.kam = kam_vystup::zavreny},
     1,
     "",
     "nahodne_pole: chyba zapisu: Bad file descriptor\n"},
    {"zavrena_roura", "5 1 9\n", {.kam = kam_vystup::zavrena_roura}, sigpipe, "", ""},
    {"zavrena_roura_bez_signalu",
     "5 1 9\n",
     {.kam = kam_vystup::zavrena_roura, .ignoruj_signaly = true},
     1,
     "",
     "nahodne_pole: chyba zapisu: Broken pipe\n"},
    {"limit_souboru_u_druhe_vyzvy",
     "5 1 9\n",
     {.limit_vystupu = limit_u_druhe_vyzvy},
     sigxfsz,
     P,
     ""},
    {"limit_souboru_u_druhe_vyzvy_bez_signalu",
     "5 1 9\n",
     {.limit_vystupu = limit_u_druhe_vyzvy, .ignoruj_signaly = true},
     1,
     P,
     "nahodne_pole: chyba zapisu: File too large\n"},
    {"limit_souboru_uprostred_hlaseni_bez_signalu",
     "100 1 9\n",
     {.limit_vystupu = 200, .ignoruj_signaly = true},
     1,
     P + M,
     "nahodne_pole: chyba zapisu: File too large\n"},
    // The bounds prompt fails while the input stays open with nothing more to come: the run ends
    // at once, as it cannot be seen, and does not wait for bounds that nobody was asked for.
    {"limit_souboru_u_druhe_vyzvy_vstup_otevreny",
     "5\n",
     {.odkud = odkud_vstup::otevrena_roura,
      .limit_vystupu = limit_u_druhe_vyzvy,
      .ignoruj_signaly = true,
      .lhuta = std::chrono::seconds(30)},
     1,
     P,
     "nahodne_pole: chyba zapisu: File too large\n"},
    // On a terminal each row is written as it is printed, so nothing is left for the close to
    // report: the failed row itself must be seen.
    {"limit_souboru_uprostred_radkoveho_hlaseni_bez_signalu",
     "100 1 9\n",
     {.limit_vystupu = 200, .ignoruj_signaly = true, .radkovy_vystup = true},
     1,
     P + M,
     "nahodne_pole: chyba zapisu: File too large\n"},
};

// Standard error as a failure case compares it. Windows' C runtime has reasons of its own (wine
// gives EINVAL for most), so there one line `nahodne_pole: chyba ...: ` and a reason that starts
// with a letter counts with any reason; elsewhere the whole line counts.
std::string srovnatelne_chyby(const std::string& chyby)
{
#ifdef _WIN32
    const std::size_t zacatek = chyby.find(": ", chyby.find(": ") + 1);
    if (chyby.starts_with("nahodne_pole: ") && zacatek != std::string::npos &&
        chyby.size() > zacatek + 3 &&
        std::isalpha(static_cast<unsigned char>(chyby[zacatek + 2])) &&
        chyby.find('\n') == chyby.size() - 1) {
        return chyby.substr(0, zacatek + 2) + "<reason>\n";
    }
#endif
    return chyby;
}

class SelhaniZapisu : public testing::TestWithParam<selhani_zapisu> {};

TEST_P(SelhaniZapisu, KonciChybouAHlasiJi)
{
    const selhani_zapisu& p = GetParam();
    if (const char* proc = nelze_zde(p.volby)) {
        GTEST_SKIP() << proc;
    }
    const beh b = spust(p.vstup, p.volby);
    EXPECT_EQ(b.stav, p.stav);
    EXPECT_EQ(srovnatelne_chyby(b.chyby), srovnatelne_chyby(p.chyby));
    if (p.volby.kam == kam_vystup::soubor) {
        // Everything up to the limit, and each byte as the program meant it.
        EXPECT_EQ(b.vystup.size(), static_cast<std::size_t>(p.volby.limit_vystupu));
        EXPECT_EQ(b.vystup.substr(0, p.vystup.size()), p.vystup);
    }
}

INSTANTIATE_TEST_SUITE_P(Program, SelhaniZapisu, testing::ValuesIn(selhani), podle_nazvu);

// A read error is not the end of input: it is named, after the prompt that was waiting, at either
// prompt.
struct selhani_cteni {
    const char* nazev;
    odkud_vstup odkud;
    std::string vstup; // what the input holds before its error
    std::string vystup;
    std::string chyby;
};

const selhani_cteni selhani_vstupu[] = {
    {"adresar", odkud_vstup::adresar, "", P, "nahodne_pole: chyba cteni: Is a directory\n"},
    {"neblokujici_bez_dat", odkud_vstup::neblokujici_roura, "", P,
     "nahodne_pole: chyba cteni: Resource temporarily unavailable\n"},
    {"neblokujici_po_poctu", odkud_vstup::neblokujici_roura, "5\n", P + M,
     "nahodne_pole: chyba cteni: Resource temporarily unavailable\n"},
    {"neblokujici_po_dolni_mezi", odkud_vstup::neblokujici_roura, "5 1 ", P + M,
     "nahodne_pole: chyba cteni: Resource temporarily unavailable\n"},
    {"zavreny", odkud_vstup::zavreny, "", P, "nahodne_pole: chyba cteni: Bad file descriptor\n"},
};

class SelhaniCteni : public testing::TestWithParam<selhani_cteni> {};

TEST_P(SelhaniCteni, KonciChybouAHlasiJi)
{
    const selhani_cteni& p = GetParam();
    const volby_behu volby{.odkud = p.odkud};
    if (const char* proc = nelze_zde(volby)) {
        GTEST_SKIP() << proc;
    }
    const beh b = spust(p.vstup, volby);
    EXPECT_EQ(b.stav, 1);
    EXPECT_EQ(b.vystup, p.vystup);
    EXPECT_EQ(srovnatelne_chyby(b.chyby), srovnatelne_chyby(p.chyby));
}

INSTANTIATE_TEST_SUITE_P(Program, SelhaniCteni, testing::ValuesIn(selhani_vstupu), podle_nazvu);

// The first or the second array cannot be had: a message, status 1, and nothing left held.
TEST(Program, NedostatekPametiKonciZpravouAUvolniCoMa)
{
#ifdef SELHANI_MALLOC_CESTA
    const auto selhani_malloc = [](const char* poradi) {
        return volby_behu{
            .preload = SELHANI_MALLOC_CESTA, .selhani_velikost = "308", .selhani_poradi = poradi};
    };
    if (const char* proc = nelze_zde(selhani_malloc("0"))) {
        GTEST_SKIP() << proc;
    }
    for (const char* poradi : {"1", "2"}) {
        SCOPED_TRACE(poradi);
        const beh b = spust("77 1 9\n", selhani_malloc(poradi));
        EXPECT_EQ(b.stav, 1);
        EXPECT_EQ(b.vystup, P + M);
        EXPECT_EQ(b.chyby, "nahodne_pole: nedostatek pameti\n");
    }
    // The fixture itself: with no failure the run completes and releases both arrays.
    const beh b = spust("77 1 9\n", selhani_malloc("0"));
    EXPECT_EQ(b.stav, 0);
    EXPECT_EQ(b.chyby, "");
#else
    GTEST_SKIP() << "a failing malloc is preloaded only with glibc, and not beside a sanitizer";
#endif
}

// A user at a pipe sees each prompt before the program waits for the reply, also after a reply
// that ends in a lone CR, as a terminal or a program may send for Enter. The writer stays open
// until the prompt has come: a program that waits for more input before it prompts shows nothing
// until the deadline.
TEST(Program, VyzvaJeVidetDriveNezCekaNaOdpoved)
{
    beh b;
    b.zacatek = std::time(nullptr);
    const auto do_kdy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
#ifdef _WIN32
    SECURITY_ATTRIBUTES dedit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE vstup[2];
    HANDLE vystup[2];
    ASSERT_NE(CreatePipe(&vstup[0], &vstup[1], &dedit, 0), 0);
    ASSERT_NE(CreatePipe(&vystup[0], &vystup[1], &dedit, 0), 0);
    // The test's own ends stay with the test, so that closing them ends the pipes.
    SetHandleInformation(vstup[1], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(vystup[0], HANDLE_FLAG_INHERIT, 0);
    // Standard error shares the output pipe: a stray diagnostic shows in what is compared.
    const HANDLE proces = spust_s_handly(vstup[0], vystup[1], vystup[1]);
    CloseHandle(vstup[0]);
    CloseHandle(vystup[1]);
    std::string bajty;
    const auto cti = [&](std::size_t kolik) {
        while (b.vystup.size() < kolik && std::chrono::steady_clock::now() < do_kdy) {
            DWORD k = 0;
            if (PeekNamedPipe(vystup[0], nullptr, 0, nullptr, &k, nullptr) == 0) {
                return;
            }
            char blok[4096];
            if (k == 0) {
                Sleep(10);
            } else if (ReadFile(vystup[0], blok, sizeof blok, &k, nullptr) != 0) {
                bajty.append(blok, k);
                b.vystup = z_textoveho_rezimu(bajty);
            }
        }
    };
    const auto pis = [&](const std::string& text) {
        DWORD k = 0;
        return WriteFile(vstup[1], text.data(), static_cast<DWORD>(text.size()), &k, nullptr) !=
                   0 &&
               k == text.size();
    };
    const auto zavri_vstup = [&] { CloseHandle(vstup[1]); };
    const auto stav_na_konci = [&] {
        CloseHandle(vystup[0]);
        WaitForSingleObject(proces, INFINITE);
        DWORD stav = 0;
        GetExitCodeProcess(proces, &stav);
        CloseHandle(proces);
        return static_cast<int>(stav);
    };
#else
    int vstup[2];
    int vystup[2];
    ASSERT_EQ(pipe2(vstup, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(vystup, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        proved_program(vstup[0], vystup[1]);
    }
    ASSERT_GT(pid, 0);
    close(vstup[0]);
    close(vystup[1]);
    // Reads with the deadline and up to a cap: a program that waits before it flushes would block
    // here, and one that loops would never let the pipe end.
    const auto cti = [&](std::size_t kolik) {
        while (b.vystup.size() < kolik && std::chrono::steady_clock::now() < do_kdy) {
            pollfd pf{vystup[0], POLLIN, 0};
            if (poll(&pf, 1, 100) == 1) {
                char blok[4096];
                const ssize_t k = read(vystup[0], blok, sizeof blok);
                if (k <= 0) {
                    return;
                }
                b.vystup.append(blok, static_cast<std::size_t>(k));
            }
        }
    };
    const auto pis = [&](const std::string& text) {
        return write(vstup[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    const auto zavri_vstup = [&] { close(vstup[1]); };
    const auto stav_na_konci = [&] {
        close(vystup[0]);
        int stav = 0;
        return waitpid(pid, &stav, 0) != pid ? -1
               : WIFEXITED(stav)             ? WEXITSTATUS(stav)
                                             : 128 + WTERMSIG(stav);
    };
#endif

    cti(P.size());
    EXPECT_EQ(b.vystup, P);
    EXPECT_TRUE(pis("5\r"));
    cti(P.size() + M.size());
    EXPECT_EQ(b.vystup, P + M);
    EXPECT_TRUE(pis("1 9\r"));
    zavri_vstup();
    cti(strop_vystupu);
    EXPECT_EQ(stav_na_konci(), 0);
    b.konec = std::time(nullptr);
    ASSERT_EQ(b.vystup.substr(0, P.size() + M.size()), P + M);
    EXPECT_EQ(chyba_hlaseni(b.vystup.substr(P.size() + M.size()), 5, 1, 9, b), "");
}

} // namespace
