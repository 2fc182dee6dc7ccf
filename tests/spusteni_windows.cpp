// The child processes of the tests on Windows: CreateProcess with files and pipes for the standard
// handles. Standard output is in text mode there, so every line ends in CR LF; what the tests
// compare is the text with each CR LF made a LF, and a bare LF marked so that it cannot pass for
// one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <windows.h>

#include "spusteni.hpp"

namespace {

[[noreturn]] void selhal(const char* co)
{
    std::fprintf(stderr, "%s failed: error %lu\n", co, GetLastError());
    std::abort();
}

SECURITY_ATTRIBUTES dedicne()
{
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// A temporary file that the child inherits and that is gone once closed.
HANDLE docasny_soubor()
{
    char adresar[MAX_PATH];
    char jmeno[MAX_PATH];
    if (GetTempPathA(MAX_PATH, adresar) == 0 || GetTempFileNameA(adresar, "np", 0, jmeno) == 0) {
        selhal("GetTempFileName");
    }
    SECURITY_ATTRIBUTES dedit = dedicne();
    const HANDLE f =
        CreateFileA(jmeno, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &dedit,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        selhal("CreateFile");
    }
    return f;
}

// Under wine, drive Z: is the host's root, and the host's /dev/full a device whose every write
// fails for want of space. Windows itself has no such device, and makes a small disk only for an
// administrator.
constexpr const char* plny_disk = "Z:\\dev\\full";

bool je_plny_disk()
{
    const HANDLE h = CreateFileA(plny_disk, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(h);
    return true;
}

// The handle for a case's standard input or output that is not a file; a handle of its own, closed
// by the caller.
HANDLE otevri(const char* cesta, DWORD pristup, DWORD priznaky)
{
    SECURITY_ATTRIBUTES dedit = dedicne();
    const HANDLE h = CreateFileA(cesta, pristup, FILE_SHARE_READ | FILE_SHARE_WRITE, &dedit,
                                 OPEN_EXISTING, priznaky, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "CreateFile of %s failed: error %lu\n", cesta, GetLastError());
        std::abort();
    }
    return h;
}

// The writing end of a pipe whose reading end is already closed.
HANDLE roura_bez_ctenare()
{
    SECURITY_ATTRIBUTES dedit = dedicne();
    HANDLE cte = nullptr;
    HANDLE pise = nullptr;
    if (CreatePipe(&cte, &pise, &dedit, 0) == 0) {
        selhal("CreatePipe");
    }
    CloseHandle(cte);
    return pise;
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

} // namespace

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

const char* nelze_zde(const volby_behu& volby)
{
    if (volby.odkud == odkud_vstup::neblokujici_roura) {
        return "the C runtime reads no non-blocking pipe";
    }
    if (volby.odkud == odkud_vstup::otevrena_roura) {
        return "the pipe that stays open is made by the POSIX harness only";
    }
    if (volby.kam == kam_vystup::plny && !je_plny_disk()) {
        return "no full disk: Windows makes a small one only for an administrator";
    }
    if (volby.kam == kam_vystup::zavrena_roura && !volby.ignoruj_signaly) {
        return "Windows has no SIGPIPE: a pipe without a reader fails the write, as where the "
               "signal is ignored";
    }
    // A limit above the usual cap only keeps a fault from filling the disk; here the timeout does.
    if (volby.limit_vystupu < strop_vystupu) {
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

void* spust_s_handly(void* vstup, void* vystup, void* chyby)
{
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = vstup;
    start.hStdOutput = vystup;
    start.hStdError = chyby;
    std::string prikaz = std::string("\"") + cesta_programu() + "\"";
    PROCESS_INFORMATION proces{};
    // No console: as a run from a pipe or a script that has none. wine now and then fails to start
    // a process under load with ERROR_INTERNAL_ERROR; that one error is tried again, with the
    // files from their start and the output files empty.
    for (int pokus = 1;; ++pokus) {
        if (CreateProcessA(cesta_programu(), prikaz.data(), nullptr, nullptr, TRUE,
                           DETACHED_PROCESS, nullptr, nullptr, &start, &proces) != 0) {
            break;
        }
        const DWORD chyba = GetLastError();
        if (chyba != ERROR_INTERNAL_ERROR || pokus == 5) {
            std::fprintf(stderr, "cannot start %s: CreateProcess failed: error %lu\n",
                         cesta_programu(), chyba);
            std::abort();
        }
        for (const HANDLE f : {start.hStdInput, start.hStdOutput, start.hStdError}) {
            if (f != nullptr && f != INVALID_HANDLE_VALUE && GetFileType(f) == FILE_TYPE_DISK) {
                SetFilePointer(f, 0, nullptr, FILE_BEGIN);
                if (f != start.hStdInput) {
                    SetEndOfFile(f);
                }
            }
        }
        Sleep(100);
    }
    CloseHandle(proces.hThread);
    return proces.hProcess;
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

    // The standard handles of the child, where a case wants other than the files; no handle at
    // all stands for a closed stream.
    HANDLE jiny_vstup = nullptr;
    HANDLE jiny_vystup = nullptr;
    switch (volby.odkud) {
    case odkud_vstup::soubor:
        break;
    case odkud_vstup::adresar:
        // A directory opens only with backup semantics; every read of it then fails.
        jiny_vstup = otevri("C:\\", GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS);
        break;
    case odkud_vstup::neblokujici_roura:
    case odkud_vstup::otevrena_roura:
        std::abort();
    case odkud_vstup::zavreny:
        jiny_vstup = INVALID_HANDLE_VALUE;
        break;
    }
    switch (volby.kam) {
    case kam_vystup::soubor:
        break;
    case kam_vystup::plny:
        jiny_vystup = otevri(plny_disk, GENERIC_WRITE, 0);
        break;
    case kam_vystup::zavreny:
        jiny_vystup = INVALID_HANDLE_VALUE;
        break;
    case kam_vystup::zavrena_roura:
        jiny_vystup = roura_bez_ctenare();
        break;
    }

    beh vysledek;
    vysledek.zacatek = std::time(nullptr);
    const HANDLE proces = spust_s_handly(jiny_vstup != nullptr ? jiny_vstup : in,
                                         jiny_vystup != nullptr ? jiny_vystup : out, err);
    const DWORD lhuta = volby.lhuta.count() == 0
                            ? INFINITE
                            : static_cast<DWORD>(std::chrono::milliseconds(volby.lhuta).count());
    if (WaitForSingleObject(proces, lhuta) == WAIT_TIMEOUT) {
        TerminateProcess(proces, 1);
        WaitForSingleObject(proces, INFINITE);
        ADD_FAILURE() << cesta_programu() << " was still running after " << volby.lhuta.count()
                      << " s, and was killed. Its standard output so far:\n"
                      << z_textoveho_rezimu(precti_cely(out)) << "\nits standard error so far:\n"
                      << z_textoveho_rezimu(precti_cely(err));
    }
    vysledek.konec = std::time(nullptr);
    DWORD stav = 0;
    GetExitCodeProcess(proces, &stav);
    vysledek.stav = static_cast<int>(stav);
    CloseHandle(proces);

    vysledek.vystup = z_textoveho_rezimu(precti_cely(out));
    vysledek.chyby = z_textoveho_rezimu(precti_cely(err));
    for (const HANDLE h : {in, out, err, jiny_vstup, jiny_vystup}) {
        if (h != nullptr && h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
        }
    }
    return vysledek;
}
