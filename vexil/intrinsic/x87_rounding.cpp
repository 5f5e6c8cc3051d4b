// x87 rounding steps under a temporary rounding direction.
#include "vexil/intrinsic/x87_rounding.h"

namespace vexil::x87 {

namespace {

constexpr uint16_t kRoundingAndPrecision = 0x0F00;
constexpr uint16_t kDownExtended = 0x0700;  // round down, 64-bit significand

uint16_t current_word() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// Only the rounding and precision bits are replaced: a caller's word of 0x037F gives 0x077F.
uint16_t rounding_down(uint16_t caller) {
  return static_cast<uint16_t>((caller & ~kRoundingAndPrecision) | kDownExtended);
}

}  // namespace

// The sum is formed after the new word is loaded, so it keeps 64 significant bits: for the largest
// double below 0.5, adding 0.5 stays below 1 and rounds down to 0.
long double floor_of_sum(long double x, long double addend) {
  uint16_t caller = current_word();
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

int32_t floor_to_int(long double x) {
  uint16_t caller = current_word();
  uint16_t down = rounding_down(caller);
  int32_t out;
  // FISTP rounds by the loaded word, so -2.5 gives -3; it also pops its operand, hence the st
  // clobber.
  asm volatile(
      "fldcw %2\n\t"
      "fistpl %0\n\t"
      "fldcw %3"
      : "=m"(out)
      : "t"(x), "m"(down), "m"(caller)
      : "st");
  return out;
}

int32_t whole_to_int(long double x) {
  int32_t out;
  asm volatile("fistpl %0" : "=m"(out) : "t"(x) : "st");
  return out;
}

}  // namespace vexil::x87
