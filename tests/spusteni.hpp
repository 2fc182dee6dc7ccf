// Runs the built program as a child process with a given standard input.
#pragma once

#include <cstdint>
#include <string>

enum class kam_vystup {
    soubor,  // captured in a file
    plny,    // /dev/full: every write fails with ENOSPC
    zavreny, // descriptor 1 closed
};

struct beh {
    int stav = -1; // exit status; 128 + signal number when the child was killed
    std::string vystup;
    std::string chyby;
    long pamet_kib = -1; // peak resident memory, when measured
};

struct volby_behu {
    kam_vystup kam = kam_vystup::soubor;
    long limit_vystupu = -1; // bytes the child may write to a file before writes fail (EFBIG)
    const char* preload = nullptr;
    const char* selhani_velikost = nullptr;
    const char* selhani_poradi = nullptr;
    bool merit_pamet = false; // run the program itself, without any wrapper, and measure its peak
};

// Replaces the calling (child) process with the program, behind the words of NAHODNE_POLE_SPOUSTEC
// (a wrapper such as valgrind) when that is set.
[[noreturn]] void proved_program();

beh spust(const std::string& vstup, const volby_behu& volby = {});

// Expected output of a completed run after its prompts: checks the header, exactly `n` rows in the
// row format, the right column the left one sorted largest first, every value within d ... h.
// Returns an empty string when the report is right, else what is wrong with it.
std::string chyba_hlaseni(const std::string& hlaseni, std::int32_t n, std::int32_t d,
                          std::int32_t h);

inline const std::string vyzva_pocet = "Zadej pocet prvku!\n";
inline const std::string vyzva_meze = "Zadej dolni a horni mez!\n";
