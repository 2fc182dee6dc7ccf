#include "pole.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

std::int32_t* vyroba_1D_pole(std::int32_t pocet)
{
    return static_cast<std::int32_t*>(
        std::malloc(static_cast<std::size_t>(pocet) * sizeof(std::int32_t)));
}

void generuj(std::int32_t* p_x, std::int32_t n, std::int32_t d, std::int32_t h)
{
    // Whole seconds: two fills started within one second are the same.
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // In 64 bits the width of every range is positive, the full 2^32 of INT32_MIN ... INT32_MAX
    // included, and nothing below can overflow.
    const std::int64_t w = std::int64_t{h} - d + 1;
    for (std::int32_t i = 0; i < n; ++i) {
        // One draw per element, reduced by the plain remainder: d + (0 ... w-1) lies within
        // d ... h, so the value survives the narrowing.
        p_x[i] = static_cast<std::int32_t>(d + std::rand() % w);
    }
}

void serad(const std::int32_t* p_x, std::int32_t* p_y, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        p_y[i] = p_x[i];
    }
    // p_y[0 ... i-1] is non-increasing before each pass. The pass carries m = p_y[i] through that
    // prefix and swaps it with every smaller element, so m lands before the first smaller one and
    // the rest move one place back. Equal values are never swapped.
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t m = p_y[i];
        for (std::int32_t j = 0; j < i; ++j) {
            if (p_y[j] < m) {
                p_y[i] = p_y[j];
                p_y[j] = m;
                m = p_y[i];
            }
        }
    }
}

void tisk(const std::int32_t* p_x, const std::int32_t* p_y, std::int32_t n)
{
    // Stops at the first failed write, so that no row is shown after a lost one; the caller reads
    // the failure from stdout's error flag.
    std::puts("Neserazene Serazene");
    for (std::int32_t i = 0; i < n && std::ferror(stdout) == 0; ++i) {
        std::printf("%3" PRId32 " \t %3" PRId32 "\n", p_x[i], p_y[i]);
    }
}

void uvolni(std::int32_t* p_x)
{
    std::free(p_x);
}
