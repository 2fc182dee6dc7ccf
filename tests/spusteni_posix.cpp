// The child processes of the tests on POSIX systems: fork, then exec behind the launcher.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "spusteni.hpp"

namespace {

std::vector<std::string> slova_prikazu()
{
    std::vector<std::string> slova;
    std::istringstream proud(spoustec());
    for (std::string slovo; proud >> slovo;) {
        slova.push_back(slovo);
    }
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
    _exit(127);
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

[[noreturn]] void selhal(const char* co)
{
    std::perror(co);
    std::abort();
}

// In the child: descriptors 0 and 1 as the case asks. `roura` is a pipe made before the fork.
void priprav_vstup(odkud_vstup odkud, std::FILE* in, const int roura[2])
{
    switch (odkud) {
    case odkud_vstup::soubor:
        dup2(fileno(in), 0);
        break;
    case odkud_vstup::adresar:
        dup2(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0);
        break;
    case odkud_vstup::neblokujici_roura:
        // The parent keeps the writing end open until the child is gone, so no end of input comes.
        fcntl(roura[0], F_SETFL, O_NONBLOCK);
        dup2(roura[0], 0);
        break;
    }
}

void priprav_vystup(kam_vystup kam, std::FILE* out, const int roura[2])
{
    switch (kam) {
    case kam_vystup::soubor:
        dup2(fileno(out), 1);
        break;
    case kam_vystup::plny:
        dup2(open("/dev/full", O_WRONLY | O_CLOEXEC), 1);
        break;
    case kam_vystup::zavreny:
        close(1);
        break;
    case kam_vystup::zavrena_roura:
        dup2(roura[1], 1);
        break;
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
#ifndef SPICKA_PAMETI_CESTA
    if (volby.merit_pamet) {
        return "peak memory is measured on a native Linux build";
    }
#endif
    return nullptr;
}

void proved_program()
{
    proved(slova_prikazu());
}

beh spust(const std::string& vstup, const volby_behu& volby)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int roura[2];
    if (in == nullptr || out == nullptr || err == nullptr || pipe2(roura, O_CLOEXEC) != 0) {
        selhal("tmpfile");
    }
    std::fwrite(vstup.data(), 1, vstup.size(), in);
    std::fflush(in);
    std::rewind(in);

    std::vector<std::string> slova;
    char soubor_pameti[] = "/tmp/nahodne_pole_pamet.XXXXXX";
#ifdef SPICKA_PAMETI_CESTA
    if (volby.merit_pamet) {
        const int fd = mkstemp(soubor_pameti);
        if (fd < 0) {
            selhal("mkstemp");
        }
        close(fd);
        slova = {SPICKA_PAMETI_CESTA, soubor_pameti, cesta_programu()};
    }
#endif
    if (slova.empty()) {
        slova = slova_prikazu();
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
        priprav_vstup(volby.odkud, in, roura);
        priprav_vystup(volby.kam, out, roura);
        dup2(fileno(err), 2);
        const rlimit limit{static_cast<rlim_t>(volby.limit_vystupu),
                           static_cast<rlim_t>(volby.limit_vystupu)};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto naklad = volby.ignoruj_signaly ? SIG_IGN : SIG_DFL;
        std::signal(SIGPIPE, naklad);
        std::signal(SIGXFSZ, naklad);
        if (volby.preload != nullptr) {
            setenv("LD_PRELOAD", volby.preload, 1);
            setenv("SELHANI_VELIKOST", volby.selhani_velikost, 1);
            setenv("SELHANI_PORADI", volby.selhani_poradi, 1);
        }
        proved(std::move(slova));
    }

    int stav = 0;
    waitpid(pid, &stav, 0);
    vysledek.konec = std::time(nullptr);
    vysledek.stav = WIFEXITED(stav) ? WEXITSTATUS(stav) : 128 + WTERMSIG(stav);
    vysledek.vystup = precti_cely(out);
    vysledek.chyby = precti_cely(err);
    if (volby.merit_pamet) {
        if (std::FILE* f = std::fopen(soubor_pameti, "r")) {
            if (std::fscanf(f, "%ld", &vysledek.pamet_kib) != 1) {
                vysledek.pamet_kib = -1;
            }
            std::fclose(f);
        }
        unlink(soubor_pameti);
    }
    if (roura[0] >= 0) {
        close(roura[0]);
    }
    close(roura[1]);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return vysledek;
}
