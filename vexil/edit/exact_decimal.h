// Exact decimal scaling of doubles in 64-bit integer arithmetic: the quick
// path of F and E editing for the values that fit, with the same correctly
// rounded digits as the general conversion.
#pragma once

#include <cstdint>

#include "editing/integer_digits.h"
#include "editing/wide_products.h"

namespace vexil {

using editing::digit_count;
using editing::fixed_digits;
using editing::multiply;
using editing::multiply_short;
using editing::power_of_five;
using editing::power_of_ten;
using editing::product32;
using editing::U128;

// R = X * 10^S rounded to an integer (ties to even), for finite X >= 0 and
// 0 <= S <= 27.  False when R would not fit in 64 bits.
bool scaled_integer(double x, int32_t s, uint64_t& r);

}  // namespace vexil
