// Feeds any bytes to the dialogue's reader and checks each word it reports against an
// independent reading of the same bytes: number or not, its value, progress, and the end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "cteni.hpp"
#include "nezavisle_cteni.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<char> bajty(data, data + size);
    std::FILE* vstup = fmemopen(bajty.data(), bajty.size(), "r");
    if (vstup == nullptr) {
        std::abort();
    }

    const std::vector<std::string_view> slova = slova_textu({bajty.data(), bajty.size()});
    std::size_t k = 0;
    for (;;) {
        const long pred = std::ftell(vstup);
        std::int32_t x = 7;
        const vysledek v = nacti_cislo(vstup, x);
        if (v == vysledek::konec) {
            break;
        }
        // Every word read moves on, and there are no more words than the bytes hold.
        if (std::ftell(vstup) <= pred || k >= slova.size()) {
            std::abort();
        }
        const std::optional<std::int32_t> ocekavano = hodnota_slova(slova[k]);
        if (ocekavano.has_value() != (v == vysledek::cislo)) {
            std::abort();
        }
        if (ocekavano ? x != *ocekavano : x != 7) {
            std::abort();
        }
        ++k;
    }
    // The end comes after the last word, and not before.
    if (k != slova.size() || std::ferror(vstup) != 0) {
        std::abort();
    }
    std::fclose(vstup);
    return 0;
}
