// Exact decimal scaling of doubles in 64-bit integer arithmetic: the quick
// path of F and E editing for the values that fit, with the same correctly
// rounded digits as the general conversion.
#pragma once

#include <cstdint>

#include "editing/integer_digits.h"

namespace vexil {

using editing::digit_count;
using editing::fixed_digits;
using editing::power_of_ten;

// An unsigned 128-bit integer.
struct U128 {
  uint64_t hi, lo;
};

// A * B of two 32-bit halves: one 32-bit multiplication.
inline uint64_t product32(uint32_t a, uint32_t b) { return uint64_t{a} * b; }

// The exact product A * B, from four 32-bit products.
inline U128 multiply(uint64_t a, uint64_t b) {
  const uint32_t a0 = static_cast<uint32_t>(a), a1 = static_cast<uint32_t>(a >> 32);
  const uint32_t b0 = static_cast<uint32_t>(b), b1 = static_cast<uint32_t>(b >> 32);
  const uint64_t p00 = product32(a0, b0), p01 = product32(a0, b1), p10 = product32(a1, b0),
                 p11 = product32(a1, b1);
  const uint64_t mid = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | static_cast<uint32_t>(p00)};
}

// 5^N for N from 0 to 27.
uint64_t power_of_five(int32_t n);

// R = X * 10^S rounded to an integer (ties to even), for finite X >= 0 and
// 0 <= S <= 27.  False when R would not fit in 64 bits.
bool scaled_integer(double x, int32_t s, uint64_t& r);

}  // namespace vexil
