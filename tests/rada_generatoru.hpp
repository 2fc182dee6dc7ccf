// The values a fill must hold: the C library's generator seeded with one second of the clock, one
// draw a value, reduced by the remainder of the range's width.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

// Whose generator: this process's C library, or wasi-libc's, which a WebAssembly module carries.
enum class generator { tento_proces, wasi_libc };

inline std::vector<std::int32_t> rada_generatoru(std::time_t sekunda, std::int32_t n,
                                                 std::int32_t d, std::int32_t h,
                                                 generator g = generator::tento_proces)
{
    // wasi-libc: srand(s) sets the 64-bit state to s - 1; each draw steps it as a linear
    // congruential generator and gives its top 31 bits.
    std::uint64_t stav = static_cast<unsigned>(sekunda) - 1U;
    const auto losuj = [&] {
        if (g == generator::tento_proces) {
            return std::rand();
        }
        stav = 6364136223846793005U * stav + 1U;
        return static_cast<int>(stav >> 33U);
    };
    std::srand(static_cast<unsigned>(sekunda));
    const std::int64_t w = std::int64_t{h} - d + 1;
    std::vector<std::int32_t> rada;
    for (std::int32_t i = 0; i < n; ++i) {
        rada.push_back(static_cast<std::int32_t>(d + losuj() % w));
    }
    return rada;
}
