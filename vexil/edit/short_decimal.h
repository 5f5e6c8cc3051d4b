// The nearest double to a decimal number of at most 19 significant digits,
// from one 128-bit product of the digits with a power of ten: the readers'
// quick conversion, which says when it cannot decide.
#pragma once

#include <cstdint>

namespace vexil {

// The nearest double to W * 10^Q (ties to even) into VALUE, for W not zero:
// true when one or two 64-bit products of W with the truncated power of ten
// decide it.  False, and VALUE untouched, when they leave the rounding open
// (within one unit of a halfway point), and when the result is subnormal,
// zero or beyond the range.
bool nearest_double_of_short(uint64_t w, int64_t q, double& value);

}  // namespace vexil
