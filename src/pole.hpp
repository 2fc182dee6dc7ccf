// Routines over integer arrays: a heap block of std::int32_t whose count travels beside it.
// None of them checks its arguments; the caller passes arrays of at least `n` elements.
#pragma once

#include <cstdint>

// A new array of `pocet` uninitialised elements, or nullptr when the heap has no room.
std::int32_t* vyroba_1D_pole(std::int32_t pocet);

// Reseeds the C library's generator from the clock, then fills `p_x` with `n` values from d ... h.
// Requires d <= h.
void generuj(std::int32_t* p_x, std::int32_t n, std::int32_t d, std::int32_t h);

// Copies `p_x` into `p_y` and sorts `p_y` largest first; `p_x` is left as it is.
void serad(const std::int32_t* p_x, std::int32_t* p_y, std::int32_t n);

// Writes the report header and `n` rows, `p_x` on the left and `p_y` on the right, to stdout.
// Nothing is written after a write that fails; stdout's error flag then tells of it.
void tisk(const std::int32_t* p_x, const std::int32_t* p_y, std::int32_t n);

// Returns an array made by vyroba_1D_pole to the heap.
void uvolni(std::int32_t* p_x);
