// Rounding to whole numbers on the x87 unit, one step at a time.  Each helper
// reads the caller's control word; when that word does not give extended
// precision it sets round-down and extended precision for its one step, then
// loads the caller's word again.  The exception masks are never touched.  A conversion out of the 32-bit range
// gives -2147483648 (the processor's integer indefinite) when the caller
// keeps invalid operations masked.
#pragma once

#include <cstdint>

namespace vexil::x87 {

inline constexpr uint16_t kRoundingAndPrecision = 0x0F00;
inline constexpr uint16_t kDownExtended = 0x0700;  // round down, 64-bit significand

inline uint16_t current_word() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline uint16_t rounding_down(uint16_t caller) {
  return static_cast<uint16_t>((caller & ~kRoundingAndPrecision) | kDownExtended);
}

// Round down (x + addend), the sum formed at extended precision.  Under a
// caller's word that already gives extended precision the step needs no
// change of the word: below 2**63 in magnitude the sum is exact, the
// caller's rounding of it to a whole number is off by at most one, and the
// correction makes it the round-down.  At or above 2**63 (and for infinities
// and NaN) the value is already whole and round-down of the sum is the value.
inline long double floor_of_sum(long double x, long double addend) {
  uint16_t caller = current_word();
  if ((caller & 0x0300) == 0x0300) {
    if (!(__builtin_fabsl(x) < 0x1p63L)) return x;
    long double sum = addend == 0 ? x : x + addend;
    long double whole = sum;
    asm("frndint" : "+t"(whole));
    return whole > sum ? whole - 1 : whole;
  }
  uint16_t down = rounding_down(caller);
  asm volatile(
      "fldcw %2\n\t"
      "fadd %%st(1), %%st\n\t"
      "frndint\n\t"
      "fldcw %3"
      : "+t"(x)
      : "u"(addend), "m"(down), "m"(caller));
  return x;
}

// x (a whole number) converted to a 32-bit integer.
inline int32_t whole_to_int(long double x) {
  int32_t out;
  asm volatile("fistpl %0" : "=m"(out) : "t"(x) : "st");
  return out;
}

// Round down x, converted to a 32-bit integer.
inline int32_t floor_to_int(long double x) {
  uint16_t caller = current_word();
  if ((caller & 0x0300) == 0x0300) return whole_to_int(floor_of_sum(x, 0.0L));
  uint16_t down = rounding_down(caller);
  int32_t out;
  asm volatile(
      "fldcw %2\n\t"
      "fistpl %0\n\t"
      "fldcw %3"
      : "=m"(out)
      : "t"(x), "m"(down), "m"(caller)
      : "st");
  return out;
}

// Round down x.
inline long double floor(long double x) { return floor_of_sum(x, 0.0L); }

}  // namespace vexil::x87
