// The ** operator with an INTEGER exponent (repeated squaring with explicit
// zero-base checks) or a REAL/DOUBLE exponent (the C library's pow).  The
// squaring loop runs on the exponent's unsigned magnitude, so an exponent of
// -2147483648 ends after 32 steps.  x ** (-n) is (1/x) ** n.
#include <cmath>

#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/complex_arith.h"
#include "vexil/power.h"

namespace {

uint32_t magnitude(int32_t n) { return n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n); }

// result = b ** n by squaring; the base is not squared after the last step.
template <class T, class Times, class Square>
T squaring(T b, uint32_t n, T one, Times times, Square square) {
  T result = one;
  for (;;) {
    if (n & 1u) result = times(result, b);
    n >>= 1;
    if (n == 0) return result;
    b = square(b);
  }
}

// Products of T values, each rounded to T when it is stored.
template <class T>
T real_power(T b, int32_t n) {
  if (b == 0 && n == 0) vexil::fatal("Real zero raised to zeroth power");
  if (b == 0 && n < 0) vexil::fatal("Real zero raised to negative power");
  if (n == 0) return 1;
  if (n < 0) b = static_cast<T>(T(1) / b);
  return squaring<T>(b, magnitude(n), T(1), [](T x, T y) -> T { return x * y; },
                     [](T x) -> T { return x * x; });
}

template <class T>
vexil::Complex<T> complex_power(vexil::Complex<T> z, int32_t n) {
  bool zero = z.re == 0 && z.im == 0;
  if (n == 0) {
    if (zero) vexil::fatal("E: Complex zero raised to power zero");
    return {1, 0};
  }
  if (n < 0) {
    if (zero) vexil::fatal("E: Complex zero raised to negative power");
    z = vexil::reciprocal(z);
  }
  return squaring(z, magnitude(n), vexil::Complex<T>{1, 0}, vexil::multiply<T>, vexil::square<T>);
}

template <class Result, class T>
Result* complex_power_into(Result* result, T re, T im, int32_t n) {
  vexil::Complex<T> p = complex_power(vexil::Complex<T>{re, im}, n);
  result->re = p.re;
  result->im = p.im;
  return result;
}

}  // namespace

extern "C" {

// Products are 32-bit and wrap without a check.
RT_API int32_t ipowi(int32_t base, int32_t n) {
  if (n < 0) {
    if (base == 0) vexil::fatal("Integer zero raised to a negative power");
    if (base == 1) return 1;
    if (base == -1) return (n & 1) ? -1 : 1;
    return 0;
  }
  if (n == 0) {
    if (base == 0) vexil::fatal("Integer zero raised to zeroth power");
    return 1;
  }
  uint32_t r = squaring<uint32_t>(static_cast<uint32_t>(base), magnitude(n), 1u,
                                  [](uint32_t x, uint32_t y) { return x * y; },
                                  [](uint32_t x) { return x * x; });
  return static_cast<int32_t>(r);
}

RT_API float fpowi(float base, int32_t n) { return real_power(base, n); }

RT_API double dpowi(double base, int32_t n) { return real_power(base, n); }

RT_API f90_complex* cpowi(f90_complex* result, float re, float im, int32_t n) {
  return complex_power_into(result, re, im, n);
}

RT_API f90_dcomplex* dcpowi(f90_dcomplex* result, double re, double im, int32_t n) {
  return complex_power_into(result, re, im, n);
}

RT_API float ipowr(int32_t base, float e) { return static_cast<float>(std::pow(double(base), double(e))); }

RT_API double ipowd(int32_t base, double e) { return std::pow(double(base), e); }

RT_API float rpowr(float base, float e) { return static_cast<float>(std::pow(double(base), double(e))); }

}  // extern "C"
