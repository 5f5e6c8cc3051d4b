#include "editing/integer_digits.h"

#include <cstring>

namespace editing {

namespace {

// V /= 10^8, returning the remainder: two 32-bit divisions (the quotient of
// each fits in 32 bits) in place of a call to the 64-bit division helper.
uint32_t divide_by_10_8(uint64_t& v) {
  constexpr uint32_t kDivisor = 100000000;
  uint32_t hi = static_cast<uint32_t>(v >> 32), lo = static_cast<uint32_t>(v);
  if (hi == 0) {  // by a multiplication, not the slow division instruction
    v = lo / kDivisor;
    return lo % kDivisor;
  }
  uint32_t q_hi = hi / kDivisor, r = hi % kDivisor, q_lo;
  __asm__("divl %4" : "=a"(q_lo), "=d"(r) : "a"(lo), "d"(r), "rm"(kDivisor));
  v = (uint64_t{q_hi} << 32) | q_lo;
  return r;
}

}  // namespace

void fixed_digits(uint64_t v, int32_t count, char* text) {
  // Eight digits at a time in 32-bit arithmetic, as two independent halves
  // of two pairs each.
  auto next_part = [&v] {
    if (v >= 100000000) return divide_by_10_8(v);
    const uint32_t part = static_cast<uint32_t>(v);
    v = 0;
    return part;
  };
  char* p = text + count;
  for (; p - text >= 8; p -= 8) {
    const uint32_t part = next_part(), high = part / 10000, low = part % 10000;
    std::memcpy(p - 8, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(p - 6, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(p - 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(p - 2, kDigitPairs + 2 * (low % 100), 2);
  }
  if (p == text) return;
  uint32_t part = next_part();
  for (; p - text >= 2; part /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (part % 100), 2);
  }
  if (p > text) *--p = static_cast<char>('0' + part % 10);
}

int32_t power_of_two_digits(uint32_t v, int32_t shift, char* text) {
  static const char kDigits[] = "0123456789ABCDEF";
  char reversed[32];
  int32_t n = 0;
  for (; v != 0; v >>= shift) reversed[n++] = kDigits[v & ((1u << shift) - 1)];
  for (int32_t i = 0; i < n; ++i) text[i] = reversed[n - 1 - i];
  return n;
}

}  // namespace editing
