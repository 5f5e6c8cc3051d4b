// Rounding to whole numbers on the x87 unit, one step at a time.  Each helper
// saves the caller's control word, sets the rounding direction (and extended
// precision) for its one step, then loads the caller's word again; the
// exception masks are never touched.  A conversion out of the 32-bit range
// gives -2147483648 (the processor's integer indefinite) when the caller
// keeps invalid operations masked.
#pragma once

#include <cstdint>

namespace vexil::x87 {

// Round down (x + addend), the sum formed at extended precision.
long double floor_of_sum(long double x, long double addend);
// Round down x.
inline long double floor(long double x) { return floor_of_sum(x, 0.0L); }
// Round down x, converted to a 32-bit integer.
int32_t floor_to_int(long double x);
// x (a whole number) converted to a 32-bit integer.
int32_t whole_to_int(long double x);

}  // namespace vexil::x87
