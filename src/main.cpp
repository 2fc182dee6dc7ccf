// One run: ask for a count and a range until both are valid, then fill, sort, print and release.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cteni.hpp"
#include "pole.hpp"

namespace {

constexpr std::int32_t max_pocet = 100;

// Flushed at once, so that the prompt is seen before the read waits, also through a pipe.
bool vyzva(const char* text)
{
    return std::puts(text) >= 0 && std::fflush(stdout) == 0;
}

// Standard output failed: say why, and end the run with a failure status.
int chyba_zapisu()
{
    std::fprintf(stderr, "chyba zapisu: %s\n", std::strerror(errno));
    return 1;
}

int nedostatek_pameti()
{
    std::fputs("Nedostatek pameti\n", stderr);
    return 1;
}

} // namespace

int main()
{
    // An unreadable word is consumed and brings the prompt back; the end of input ends the run.
    std::int32_t n = 0;
    for (;;) {
        if (!vyzva("Zadej pocet prvku!")) {
            return chyba_zapisu();
        }
        const vysledek v = nacti_cislo(stdin, n);
        if (v == vysledek::konec) {
            return 1;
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
        vysledek v = nacti_cislo(stdin, d);
        if (v == vysledek::cislo) {
            v = nacti_cislo(stdin, h);
        }
        if (v == vysledek::konec) {
            return 1;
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
    tisk(p_a, p_b, n);
    uvolni(p_a);
    uvolni(p_b);

    // Success only once the whole report has reached its file.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return chyba_zapisu();
    }
    return 0;
}
