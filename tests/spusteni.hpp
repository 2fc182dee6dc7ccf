// Runs the built program as a child process with a given standard input.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

enum class odkud_vstup {
    soubor,  // a file holding the given bytes
    adresar, // a directory: every read fails with EISDIR
    // a non-blocking pipe that holds the given bytes and whose writer stays open: once they are
    // read, reads fail with EAGAIN
    neblokujici_roura,
    // a pipe that holds the given bytes and whose writer stays open: once they are read, a read
    // waits for input that never comes
    otevrena_roura,
    zavreny, // no standard input at all: descriptor 0 closed, or no handle
};

enum class kam_vystup {
    soubor,        // captured in a file
    plny,          // /dev/full: every write fails with ENOSPC
    zavreny,       // descriptor 1 closed
    zavrena_roura, // a pipe whose reader has gone: SIGPIPE, or EPIPE where it is ignored
};

// What a child may write to its files unless a case says otherwise: a fault that loops writes past
// it in a moment and is ended by SIGXFSZ, instead of filling the disk.
constexpr long strop_vystupu = 1L << 20;

struct volby_behu {
    odkud_vstup odkud = odkud_vstup::soubor;
    kam_vystup kam = kam_vystup::soubor;
    long limit_vystupu = strop_vystupu; // bytes the child may write to a file
    bool ignoruj_signaly = false;       // SIGPIPE and SIGXFSZ ignored, as a parent may leave them
    bool radkovy_vystup =
        false; // standard output line-buffered, as on a terminal (coreutils' stdbuf)
    const char* preload = nullptr;
    const char* selhani_velikost = nullptr;
    const char* selhani_poradi = nullptr;
    bool merit_pamet = false; // run the program itself, without any launcher, and measure its peak
    // How long the run may take before the harness kills it and fails the test, saying what the
    // program had written; zero: as long as the test's own timeout allows.
    std::chrono::seconds lhuta{0};
};

// Exit statuses of the harness's own, which the program never gives: the child could not be set up,
// or the program could not be started. Its standard error then says why, naming the program.
constexpr int stav_nepripraveno = 126;
constexpr int stav_nespusteno = 127;

struct beh {
    int stav = -1; // exit status; 128 + signal number when the child was killed
    std::string vystup;
    std::string chyby;
    long pamet_kib = -1; // peak resident memory, when measured
    // The seconds of the clock between which the run started and ended.
    std::time_t zacatek = 0;
    std::time_t konec = 0;
};

// The program under test: NAHODNE_POLE_PROGRAM when that is set (an installed copy, say), else the
// one built beside the tests.
const char* cesta_programu();

// The words put in front of the program: NAHODNE_POLE_SPOUSTEC when set (valgrind, say), else the
// emulator of a cross build, else none. Both are lists as CMake writes them, the words separated
// by ';', so that a word may hold a space (a path, say).
std::vector<std::string> spoustec();

// Why a run with these options cannot be had on this platform, or nullptr when it can.
const char* nelze_zde(const volby_behu& volby);

#ifdef _WIN32
// Starts the program with these inheritable handles (HANDLEs) as its standard input, output and
// error, and no console; yields the handle of its process. Ends the tests with a message that
// names the program when it cannot be started.
void* spust_s_handly(void* vstup, void* vystup, void* chyby);

// Text written in text mode, with each CR LF made a LF and a bare LF marked.
std::string z_textoveho_rezimu(const std::string& text);
#else
// Replaces the calling (child) process with the program, behind its launcher, with standard input
// and output from the descriptors given. When that fails, says so on standard error and exits with
// a status of the harness's own.
[[noreturn]] void proved_program(int vstup, int vystup);
#endif

// Runs the program once. A run that the harness could not make is a failure of the calling test,
// which names the program.
beh spust(const std::string& vstup, const volby_behu& volby = {});

// Expected output of run `b` after its prompts: checks the header, exactly `n` rows in the row
// format, the left column the clock-seeded generator's values (wasi-libc's where
// NAHODNE_POLE_GENERATOR is wasi-libc, else the C library's of the tests) for d ... h in one second
// of the run or next to it, the right column those values sorted largest first. Empty when the
// report is right, else what is wrong with it.
std::string chyba_hlaseni(const std::string& hlaseni, std::int32_t n, std::int32_t d,
                          std::int32_t h, const beh& b);

inline const std::string vyzva_pocet = "Zadej pocet prvku!\n";
inline const std::string vyzva_meze = "Zadej dolni a horni mez!\n";
