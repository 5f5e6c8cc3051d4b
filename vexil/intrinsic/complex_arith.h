// Complex arithmetic of the power and division routines.  Parts of a default
// COMPLEX are formed in double and rounded to REAL when they are stored (a
// true 24-bit store); double COMPLEX works in double throughout.
#pragma once

#include <cmath>

namespace vexil {

template <class T>
struct Complex {
  T re, im;
};

// a / (c + di) by the scaled formula, the result parts of type T.  r and f
// are rounded to T before use (to REAL when every operand is single
// precision).
template <class T>
Complex<T> divide(double a_re, double a_im, double c, double d) {
  if (std::fabs(d) < std::fabs(c)) {
    T r = static_cast<T>(d / c);
    T f = static_cast<T>(1.0 / (c + d * r));
    return {static_cast<T>((a_re + a_im * r) * f), static_cast<T>((a_im - a_re * r) * f)};
  }
  T r = static_cast<T>(c / d);
  T f = static_cast<T>(1.0 / (c * r + d));
  return {static_cast<T>((a_re * r + a_im) * f), static_cast<T>((a_im * r - a_re) * f)};
}

// a / (c + di) for a real dividend a: (f*a, -(r*a*f)) or (r*a*f, -(f*a)).
template <class T>
Complex<T> divide_real(double a, double c, double d) {
  if (std::fabs(d) < std::fabs(c)) {
    T r = static_cast<T>(d / c);
    T f = static_cast<T>(1.0 / (c + d * r));
    return {static_cast<T>(f * a), static_cast<T>(-(r * a * f))};
  }
  T r = static_cast<T>(c / d);
  T f = static_cast<T>(1.0 / (c * r + d));
  return {static_cast<T>(r * a * f), static_cast<T>(-(f * a))};
}

template <class T>
Complex<T> reciprocal(Complex<T> z) {
  return divide_real<T>(1.0, z.re, z.im);
}

template <class T>
Complex<T> multiply(Complex<T> p, Complex<T> z) {
  double x = z.re, y = z.im;
  return {static_cast<T>(x * p.re - y * p.im), static_cast<T>(y * p.re + x * p.im)};
}

template <class T>
Complex<T> square(Complex<T> z) {
  double x = z.re, y = z.im;
  return {static_cast<T>(x * x - y * y), static_cast<T>(2 * x * y)};
}

}  // namespace vexil
