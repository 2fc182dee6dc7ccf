// The child processes of the tests on POSIX systems: fork, then exec behind the launcher. Every
// system call is checked: a run that cannot be made fails its test and says why.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "spusteni.hpp"

namespace {

using soubor = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// The folder for the harness's files: TMPDIR, as for other tools, else /tmp.
std::string docasna_slozka()
{
    const char* slozka = std::getenv("TMPDIR");
    return slozka != nullptr && *slozka != '\0' ? slozka : "/tmp";
}

// A file there that is gone once closed (tmpfile() would ignore TMPDIR).
std::FILE* docasny_soubor()
{
    std::string jmeno = docasna_slozka() + "/nahodne_pole_testy.XXXXXX";
    const int fd = mkstemp(jmeno.data());
    if (fd < 0) {
        return nullptr;
    }
    unlink(jmeno.c_str());
    std::FILE* f = fdopen(fd, "w+");
    if (f == nullptr) {
        close(fd);
    }
    return f;
}

std::vector<std::string> slova_prikazu()
{
    std::vector<std::string> slova = spoustec();
    slova.emplace_back(cesta_programu());
    return slova;
}

[[noreturn]] void proved(std::vector<std::string> slova)
{
    std::vector<char*> argv;
    for (std::string& slovo : slova) {
        argv.push_back(slovo.data());
    }
    argv.push_back(nullptr);
    // A launcher, or a program named without a path, is looked up on PATH.
    execvp(argv[0], argv.data());
    const int chyba = errno;
    std::fprintf(stderr, "harness: cannot start %s%s%s: %s\n", cesta_programu(),
                 slova.size() > 1 ? " through " : "", slova.size() > 1 ? argv[0] : "",
                 std::strerror(chyba));
    _exit(stav_nespusteno);
}

// In the child: a step of its set-up that failed ends it with a status of the harness's own.
void over(bool uspel, const char* co)
{
    if (!uspel) {
        std::fprintf(stderr, "harness: cannot set up the child of %s: %s: %s\n", cesta_programu(),
                     co, std::strerror(errno));
        _exit(stav_nepripraveno);
    }
}

void presmeruj(int odkud, int kam, const char* co)
{
    over(odkud >= 0 && dup2(odkud, kam) == kam, co);
}

// In the child: descriptors 0 and 1 as the case asks. `roura` is a pipe made before the fork.
void priprav_vstup(odkud_vstup odkud, std::FILE* in, const int roura[2])
{
    switch (odkud) {
    case odkud_vstup::soubor:
        presmeruj(fileno(in), 0, "stdin from a file");
        break;
    case odkud_vstup::adresar:
        presmeruj(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0, "stdin from /");
        break;
    case odkud_vstup::neblokujici_roura:
        over(fcntl(roura[0], F_SETFL, O_NONBLOCK) == 0, "a non-blocking pipe");
        presmeruj(roura[0], 0, "stdin from a pipe");
        break;
    case odkud_vstup::otevrena_roura:
        // The parent keeps the writing end open until the child is gone, so no end of input comes.
        presmeruj(roura[0], 0, "stdin from a pipe");
        break;
    case odkud_vstup::zavreny:
        over(close(0) == 0, "stdin closed");
        break;
    }
}

void priprav_vystup(kam_vystup kam, std::FILE* out, const int roura[2])
{
    switch (kam) {
    case kam_vystup::soubor:
        presmeruj(fileno(out), 1, "stdout to a file");
        break;
    case kam_vystup::plny:
        presmeruj(open("/dev/full", O_WRONLY | O_CLOEXEC), 1, "stdout to /dev/full");
        break;
    case kam_vystup::zavreny:
        over(close(1) == 0, "stdout closed");
        break;
    case kam_vystup::zavrena_roura:
        presmeruj(roura[1], 1, "stdout to a pipe");
        break;
    }
}

void priprav_dite(const volby_behu& volby, std::FILE* in, std::FILE* out, std::FILE* err,
                  const int roura[2])
{
    // Standard error first, so that what goes wrong after it is captured with the run.
    presmeruj(fileno(err), 2, "stderr to a file");
    priprav_vstup(volby.odkud, in, roura);
    priprav_vystup(volby.kam, out, roura);
    const rlimit limit{static_cast<rlim_t>(volby.limit_vystupu),
                       static_cast<rlim_t>(volby.limit_vystupu)};
    over(setrlimit(RLIMIT_FSIZE, &limit) == 0, "the file-size limit");
    const auto naklad = volby.ignoruj_signaly ? SIG_IGN : SIG_DFL;
    over(std::signal(SIGPIPE, naklad) != SIG_ERR && std::signal(SIGXFSZ, naklad) != SIG_ERR,
         "the signals");
    if (volby.preload != nullptr) {
        over(setenv("LD_PRELOAD", volby.preload, 1) == 0 &&
                 setenv("SELHANI_VELIKOST", volby.selhani_velikost, 1) == 0 &&
                 setenv("SELHANI_PORADI", volby.selhani_poradi, 1) == 0,
             "the environment");
    }
}

// A run the harness could not make: the calling test fails, and the run has no status.
beh nelze_spustit(const std::string& co)
{
    ADD_FAILURE() << "cannot run " << cesta_programu() << ": " << co << ": "
                  << std::strerror(errno);
    return {};
}

bool zapis_cely(int fd, const std::string& bajty)
{
    return write(fd, bajty.data(), bajty.size()) == static_cast<ssize_t>(bajty.size());
}

std::string precti_cely(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string obsah;
    char blok[65536];
    for (std::size_t k; (k = std::fread(blok, 1, sizeof blok, f)) > 0;) {
        obsah.append(blok, k);
    }
    return obsah;
}

enum class dite { skoncilo, bezi, chyba };

// Waits for the child to end, up to `lhuta` when that is not zero, and kills it when it is still
// running then.
dite pockej(pid_t pid, int& stav, std::chrono::seconds lhuta)
{
    if (lhuta.count() == 0) {
        return waitpid(pid, &stav, 0) == pid ? dite::skoncilo : dite::chyba;
    }
    const auto do_kdy = std::chrono::steady_clock::now() + lhuta;
    for (;;) {
        const pid_t hotovo = waitpid(pid, &stav, WNOHANG);
        if (hotovo != 0) {
            return hotovo == pid ? dite::skoncilo : dite::chyba;
        }
        if (std::chrono::steady_clock::now() >= do_kdy) {
            return kill(pid, SIGKILL) == 0 && waitpid(pid, &stav, 0) == pid ? dite::bezi
                                                                            : dite::chyba;
        }
        constexpr timespec chvile{0, 10'000'000};
        nanosleep(&chvile, nullptr);
    }
}

} // namespace

const char* nelze_zde(const volby_behu& volby)
{
    if (volby.preload != nullptr && !spoustec().empty()) {
        return "the program runs behind a launcher (valgrind, an emulator) with a malloc of its "
               "own";
    }
    const char* const obal = std::getenv("NAHODNE_POLE_SPOUSTEC");
    if (obal != nullptr && *obal != '\0' && volby.limit_vystupu < strop_vystupu &&
        !volby.ignoruj_signaly) {
        return "a wrapper such as valgrind writes files of its own, which can meet the limit first";
    }
#ifdef NAHODNE_POLE_EMULATOR
    if (volby.radkovy_vystup) {
        return "stdbuf preloads a library of the host's, which an emulated program does not load";
    }
#endif
#ifndef SPICKA_PAMETI_CESTA
    if (volby.merit_pamet) {
        return "peak memory is measured on a native Linux build";
    }
#endif
    return nullptr;
}

void proved_program(int vstup, int vystup)
{
    presmeruj(vstup, 0, "stdin");
    presmeruj(vystup, 1, "stdout");
    proved(slova_prikazu());
}

beh spust(const std::string& vstup, const volby_behu& volby)
{
    const soubor in(docasny_soubor(), &std::fclose);
    const soubor out(docasny_soubor(), &std::fclose);
    const soubor err(docasny_soubor(), &std::fclose);
    if (!in || !out || !err) {
        return nelze_spustit("a temporary file in " + docasna_slozka());
    }
    int roura[2];
    if (pipe2(roura, O_CLOEXEC) != 0) {
        return nelze_spustit("pipe2");
    }
    const auto zavri_rouru = [&roura] {
        for (const int fd : roura) {
            if (fd >= 0) {
                close(fd);
            }
        }
    };
    // The input waits in the pipe, or in the file, before the child starts.
    const bool do_roury =
        volby.odkud == odkud_vstup::neblokujici_roura || volby.odkud == odkud_vstup::otevrena_roura;
    if (do_roury ? !zapis_cely(roura[1], vstup)
                 : std::fwrite(vstup.data(), 1, vstup.size(), in.get()) != vstup.size() ||
                       std::fflush(in.get()) != 0) {
        zavri_rouru();
        return nelze_spustit("writing the input");
    }
    std::rewind(in.get());

    std::vector<std::string> slova;
    std::string soubor_pameti = docasna_slozka() + "/nahodne_pole_pamet.XXXXXX";
#ifdef SPICKA_PAMETI_CESTA
    if (volby.merit_pamet) {
        const int fd = mkstemp(soubor_pameti.data());
        if (fd < 0) {
            zavri_rouru();
            return nelze_spustit("mkstemp");
        }
        close(fd);
        slova = {SPICKA_PAMETI_CESTA, soubor_pameti, cesta_programu()};
    }
#endif
    if (slova.empty()) {
        slova = slova_prikazu();
    }
    if (volby.radkovy_vystup) {
        slova.insert(slova.begin(), {"stdbuf", "-oL"});
    }
    if (volby.kam == kam_vystup::zavrena_roura) {
        // No reader from the start, so that the child's first write already finds none.
        close(roura[0]);
        roura[0] = -1;
    }
    beh vysledek;
    vysledek.zacatek = std::time(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        priprav_dite(volby, in.get(), out.get(), err.get(), roura);
        proved(std::move(slova));
    }
    int stav = 0;
    const dite konec = pid > 0 ? pockej(pid, stav, volby.lhuta) : dite::chyba;
    const int chyba = errno;
    zavri_rouru();
    if (konec == dite::chyba) {
        errno = chyba;
        return nelze_spustit(pid < 0 ? "fork" : "waitpid");
    }
    if (konec == dite::bezi) {
        ADD_FAILURE() << cesta_programu() << " was still running after " << volby.lhuta.count()
                      << " s, and was killed. Its standard output so far:\n"
                      << precti_cely(out.get()) << "\nits standard error so far:\n"
                      << precti_cely(err.get());
        return {};
    }
    vysledek.konec = std::time(nullptr);
    vysledek.stav = WIFEXITED(stav) ? WEXITSTATUS(stav) : 128 + WTERMSIG(stav);
    vysledek.vystup = precti_cely(out.get());
    vysledek.chyby = precti_cely(err.get());
    if (vysledek.stav == stav_nepripraveno || vysledek.stav == stav_nespusteno) {
        ADD_FAILURE() << "the run of " << cesta_programu() << " could not be made (status "
                      << vysledek.stav << "): " << vysledek.chyby;
    }
    if (volby.merit_pamet) {
        if (std::FILE* f = std::fopen(soubor_pameti.c_str(), "r")) {
            if (std::fscanf(f, "%ld", &vysledek.pamet_kib) != 1) {
                vysledek.pamet_kib = -1;
            }
            std::fclose(f);
        }
        unlink(soubor_pameti.c_str());
    }
    return vysledek;
}
