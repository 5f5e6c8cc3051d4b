// The nearest double to a decimal number of at most 19 significant digits,
// from one 128-bit product of the digits with a power of ten: the readers'
// quick conversion, which says when it cannot decide.
#pragma once

#include <cstdint>

namespace vexil {

// W below 2^53 as a double, exactly, from 32-bit conversions in SSE
// registers (no x87 unit, no 64-bit value through memory): the high half
// times 2^32 plus the low half, which is taken as a signed word less 2^31.
inline double double_of_integer(uint64_t w) {
  const auto lo = static_cast<uint32_t>(w);
  const auto hi = static_cast<int32_t>(w >> 32);
  if (hi == 0 && lo < 0x80000000u) return static_cast<double>(static_cast<int32_t>(lo));
  constexpr double kTwo31 = 2147483648.0, kTwo32 = 4294967296.0;
  return static_cast<double>(hi) * kTwo32 + (static_cast<double>(static_cast<int32_t>(lo ^ 0x80000000u)) + kTwo31);
}

// The nearest doubles to the powers of ten from 10^0 to 10^27 (exact up to
// 10^22).
inline constexpr double kNearPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                              1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27};

// W * 10^Q when W is below 2^53 and 10^|Q| is a double (|Q| <= 22): one
// operation of exact operands, correctly rounded.  False otherwise.
inline bool exact_double_of_short(uint64_t w, int64_t q, double& value) {
  constexpr int64_t kTop = 22;
  if (w >> 53 || q < -kTop || q > kTop) return false;
  const double x = double_of_integer(w);
  value = q >= 0 ? x * kNearPowersOfTen[q] : x / kNearPowersOfTen[-q];
  return true;
}

// The nearest double to W * 10^Q (ties to even) into VALUE, for W not zero:
// true when one or two 64-bit products of W with the truncated power of ten
// decide it.  False, and VALUE untouched, when they leave the rounding open
// (within one unit of a halfway point), and when the result is subnormal,
// zero or beyond the range.
bool nearest_double_of_short(uint64_t w, int64_t q, double& value);

}  // namespace vexil
