// The COMPLEX mathematical intrinsics, from the real functions by the
// textbook formulas.  Each function is a template over the part type; the
// list at the end instantiates the _c, _c77 and _dc entry points.
#include <cmath>

#include "vexil/intrinsic/complex_modulus.h"
#include "vexil/intrinsic/trigonometry.h"
#include "vexil/intrinsic/x87.h"
#include "vexil/mathematics.h"

namespace vexil {
namespace {

template <class T>
struct Complex {
  T re, im;
};

template <class T>
Complex<T> load(const T* z) {
  return {z[0], z[1]};
}

// The modulus as ABS computes it (not rounded): for default COMPLEX the
// scaled formula, for double COMPLEX the C library's hypot.
double modulus(Complex<float> z) { return complex_modulus(z.re, z.im); }
double modulus(Complex<double> z) { return std::hypot(z.re, z.im); }

template <class T>
Complex<T> rounded(long double re, long double im) {
  return {static_cast<T>(re), static_cast<T>(im)};
}

// EXP: e is rounded to the part type before the products, as the part
// precision requires (EXP of (89.0, 1.5) overflows in default COMPLEX).
template <class T>
Complex<T> exp_of(Complex<T> z) {
  long double e = static_cast<T>(std::exp(static_cast<double>(z.re)));
  return rounded<T>(e * cosine(z.im), e * sine(z.im));
}

template <class T>
Complex<T> log_of(Complex<T> z) {
  return rounded<T>(std::log(modulus(z)),
                    std::atan2(static_cast<double>(z.im), static_cast<double>(z.re)));
}

template <class T>
Complex<T> sin_of(Complex<T> z) {
  double y = z.im;
  return rounded<T>(sine(z.re) * std::cosh(y), cosine(z.re) * std::sinh(y));
}

template <class T>
Complex<T> cos_of(Complex<T> z) {
  double y = z.im;
  return rounded<T>(cosine(z.re) * std::cosh(y), -(sine(z.re) * std::sinh(y)));
}

// r = sqrt((|x| + |z|) / 2), with the sum held in double.  Above 1 the parts
// are halved first; when the sum still overflows (double COMPLEX near HUGE)
// the step is redone on the parts times 1/8 and the root doubled.  Both
// scalings are exact powers of two.
template <class T>
T sqrt_magnitude(T a, T b) {
  constexpr double kHalfRoot = sizeof(T) == 4 ? static_cast<double>(0x1.6a09e6p-1f)
                                              : 0x1.6a09e667f3bcdp-1;
  if (!(a > 1)) {
    double sum = std::hypot(static_cast<double>(a), static_cast<double>(b)) + a;
    return static_cast<T>(x87::checked_sqrt(sum) * kHalfRoot);
  }
  T ha = a * T{0.5}, hb = b * T{0.5};
  double sum = std::hypot(static_cast<double>(ha), static_cast<double>(hb)) + ha;
  if (!std::isinf(sum)) return static_cast<T>(x87::checked_sqrt(sum));
  T ea = a * T{0.125}, eb = b * T{0.125};
  sum = std::hypot(static_cast<double>(ea), static_cast<double>(eb)) + ea;
  return static_cast<T>(2.0 * x87::checked_sqrt(sum));
}

template <class T>
Complex<T> sqrt_of(Complex<T> z) {
  T r = sqrt_magnitude<T>(std::fabs(z.re), z.im);
  T b = z.im;
  if (z.im != 0) b = z.im / (r + r);
  if (!(z.re < 0)) return {r, b};
  return b < 0 ? Complex<T>{-b, -r} : Complex<T>{b, r};
}

// _c and _dc: both parts computed before either is stored.
template <class T, Complex<T> (*F)(Complex<T>)>
T* whole(T* result, const T* z) {
  Complex<T> v = F(load(z));
  result[0] = v.re;
  result[1] = v.im;
  return result;
}

// _c77: the real part is stored, then the argument is read again for the
// imaginary part.
template <class T, Complex<T> (*F)(Complex<T>)>
T* part_by_part(T* result, const T* z) {
  result[0] = F(load(z)).re;
  result[1] = F(load(z)).im;
  return result;
}

}  // namespace
}  // namespace vexil

#define VEXIL_COMPLEX_FORMS(X, name) \
  X(name, c, float, whole) X(name, c77, float, part_by_part) X(name, dc, double, whole)
#define VEXIL_COMPLEX_ENTRY(name, sfx, T, form)            \
  extern "C" T* name##_##sfx(T* result, const T* z) {      \
    return vexil::form<T, vexil::name##_of<T>>(result, z); \
  }

VEXIL_COMPLEX_FORMS(VEXIL_COMPLEX_ENTRY, exp)
VEXIL_COMPLEX_FORMS(VEXIL_COMPLEX_ENTRY, log)
VEXIL_COMPLEX_FORMS(VEXIL_COMPLEX_ENTRY, sin)
VEXIL_COMPLEX_FORMS(VEXIL_COMPLEX_ENTRY, cos)
VEXIL_COMPLEX_FORMS(VEXIL_COMPLEX_ENTRY, sqrt)
