// Digits of unsigned integers, most significant first: decimal, and in the
// power-of-two bases of B, O and Z editing.  Shared by the output editors of
// both run times.
#pragma once

#include <cstdint>

namespace editing {

// 10^N for N from 0 to 19.
uint64_t power_of_ten(int32_t n);

// The number of decimal digits of V (1 for 0).
int32_t digit_count(uint64_t v);

// The COUNT decimal digits of V, with leading zeros, into TEXT.
void fixed_digits(uint64_t v, int32_t count, char* text);

// The digits of V in base 2^SHIFT (SHIFT 1, 3 or 4; upper-case hexadecimal
// letters) without leading zeros, into TEXT (32 characters); their count,
// 0 for 0.
int32_t power_of_two_digits(uint32_t v, int32_t shift, char* text);

}  // namespace editing
