// The dialogue's reader: one whitespace-separated word at a time, from any stream.
#pragma once

#include <cstdint>
#include <cstdio>

enum class vysledek {
    cislo,     // the word was a decimal integer in range; it is in `x`
    necitelne, // the word was consumed but is not such an integer; `x` is untouched
    konec,     // the end of input came before a word; `x` is untouched
    chyba,     // the stream failed before a whole word was read; errno tells why; `x` is untouched
};

// Reads the next word of `vstup`. A word is a number exactly when the whole of it is an optional
// '+' or '-' and one or more decimal digits, with a value in the std::int32_t range. On Windows a
// byte 0x1A is the end of input. Memory does not grow with the word, and each byte is read once.
vysledek nacti_cislo(std::FILE* vstup, std::int32_t& x);
