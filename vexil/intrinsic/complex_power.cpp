// COMPLEX ** COMPLEX through logarithm and exponential.  A (0, 0) base with
// an exponent of positive real part gives (0, 0); other zero bases give what
// the arithmetic gives, without a trap.  Sine and cosine are the C library's,
// reduced correctly for every finite argument.
#include <cmath>

#include "vexil/intrinsic/complex_arith.h"
#include "vexil/intrinsic/real_sqrt.h"
#include "vexil/power.h"

namespace {

// The modulus is formed at extended precision so that no double base
// overflows on the way.
template <class T>
vexil::Complex<T> complex_to_complex(T x, T y, T u, T v) {
  if (x == 0 && y == 0 && u > 0) return {0, 0};
  long double sum = static_cast<long double>(x) * x + static_cast<long double>(y) * y;
  double m = static_cast<double>(vexil::checked_sqrt(sum));
  double l = std::log(m);
  double t = std::atan2(static_cast<double>(y), static_cast<double>(x));
  T a = static_cast<T>(l * u - t * v);
  T b = static_cast<T>(t * u + l * v);
  double e = std::exp(static_cast<double>(a));
  return {static_cast<T>(e * std::cos(static_cast<double>(b))),
          static_cast<T>(e * std::sin(static_cast<double>(b)))};
}

template <class Result, class T>
Result* power_into(Result* result, T x, T y, T u, T v) {
  vexil::Complex<T> z = complex_to_complex(x, y, u, v);
  result->re = z.re;
  result->im = z.im;
  return result;
}

}  // namespace

extern "C" {

RT_API f90_complex* cpowc(f90_complex* result, float re, float im, float u, float v) {
  return power_into(result, re, im, u, v);
}

RT_API f90_dcomplex* dcpowdc(f90_dcomplex* result, double re, double im, double u, double v) {
  return power_into(result, re, im, u, v);
}

}  // extern "C"
