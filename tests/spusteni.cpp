// The parts of the harness that every platform shares: what runs, and what its report must be.
#include "spusteni.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "rada_generatoru.hpp"

const char* cesta_programu()
{
    const char* jina = std::getenv("NAHODNE_POLE_PROGRAM");
    return jina != nullptr && *jina != '\0' ? jina : NAHODNE_POLE_CESTA;
}

std::vector<std::string> spoustec()
{
    const char* jiny = std::getenv("NAHODNE_POLE_SPOUSTEC");
#ifdef NAHODNE_POLE_EMULATOR
    const std::string_view seznam = jiny != nullptr && *jiny != '\0' ? jiny : NAHODNE_POLE_EMULATOR;
#else
    const std::string_view seznam = jiny != nullptr ? jiny : "";
#endif
    std::vector<std::string> slova;
    std::size_t zacatek = 0;
    while (zacatek < seznam.size()) {
        const std::size_t konec = std::min(seznam.find(';', zacatek), seznam.size());
        // Empty words are skipped, as in a CMake list.
        if (konec > zacatek) {
            slova.emplace_back(seznam.substr(zacatek, konec - zacatek));
        }
        zacatek = konec + 1;
    }
    return slova;
}

namespace {

// NAHODNE_POLE_GENERATOR=wasi-libc: the program under test is the WebAssembly module.
generator generator_programu()
{
    const char* jaky = std::getenv("NAHODNE_POLE_GENERATOR");
    return jaky != nullptr && std::string_view(jaky) == "wasi-libc" ? generator::wasi_libc
                                                                    : generator::tento_proces;
}

} // namespace

std::string chyba_hlaseni(const std::string& hlaseni, std::int32_t n, std::int32_t d,
                          std::int32_t h, const beh& b)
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
        leve.push_back(x);
        prave.push_back(y);
        pozice = konec + 1;
    }
    if (leve.size() != static_cast<std::size_t>(n)) {
        return "row count " + std::to_string(leve.size()) + ", expected " + std::to_string(n);
    }
    // The fill was seeded in some second between the run's start and end, by the program's clock,
    // which may be a moment off the harness's: under Node's WASI it was seen a second ahead at the
    // turn of a second. So the seconds beside the run count too.
    bool shoda = false;
    for (std::time_t s = b.zacatek - 1; s <= b.konec + 1 && !shoda; ++s) {
        shoda = leve == rada_generatoru(s, n, d, h, generator_programu());
    }
    if (!shoda) {
        return "left column is not the generator's fill for " + std::to_string(d) + " ... " +
               std::to_string(h) + " in any second of the run";
    }
    std::sort(leve.begin(), leve.end(), std::greater<>());
    if (leve != prave) {
        return "right column is not the left one sorted largest first";
    }
    return "";
}
