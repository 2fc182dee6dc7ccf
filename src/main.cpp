// One run: ask for a count and a range until both are valid, then fill, sort, print and release.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cteni.hpp"
#include "konzole.hpp"
#include "pole.hpp"

namespace {

constexpr std::int32_t max_pocet = 100;

// The error number of a C library call that has just failed. POSIX has every call used here set
// errno when it fails; where a C library does not, errno may hold an older error, and EIO stands
// in only when it holds none.
int duvod()
{
    return errno != 0 ? errno : EIO;
}

// Writes a prompt and flushes it at once, so that it is seen before the read waits, also through a
// pipe. Yields 0, or the error number of the write that failed.
int vyzva(const char* text)
{
    return std::puts(text) < 0 || std::fflush(stdout) != 0 ? duvod() : 0;
}

// Closes standard output right after the report. Yields 0 when all of it reached its file, else the
// error number of the write that failed (tisk stops at it, and nothing since has touched errno),
// or of the close: some file systems tell of a failed write only then.
int zavri_vystup()
{
    const int chyba_tisku = std::ferror(stdout) != 0 ? duvod() : 0;
    if (std::fclose(stdout) != 0 && chyba_tisku == 0) {
        return duvod();
    }
    return chyba_tisku;
}

// The one line that a failed run writes, with the reason when there is one; yields the run's
// status.
int selhani(const char* co, int cislo_chyby = 0)
{
    if (cislo_chyby == 0) {
        std::fprintf(stderr, "nahodne_pole: %s\n", co);
    } else {
        std::fprintf(stderr, "nahodne_pole: %s: %s\n", co, std::strerror(cislo_chyby));
    }
    return 1;
}

// The input gave out: quietly at its end, with the reason at a read error.
int bez_vstupu(vysledek v)
{
    return v == vysledek::chyba ? selhani("chyba cteni", duvod()) : 1;
}

} // namespace

int main()
{
#ifdef _WIN32
    // Only Windows closes the window when the program ends; on every way out, after the report
    // and after a failure alike.
    pockej_na_enter_na_konci();
    // So that a reply ending in a lone CR gets the next prompt at once (see konzole.hpp).
    cti_vstup_binarne();
#endif

    // An unreadable word is consumed and brings the prompt back; the end of input ends the run
    // quietly, a read error with its reason.
    std::int32_t n = 0;
    for (;;) {
        if (const int chyba = vyzva("Zadej pocet prvku!"); chyba != 0) {
            return selhani("chyba zapisu", chyba);
        }
        const vysledek v = nacti_cislo(stdin, n);
        if (v == vysledek::konec || v == vysledek::chyba) {
            return bez_vstupu(v);
        }
        if (v == vysledek::cislo && n >= 1 && n <= max_pocet) {
            break;
        }
    }

    // A pair with an unreadable word is dropped whole.
    std::int32_t d = 0;
    std::int32_t h = 0;
    for (;;) {
        if (const int chyba = vyzva("Zadej dolni a horni mez!"); chyba != 0) {
            return selhani("chyba zapisu", chyba);
        }
        vysledek v = nacti_cislo(stdin, d);
        if (v == vysledek::cislo) {
            v = nacti_cislo(stdin, h);
        }
        if (v == vysledek::konec || v == vysledek::chyba) {
            return bez_vstupu(v);
        }
        if (v == vysledek::cislo && d < h) {
            break;
        }
    }

    std::int32_t* const p_a = vyroba_1D_pole(n);
    if (p_a == nullptr) {
        return selhani("nedostatek pameti");
    }
    generuj(p_a, n, d, h);
    std::int32_t* const p_b = vyroba_1D_pole(n);
    if (p_b == nullptr) {
        uvolni(p_a);
        return selhani("nedostatek pameti");
    }
    serad(p_a, p_b, n);
    tisk(p_a, p_b, n);
    const int chyba = zavri_vystup();
    uvolni(p_a);
    uvolni(p_b);

    if (chyba != 0) {
        return selhani("chyba zapisu", chyba);
    }
    return 0;
}
