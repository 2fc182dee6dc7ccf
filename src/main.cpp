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

// Flushed at once, so that the prompt is seen before the read waits, also through a pipe.
bool vyzva(const char* text)
{
    errno = 0;
    return std::puts(text) >= 0 && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// A stream failed: say which way and why, and end the run with a failure status. errno is cleared
// before each checked call, so a zero here means the stream's error flag was the only sign.
int selhani(const char* co)
{
    std::fprintf(stderr, "%s: %s\n", co, std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

int chyba_zapisu()
{
    return selhani("chyba zapisu");
}

// The next word of standard input, with errno cleared for the reason of a failure.
vysledek nacti(std::int32_t& x)
{
    errno = 0;
    return nacti_cislo(stdin, x);
}

// The input gave out: quietly at its end, with the reason at a read error.
int bez_vstupu(vysledek v)
{
    return v == vysledek::chyba ? selhani("chyba cteni") : 1;
}

// Whether the whole report reached its file. errno still holds the reason of a failed write; some
// file systems tell of one only when the file is closed.
bool vystup_zapsan()
{
    if (std::ferror(stdout) != 0) {
        return false;
    }
    errno = 0;
    return std::fclose(stdout) == 0;
}

int nedostatek_pameti()
{
    std::fputs("Nedostatek pameti\n", stderr);
    return 1;
}

} // namespace

int main()
{
#ifdef _WIN32
    // Only Windows closes the window when the program ends; on every way out, after the report
    // and after a failure alike.
    std::atexit(pockej_na_enter);
#endif

    // An unreadable word is consumed and brings the prompt back; the end of input ends the run
    // quietly, a read error with its reason.
    std::int32_t n = 0;
    for (;;) {
        if (!vyzva("Zadej pocet prvku!")) {
            return chyba_zapisu();
        }
        const vysledek v = nacti(n);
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
        if (!vyzva("Zadej dolni a horni mez!")) {
            return chyba_zapisu();
        }
        vysledek v = nacti(d);
        if (v == vysledek::cislo) {
            v = nacti(h);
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
        return nedostatek_pameti();
    }
    generuj(p_a, n, d, h);
    std::int32_t* const p_b = vyroba_1D_pole(n);
    if (p_b == nullptr) {
        uvolni(p_a);
        return nedostatek_pameti();
    }
    serad(p_a, p_b, n);
    errno = 0;
    tisk(p_a, p_b, n);
    uvolni(p_a);
    uvolni(p_b);

    if (!vystup_zapsan()) {
        return chyba_zapisu();
    }
    return 0;
}
