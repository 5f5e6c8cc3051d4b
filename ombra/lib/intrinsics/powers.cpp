// Exponentiation with real or integer operands: the bodies of the XX..##
// entries (x87_thunks.S).
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ombra/frame/errors.h"
#include "ombra/lib/intrinsics/cores.h"

namespace ombra::intrinsics {

namespace {

// Integer ** integer at arithmetic width W; LO..HI the range of the result.
// Returns the power in the low word and 0, or 0 and the error number (2 or
// 21) in the high word: the entry reports it behind a save of the caller's
// x87 state, which the report's C++ may use.
template <typename W, int32_t Lo = std::numeric_limits<W>::min(), int32_t Hi = std::numeric_limits<W>::max()>
uint64_t integer_power(int32_t base, int32_t n) {
  const auto fits = [](int64_t v) { return v >= std::numeric_limits<W>::min() && v <= std::numeric_limits<W>::max(); };
  const auto value = [](int64_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); };
  constexpr uint64_t kOverflow = uint64_t{kIntegerOverflow} << 32;
  if (n <= 0) {
    if (base == 0) return uint64_t{kZeroPower} << 32;
    if (n == 0 || base == 1) return 1;
    if (base == -1) return value((n & 1) ? -1 : 1);
    return 0;
  }
  int64_t result = 1;
  int64_t b = base;
  for (uint32_t m = static_cast<uint32_t>(n); m > 0;) {
    if (m & 1) {
      result *= b;
      if (!fits(result)) return kOverflow;
    }
    m >>= 1;
    if (m > 0) {
      b *= b;
      if (!fits(b)) return kOverflow;
    }
  }
  if (result < Lo || result > Hi) return kOverflow;
  return value(result);
}

}  // namespace

// The exponent's magnitude is taken unsigned, so -2147483648 is a power
// like the others.
long double real_int_power(long double base, int32_t n) {
  if (n <= 0 && base == 0) return failed(kZeroPower);
  if (n < 0) base = 1.0L / base;
  uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  long double result = 1.0L;
  while (m > 0) {
    if (m & 1) result *= base;
    m >>= 1;
    if (m > 0) base *= base;
  }
  return result;
}

namespace {

// |E * log2(B)| below the limit, shown from the binary exponent k of a
// normal B alone (|log2 B| <= |k| + 1): the common case needs no logarithm.
bool within_limit_by_exponent(double b, double e) {
  const auto field = static_cast<int>((std::bit_cast<uint64_t>(b) >> 52) & 0x7FF);
  if (field == 0 || field == 0x7FF) return false;
  return std::fabs(e) * (std::abs(field - 1023) + 1) < 1021.0;
}

}  // namespace

// Operands that are REAL*8 values (every entry's but a core caller's) take
// the double functions, accurate to the result and far cheaper than the
// extended ones; the 1021.9 limit needs no more than their precision.
long double real_real_power(long double base, long double e) {
  if (__builtin_isgreater(base, 0.0L)) {
    const auto b = static_cast<double>(base), x = static_cast<double>(e);
    const bool doubles = b == base && x == e;
    if (doubles && within_limit_by_exponent(b, x)) return std::pow(b, x);
    const long double t = doubles ? x * std::log2(b) : e * std::log2(base);
    if (__builtin_isgreater(std::fabs(t), 1021.9L)) return t < 0 ? 0.0L : failed(kRealOverflow);
    return doubles ? std::pow(b, x) : std::pow(base, e);
  }
  if (base == 0) return __builtin_isgreater(e, 0.0L) ? 0.0L : failed(kZeroPower);
  if (__builtin_isless(base, 0.0L)) return failed(kNegativeBase);
  return base;  // NaN
}

}  // namespace ombra::intrinsics

namespace {

namespace in = ombra::intrinsics;

template <typename T>
long double real_int(const long double* top, int32_t n) {
  return static_cast<T>(in::real_int_power(top[0], n));
}

template <typename T>
long double real_real(const long double* top, int32_t) {
  return static_cast<T>(in::real_real_power(top[1], top[0]));
}

template <typename T>
long double int_real(const long double* top, int32_t base) {
  return static_cast<T>(in::real_real_power(base, top[0]));
}

}  // namespace

extern "C" {

uint64_t ombra_power_byte(int32_t base, int32_t n) { return in::integer_power<int16_t, -128, 127>(base, n); }
uint64_t ombra_power_short(int32_t base, int32_t n) { return in::integer_power<int16_t>(base, n); }
uint64_t ombra_power_long(int32_t base, int32_t n) { return in::integer_power<int32_t>(base, n); }

// The report of an integer power's error N.
void ombra_power_fail(int32_t n) { ombra::fail(n); }

long double ombra_power_r_int(const long double* top, int32_t n) { return real_int<float>(top, n); }
long double ombra_power_d_int(const long double* top, int32_t n) { return real_int<double>(top, n); }
long double ombra_power_r_real(const long double* top, int32_t n) { return real_real<float>(top, n); }
long double ombra_power_d_real(const long double* top, int32_t n) { return real_real<double>(top, n); }
long double ombra_power_int_r(const long double* top, int32_t n) { return int_real<float>(top, n); }
long double ombra_power_int_d(const long double* top, int32_t n) { return int_real<double>(top, n); }

}  // extern "C"
