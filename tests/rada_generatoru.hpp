// The values a fill must hold: the C library's generator seeded with one second of the clock, one
// draw a value, reduced by the remainder of the range's width.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

inline std::vector<std::int32_t> rada_generatoru(std::time_t sekunda, std::int32_t n,
                                                 std::int32_t d, std::int32_t h)
{
    std::srand(static_cast<unsigned>(sekunda));
    const std::int64_t w = std::int64_t{h} - d + 1;
    std::vector<std::int32_t> rada;
    for (std::int32_t i = 0; i < n; ++i) {
        rada.push_back(static_cast<std::int32_t>(d + std::rand() % w));
    }
    return rada;
}
