// The child processes of the tests on Windows: CreateProcess with files for the standard handles.
// Standard output is in text mode there, so every line ends in CR LF; what the tests compare is the
// text with each CR LF made a LF, and a bare LF marked so that it cannot pass for one.
#include <cstdio>
#include <cstdlib>
#include <windows.h>

#include "spusteni.hpp"

namespace {

[[noreturn]] void selhal(const char* co)
{
    std::fprintf(stderr, "%s failed: error %lu\n", co, GetLastError());
    std::abort();
}

// A temporary file that the child inherits and that is gone once closed.
HANDLE docasny_soubor()
{
    char adresar[MAX_PATH];
    char jmeno[MAX_PATH];
    if (GetTempPathA(MAX_PATH, adresar) == 0 || GetTempFileNameA(adresar, "np", 0, jmeno) == 0) {
        selhal("GetTempFileName");
    }
    SECURITY_ATTRIBUTES dedit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE f =
        CreateFileA(jmeno, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &dedit,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        selhal("CreateFile");
    }
    return f;
}

std::string precti_cely(HANDLE f)
{
    SetFilePointer(f, 0, nullptr, FILE_BEGIN);
    std::string obsah;
    char blok[65536];
    for (DWORD k = 0; ReadFile(f, blok, sizeof blok, &k, nullptr) != 0 && k > 0;) {
        obsah.append(blok, k);
    }
    return obsah;
}

std::string z_textoveho_rezimu(const std::string& text)
{
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        lf += text[i] == '\n' && (i == 0 || text[i - 1] != '\r') ? "<LF without CR>" : "";
        lf += text[i];
    }
    return lf;
}

} // namespace

const char* nelze_zde(const volby_behu& volby)
{
    if (volby.odkud != odkud_vstup::soubor || volby.kam != kam_vystup::soubor) {
        return "standard streams other than files are made with POSIX calls";
    }
    // A limit above the usual cap only keeps a fault from filling the disk; here the timeout does.
    if (volby.limit_vystupu < strop_vystupu || volby.ignoruj_signaly) {
        return "file-size limits and their signal are POSIX's";
    }
    if (volby.preload != nullptr) {
        return "a failing malloc is preloaded only with glibc";
    }
    if (volby.merit_pamet) {
        return "peak memory is measured on a native Linux build";
    }
    return nullptr;
}

beh spust(const std::string& vstup, const volby_behu& volby)
{
    if (nelze_zde(volby) != nullptr) {
        std::abort();
    }
    const HANDLE in = docasny_soubor();
    const HANDLE out = docasny_soubor();
    const HANDLE err = docasny_soubor();
    DWORD zapsano = 0;
    if (!vstup.empty() &&
        (WriteFile(in, vstup.data(), static_cast<DWORD>(vstup.size()), &zapsano, nullptr) == 0 ||
         zapsano != vstup.size())) {
        selhal("WriteFile");
    }
    SetFilePointer(in, 0, nullptr, FILE_BEGIN);

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in;
    start.hStdOutput = out;
    start.hStdError = err;
    std::string prikaz = std::string("\"") + cesta_programu() + "\"";
    PROCESS_INFORMATION proces{};
    beh vysledek;
    vysledek.zacatek = std::time(nullptr);
    // No console: as a run from a pipe or a script that has none. wine now and then fails to start
    // a process under load with ERROR_INTERNAL_ERROR; that one error is tried again, from the
    // start of the input and with empty output files.
    for (int pokus = 1;; ++pokus) {
        if (CreateProcessA(cesta_programu(), prikaz.data(), nullptr, nullptr, TRUE,
                           DETACHED_PROCESS, nullptr, nullptr, &start, &proces) != 0) {
            break;
        }
        if (GetLastError() != ERROR_INTERNAL_ERROR || pokus == 5) {
            selhal("CreateProcess");
        }
        for (const HANDLE f : {in, out, err}) {
            SetFilePointer(f, 0, nullptr, FILE_BEGIN);
        }
        SetEndOfFile(out);
        SetEndOfFile(err);
        Sleep(100);
    }
    WaitForSingleObject(proces.hProcess, INFINITE);
    vysledek.konec = std::time(nullptr);
    DWORD stav = 0;
    GetExitCodeProcess(proces.hProcess, &stav);
    vysledek.stav = static_cast<int>(stav);
    CloseHandle(proces.hThread);
    CloseHandle(proces.hProcess);

    vysledek.vystup = z_textoveho_rezimu(precti_cely(out));
    vysledek.chyby = z_textoveho_rezimu(precti_cely(err));
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    return vysledek;
}
