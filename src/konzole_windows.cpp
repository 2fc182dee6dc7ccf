// Standard input and the wait for Enter of a run started from Explorer, with the calls of Windows.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "konzole.hpp"

void cti_vstup_binarne()
{
    _setmode(_fileno(stdin), _O_BINARY);
}

namespace {

void pockej_na_enter()
{
    const HANDLE vstup = GetStdHandle(STD_INPUT_HANDLE);
    // The hint is a prompt: it goes to the window the person looks at, also when standard error
    // was sent to a file.
    const HANDLE okno =
        CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (okno != INVALID_HANDLE_VALUE) {
        // The line ends as the C runtime ends the lines of a text stream.
        constexpr char rada[] = "Stiskni Enter pro ukonceni.\r\n";
        DWORD zapsano = 0;
        WriteConsoleA(okno, rada, sizeof rada - 1, &zapsano, nullptr);
        CloseHandle(okno);
    }
    // Read from the console itself, past the C library's buffer, and only what is typed from now
    // on: the rest of the last reply's line must not count as the Enter.
    FlushConsoleInputBuffer(vstup);
    char radek[64];
    DWORD precteno = 0;
    while (ReadConsoleA(vstup, radek, sizeof radek, &precteno, nullptr) != 0 && precteno > 0) {
        if (radek[precteno - 1] == '\n') {
            return;
        }
    }
}

} // namespace

void pockej_na_enter_na_konci()
{
    DWORD rezim = 0;
    DWORD procesy[2];
    if (cekat_na_enter(GetConsoleProcessList(procesy, 2),
                       GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &rezim) != 0,
                       GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &rezim) != 0)) {
        std::atexit(pockej_na_enter);
    }
}
