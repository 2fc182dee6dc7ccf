#include "spusteni.hpp"

#include <algorithm>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> slova_prikazu()
{
    std::vector<std::string> slova;
    if (const char* spoustec = std::getenv("NAHODNE_POLE_SPOUSTEC")) {
        std::istringstream proud(spoustec);
        for (std::string slovo; proud >> slovo;) {
            slova.push_back(slovo);
        }
    }
    slova.emplace_back(NAHODNE_POLE_CESTA);
    return slova;
}

[[noreturn]] void proved(std::vector<std::string> slova)
{
    std::vector<char*> argv;
    for (std::string& slovo : slova) {
        argv.push_back(slovo.data());
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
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

} // namespace

void proved_program()
{
    proved(slova_prikazu());
}

beh spust(const std::string& vstup, const volby_behu& volby)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (in == nullptr || out == nullptr || err == nullptr) {
        std::perror("tmpfile");
        std::abort();
    }
    std::fwrite(vstup.data(), 1, vstup.size(), in);
    std::fflush(in);
    std::rewind(in);

    std::vector<std::string> slova;
    char soubor_pameti[] = "/tmp/nahodne_pole_pamet.XXXXXX";
    if (volby.merit_pamet) {
        const int fd = mkstemp(soubor_pameti);
        if (fd < 0) {
            std::perror("mkstemp");
            std::abort();
        }
        close(fd);
        slova = {SPICKA_PAMETI_CESTA, soubor_pameti, NAHODNE_POLE_CESTA};
    } else {
        slova = slova_prikazu();
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), 0);
        dup2(fileno(err), 2);
        switch (volby.kam) {
        case kam_vystup::soubor:
            dup2(fileno(out), 1);
            break;
        case kam_vystup::plny:
            dup2(open("/dev/full", O_WRONLY), 1);
            break;
        case kam_vystup::zavreny:
            close(1);
            break;
        }
        if (volby.limit_vystupu >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(volby.limit_vystupu),
                               static_cast<rlim_t>(volby.limit_vystupu)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (volby.preload != nullptr) {
            setenv("LD_PRELOAD", volby.preload, 1);
            setenv("SELHANI_VELIKOST", volby.selhani_velikost, 1);
            setenv("SELHANI_PORADI", volby.selhani_poradi, 1);
        }
        proved(std::move(slova));
    }

    beh vysledek;
    int stav = 0;
    waitpid(pid, &stav, 0);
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
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return vysledek;
}

std::string chyba_hlaseni(const std::string& hlaseni, std::int32_t n, std::int32_t d,
                          std::int32_t h)
{
    const std::string hlavicka = "Neserazene Serazene\n";
    if (hlaseni.compare(0, hlavicka.size(), hlavicka) != 0) {
        return "no header";
    }
    std::vector<std::int32_t> leve;
    std::vector<std::int32_t> prave;
    std::size_t pozice = hlavicka.size();
    while (pozice < hlaseni.size()) {
        const std::size_t konec = hlaseni.find('\n', pozice);
        if (konec == std::string::npos) {
            return "last row without a line break";
        }
        const std::string radek = hlaseni.substr(pozice, konec + 1 - pozice);
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (std::sscanf(radek.c_str(), "%" SCNd32 "%" SCNd32, &x, &y) != 2) {
            return "unreadable row: " + radek;
        }
        char presne[64];
        std::snprintf(presne, sizeof presne, "%3" PRId32 " \t %3" PRId32 "\n", x, y);
        if (radek != presne) {
            return "row not in the row format: " + radek;
        }
        if (x < d || x > h) {
            return "value out of range: " + radek;
        }
        leve.push_back(x);
        prave.push_back(y);
        pozice = konec + 1;
    }
    if (leve.size() != static_cast<std::size_t>(n)) {
        return "row count " + std::to_string(leve.size()) + ", expected " + std::to_string(n);
    }
    std::sort(leve.begin(), leve.end(), std::greater<>());
    if (leve != prave) {
        return "right column is not the left one sorted largest first";
    }
    return "";
}
