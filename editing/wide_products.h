// Exact products of 64-bit integers in 32-bit code, and the powers of five
// the decimal scalings of both run times multiply by (x * 10^s is the
// mantissa times 5^s times a power of two).
#pragma once

#include <cstdint>

namespace editing {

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

// A * B, B below 2^32: two 32-bit products.
inline U128 multiply_short(uint64_t a, uint32_t b) {
  const uint64_t low = product32(static_cast<uint32_t>(a), b);
  const uint64_t high = product32(static_cast<uint32_t>(a >> 32), b) + (low >> 32);
  return {high >> 32, (high << 32) | static_cast<uint32_t>(low)};
}

// The largest power of five below 2^63.
inline constexpr int32_t kLargestFive = 27;

inline constexpr struct FivePowers {
  uint64_t p[kLargestFive + 1];
} kFivePowers = [] {
  FivePowers table{};
  uint64_t v = 1;
  for (int32_t i = 0; i <= kLargestFive; ++i, v *= 5) table.p[i] = v;
  return table;
}();

// 5^N for N from 0 to 27.
inline uint64_t power_of_five(int32_t n) { return kFivePowers.p[n]; }

}  // namespace editing
