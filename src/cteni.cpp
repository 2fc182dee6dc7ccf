#include "cteni.hpp"

#include <algorithm>
#include <limits>

namespace {

// The C locale's white space, spelled out so that no locale can change what a word is.
constexpr bool je_mezera(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool je_cislice(int c)
{
    return c >= '0' && c <= '9';
}

// The next byte, or EOF at the end of input. On Windows a byte 0x1A ends the input, as Ctrl+Z does
// at the console (a text stream of the C runtime ends there; the program reads bytes). It is put
// back, so that every later read ends there too.
int dalsi_bajt(std::FILE* vstup)
{
    const int c = std::getc(vstup);
#ifdef _WIN32
    constexpr int ctrl_z = 0x1a;
    if (c == ctrl_z) {
        std::ungetc(c, vstup);
        return EOF;
    }
#endif
    return c;
}

} // namespace

vysledek nacti_cislo(std::FILE* vstup, std::int32_t& x)
{
    int c = dalsi_bajt(vstup);
    while (je_mezera(c)) {
        c = dalsi_bajt(vstup);
    }
    if (c == EOF) {
        return std::ferror(vstup) != 0 ? vysledek::chyba : vysledek::konec;
    }

    const bool zaporne = c == '-';
    if (c == '-' || c == '+') {
        c = dalsi_bajt(vstup);
    }

    // The magnitude may reach 2^31 for a negative number. It is held at `strop` once past that,
    // so a word of any length cannot overflow it and is still read to its end.
    constexpr std::int64_t max_velikost =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    constexpr std::int64_t strop = max_velikost + 1;
    constexpr std::int64_t zaklad = 10;
    std::int64_t velikost = 0;
    bool ma_cislice = false;
    bool jen_cislice = true;
    for (; c != EOF && !je_mezera(c); c = dalsi_bajt(vstup)) {
        if (je_cislice(c)) {
            ma_cislice = true;
            velikost = std::min(velikost * zaklad + (c - '0'), strop);
        } else {
            jen_cislice = false;
        }
    }
    // A word cut short by a read error was not read whole: what it would have been is unknown.
    if (c == EOF && std::ferror(vstup) != 0) {
        return vysledek::chyba;
    }
    const std::int64_t mez = zaporne ? max_velikost : max_velikost - 1;
    if (!ma_cislice || !jen_cislice || velikost > mez) {
        return vysledek::necitelne;
    }
    // Within the limit just checked, so the value survives the narrowing.
    x = static_cast<std::int32_t>(zaporne ? -velikost : velikost);
    return vysledek::cislo;
}
