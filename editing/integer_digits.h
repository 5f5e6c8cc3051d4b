// Digits of unsigned integers, most significant first: decimal, and in the
// power-of-two bases of B, O and Z editing.  Shared by the output editors of
// both run times.
#pragma once

#include <cstdint>

namespace editing {

// 10^N for N from 0 to 19.
inline constexpr uint64_t kPowersOfTen[] = {1u,
                                            10u,
                                            100u,
                                            1000u,
                                            10000u,
                                            100000u,
                                            1000000u,
                                            10000000u,
                                            100000000u,
                                            1000000000u,
                                            10000000000u,
                                            100000000000u,
                                            1000000000000u,
                                            10000000000000u,
                                            100000000000000u,
                                            1000000000000000u,
                                            10000000000000000u,
                                            100000000000000000u,
                                            1000000000000000000u,
                                            10000000000000000000u};
inline uint64_t power_of_ten(int32_t n) { return kPowersOfTen[n]; }

// The two digits of each number from 0 to 99, in order.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of V (1 for 0).  From the bit length: 1233 /
// 4096 is just below log10(2), so T is the count of digits or one below it,
// and one comparison decides; inline, as the editors call it once a field.
inline int32_t digit_count(uint64_t v) {
  const uint32_t high = static_cast<uint32_t>(v >> 32);
  if (high == 0) {
    const uint32_t low = static_cast<uint32_t>(v) | 1;  // 0 has one digit, as 1 has
    const int32_t t = ((32 - __builtin_clz(low)) * 1233) >> 12;
    return t + (low >= static_cast<uint32_t>(kPowersOfTen[t]) ? 1 : 0);
  }
  const int32_t t = ((64 - __builtin_clz(high)) * 1233) >> 12;
  return t + (v >= kPowersOfTen[t] ? 1 : 0);
}

// The COUNT decimal digits of V, with leading zeros, into TEXT.
void fixed_digits(uint64_t v, int32_t count, char* text);

// The digits of V in base 2^SHIFT (SHIFT 1, 3 or 4; upper-case hexadecimal
// letters) without leading zeros, into TEXT (32 characters); their count,
// 0 for 0.
int32_t power_of_two_digits(uint32_t v, int32_t shift, char* text);

}  // namespace editing
