// The wait for Enter of a run started from Explorer, with the console calls of Windows.
#include <cstdio>
#include <windows.h>

#include "konzole.hpp"

void pockej_na_enter()
{
    const HANDLE vstup = GetStdHandle(STD_INPUT_HANDLE);
    DWORD rezim = 0;
    DWORD procesy[2];
    if (!cekat_na_enter(GetConsoleProcessList(procesy, 2), GetConsoleMode(vstup, &rezim) != 0)) {
        return;
    }
    std::fputs("Stiskni Enter pro ukonceni.\n", stderr);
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
