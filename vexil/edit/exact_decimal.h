// Exact decimal scaling of doubles in 64-bit integer arithmetic: the quick
// path of F and E editing for the values that fit, with the same correctly
// rounded digits as the general conversion.
#pragma once

#include <cstdint>

namespace vexil {

// R = X * 10^S rounded to an integer (ties to even), for finite X >= 0 and
// 0 <= S <= 27.  False when R would not fit in 64 bits.
bool scaled_integer(double x, int32_t s, uint64_t& r);

// The COUNT decimal digits of V, with leading zeros, into TEXT.
void fixed_digits(uint64_t v, int32_t count, char* text);

// The number of decimal digits of V (1 for 0).
int32_t digit_count(uint64_t v);

}  // namespace vexil
