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

// The precision the parts of a Complex<T> are formed at.
template <class T>
using Wide = double;

// a / (c + di) by the scaled formula.  R and F are rounded to the precision
// of Step (REAL when every operand is single precision).
template <class Out, class Step>
Complex<Out> divide(double a_re, double a_im, double c, double d) {
  if (std::fabs(d) < std::fabs(c)) {
    Step r = static_cast<Step>(d / c);
    Step f = static_cast<Step>(1.0 / (c + d * r));
    return {static_cast<Out>((a_re + a_im * r) * f), static_cast<Out>((a_im - a_re * r) * f)};
  }
  Step r = static_cast<Step>(c / d);
  Step f = static_cast<Step>(1.0 / (c * r + d));
  return {static_cast<Out>((a_re * r + a_im) * f), static_cast<Out>((a_im * r - a_re) * f)};
}

// a / (c + di) for a real dividend a: (f*a, -(r*a*f)) or (r*a*f, -(f*a)).
template <class Out, class Step>
Complex<Out> divide_real(double a, double c, double d) {
  if (std::fabs(d) < std::fabs(c)) {
    Step r = static_cast<Step>(d / c);
    Step f = static_cast<Step>(1.0 / (c + d * r));
    return {static_cast<Out>(f * a), static_cast<Out>(-(r * a * f))};
  }
  Step r = static_cast<Step>(c / d);
  Step f = static_cast<Step>(1.0 / (c * r + d));
  return {static_cast<Out>(r * a * f), static_cast<Out>(-(f * a))};
}

template <class T>
Complex<T> reciprocal(Complex<T> z) {
  return divide_real<T, T>(1.0, z.re, z.im);
}

template <class T>
Complex<T> multiply(Complex<T> p, Complex<T> z) {
  Wide<T> x = z.re, y = z.im;
  return {static_cast<T>(x * p.re - y * p.im), static_cast<T>(y * p.re + x * p.im)};
}

template <class T>
Complex<T> square(Complex<T> z) {
  Wide<T> x = z.re, y = z.im;
  return {static_cast<T>(x * x - y * y), static_cast<T>(2 * x * y)};
}

}  // namespace vexil
