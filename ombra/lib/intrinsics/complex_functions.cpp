// The complex functions and powers.  Each body stores its result in the
// area its entry (complex_thunks.S) hands over and the entry loads it onto
// the x87 stack.  Every intermediate is stored at the operation's
// precision T (float for COMPLEX*8, double for COMPLEX*16); products and
// quotients are formed as CMPY## and CDIV## form them, CDIV## unscaled.
#include <cmath>
#include <cstdint>

#include "ombra/frame/errors.h"
#include "ombra/lib/intrinsics/cores.h"

namespace {

namespace in = ombra::intrinsics;

// The entries pass operands and result areas as pointers to this layout, so the order, re before
// im, must stay.
template <typename T>
struct Complex {
  T re, im;
};

template <typename T>
Complex<T> times(Complex<T> a, Complex<T> b) {
  // Both parts are formed from the untouched operands in long double and narrowed once at the end:
  // (1, 2) times (3, 4) gives 3 - 8 = -5 and 4 + 6 = 10.
  const long double re = static_cast<long double>(a.re) * b.re - static_cast<long double>(a.im) * b.im;
  const long double im = static_cast<long double>(a.re) * b.im + static_cast<long double>(a.im) * b.re;
  return {static_cast<T>(re), static_cast<T>(im)};
}

template <typename T>
Complex<T> divided(Complex<T> a, Complex<T> b) {
  const long double c = b.re, d = b.im;
  // Not tested for zero: a zero divisor turns both parts into 0/0 for finite a. 1 / (0, 2) has den
  // 4 and gives (0, -0.5).
  const long double den = c * c + d * d;
  return {static_cast<T>((a.re * c + a.im * d) / den), static_cast<T>((a.im * c - a.re * d) / den)};
}

template <typename T>
Complex<T> exponential(Complex<T> z) {
  // Past its limit exp_core reports kExpRange; if that report returns, its NaN spreads to both
  // parts. The limit suits double, so a COMPLEX*8 result can still become infinite in the cast.
  const long double r = in::exp_core(z.re);
  return {static_cast<T>(r * in::cos_core(z.im)), static_cast<T>(r * in::sin_core(z.im))};
}

// ln(M) + ln(1 + (m/M)^2) / 2 with M, m the larger and smaller magnitude;
// M = 0 is the logarithm's error.
template <typename T>
Complex<T> logarithm(Complex<T> z) {
  const long double x = std::fabs(static_cast<long double>(z.re)), y = std::fabs(static_cast<long double>(z.im));
  const bool x_bigger = __builtin_isgreater(x, y);
  const long double big = x_bigger ? x : y, small = x_bigger ? y : x;
  const long double ln = in::ln_core(big);
  // Leaving here keeps a zero argument from raising a second error in atan2_core, which reports
  // (0, 0) as well.
  if (std::isnan(ln)) return {static_cast<T>(ln), static_cast<T>(ln)};
  // Equal magnitudes skip the division, since two infinities would give a NaN. For (3, 4) q is
  // 0.75, and ln 4 + ln(1.5625) / 2 = 1.609, which is ln 5.
  const long double q = big == small ? 1.0L : small / big;
  return {static_cast<T>(ln + std::log1p(q * q) / 2), static_cast<T>(in::atan2_core(z.im, z.re))};
}

template <typename T>
Complex<T> square_root(Complex<T> z) {
  const long double x = z.re, y = z.im;
  const long double m = std::hypot(x, y);
  // With m = 0, s would be 0 and the divisions below 0/0.
  if (m == 0) return {T{0}, T{0}};
  // Adding |x| rather than x avoids cancellation when x is negative; s is the larger part of the
  // root. (3, 4) has m = 5 and s = 2, giving (2, 1).
  long double s = std::sqrt((std::fabs(x) + m) / 2);
  if (__builtin_isgreaterequal(x, 0.0L)) return {static_cast<T>(s), static_cast<T>(y / (2 * s))};
  // For negative x, s becomes the imaginary part and takes the sign of y, which keeps the real
  // part from going negative: (-3, -4) gives (1, -2).
  if (__builtin_isless(y, 0.0L)) s = -s;
  return {static_cast<T>(y / (2 * s)), static_cast<T>(s)};
}

// E = CEXP(iz) and its reciprocal; sine (0, -1/2)(E - 1/E), cosine (E + 1/E)/2.
template <typename T>
Complex<T> sine(Complex<T> z) {
  const Complex<T> e = exponential(Complex<T>{static_cast<T>(-z.im), z.re});
  const Complex<T> r = divided(Complex<T>{1, 0}, e);
  const Complex<T> d{static_cast<T>(e.re - r.re), static_cast<T>(e.im - r.im)};
  // Multiplying d by (0, -1/2) swaps its parts and negates one. For real z, d is (0, 2 sin z), so
  // the result is (sin z, 0).
  return {static_cast<T>(d.im / 2), static_cast<T>(-d.re / 2)};
}

template <typename T>
Complex<T> cosine(Complex<T> z) {
  const Complex<T> e = exponential(Complex<T>{static_cast<T>(-z.im), z.re});
  const Complex<T> r = divided(Complex<T>{1, 0}, e);
  return {static_cast<T>((e.re + r.re) / 2), static_cast<T>((e.im + r.im) / 2)};
}

// Complex ** integer: the magnitude of N unsigned, so -2147483648 is a
// power like the others.
template <typename T>
Complex<T> integer_power(Complex<T> z, int32_t n) {
  Complex<T> result{1, 0};
  // Zero to the integer power 0 is 1 without a report, unlike in complex_power.
  if (n == 0) return result;
  // The base is inverted before the powering, so its rounding error is carried through each
  // multiplication.
  if (n < 0) z = divided(Complex<T>{1, 0}, z);
  for (uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n); m > 0;) {
    // Binary powering: n = 5 (101) multiplies in z, skips z^2, then multiplies in z^4.
    if (m & 1) result = times(result, z);
    m >>= 1;
    // The squaring after the last bit is skipped; nothing would use it and it could overflow.
    if (m > 0) z = times(z, z);
  }
  return result;
}

template <typename T>
Complex<T> complex_power(Complex<T> z, Complex<T> e) {
  // A zero base must not reach logarithm, which would report a domain error. Only 0 ** 0 is
  // reported; the result is 0 either way.
  if (z.re == 0 && z.im == 0) {
    if (e.re == 0 && e.im == 0) in::failed(in::kZeroPower);
    return {T{0}, T{0}};
  }
  return exponential(times(e, logarithm(z)));
}

// An operand as the complex of precision T: real and integer values as
// (x, 0).
template <typename T, typename A>
Complex<T> as_complex(const A* a) {
  // A large INTEGER*4 is rounded when T is float: 16777217 becomes 16777216.
  return {static_cast<T>(*a), T{0}};
}
// Overload resolution prefers this and the next template to the general one, whose cast would not
// compile for a Complex operand.
template <typename T>
Complex<T> as_complex(const Complex<float>* a) {
  return {static_cast<T>(a->re), static_cast<T>(a->im)};
}
template <typename T>
Complex<T> as_complex(const Complex<double>* a) {
  return {static_cast<T>(a->re), static_cast<T>(a->im)};
}

using C8 = Complex<float>;
using C16 = Complex<double>;

}  // namespace

// The unused third pointer gives these bodies the same three-argument shape as the powers.
#define OMBRA_COMPLEX_FUNCTION(body, T, f) \
  extern "C" void body(Complex<T>* out, const Complex<T>* z, const void*) { *out = f(*z); }
#define OMBRA_COMPLEX_INT_POWER(body, T, N)                                      \
  extern "C" void body(Complex<T>* out, const Complex<T>* z, const N* n) { *out = integer_power(*z, *n); }
// Both operands are converted to T before any arithmetic, so T sets the working precision; it is
// double as soon as either operand is.
#define OMBRA_COMPLEX_POWER(body, T, A, B)                                 \
  extern "C" void body(Complex<T>* out, const A* a, const B* b) {           \
    *out = complex_power(as_complex<T>(a), as_complex<T>(b));              \
  }

OMBRA_COMPLEX_FUNCTION(ombra_csin, float, sine)
OMBRA_COMPLEX_FUNCTION(ombra_ccos, float, cosine)
OMBRA_COMPLEX_FUNCTION(ombra_cexp, float, exponential)
OMBRA_COMPLEX_FUNCTION(ombra_clog, float, logarithm)
OMBRA_COMPLEX_FUNCTION(ombra_csqrt, float, square_root)
OMBRA_COMPLEX_FUNCTION(ombra_cdsin, double, sine)
OMBRA_COMPLEX_FUNCTION(ombra_cdcos, double, cosine)
OMBRA_COMPLEX_FUNCTION(ombra_cdexp, double, exponential)
OMBRA_COMPLEX_FUNCTION(ombra_cdlog, double, logarithm)
OMBRA_COMPLEX_FUNCTION(ombra_cdsqr, double, square_root)

OMBRA_COMPLEX_INT_POWER(ombra_power_ch, float, int8_t)
OMBRA_COMPLEX_INT_POWER(ombra_power_ci, float, int16_t)
OMBRA_COMPLEX_INT_POWER(ombra_power_cj, float, int32_t)
OMBRA_COMPLEX_INT_POWER(ombra_power_zh, double, int8_t)
OMBRA_COMPLEX_INT_POWER(ombra_power_zi, double, int16_t)
OMBRA_COMPLEX_INT_POWER(ombra_power_zj, double, int32_t)

OMBRA_COMPLEX_POWER(ombra_power_cc, float, C8, C8)
OMBRA_COMPLEX_POWER(ombra_power_rc, float, float, C8)
OMBRA_COMPLEX_POWER(ombra_power_cr, float, C8, float)
OMBRA_COMPLEX_POWER(ombra_power_hc, float, int8_t, C8)
OMBRA_COMPLEX_POWER(ombra_power_ic, float, int16_t, C8)
OMBRA_COMPLEX_POWER(ombra_power_jc, float, int32_t, C8)
OMBRA_COMPLEX_POWER(ombra_power_zz, double, C16, C16)
OMBRA_COMPLEX_POWER(ombra_power_rz, double, float, C16)
OMBRA_COMPLEX_POWER(ombra_power_zr, double, C16, float)
OMBRA_COMPLEX_POWER(ombra_power_dz, double, double, C16)
OMBRA_COMPLEX_POWER(ombra_power_zd, double, C16, double)
OMBRA_COMPLEX_POWER(ombra_power_cz, double, C8, C16)
OMBRA_COMPLEX_POWER(ombra_power_zc, double, C16, C8)
OMBRA_COMPLEX_POWER(ombra_power_hz, double, int8_t, C16)
OMBRA_COMPLEX_POWER(ombra_power_iz, double, int16_t, C16)
OMBRA_COMPLEX_POWER(ombra_power_jz, double, int32_t, C16)
OMBRA_COMPLEX_POWER(ombra_power_dc, double, double, C8)
OMBRA_COMPLEX_POWER(ombra_power_cd, double, C8, double)
