// The elementary functions: the extended-precision cores with their domain
// rules, their x87 entry bodies (#X) and the REAL*4 and REAL*8 wrappers
// (NAME#), which round the core's value to the result type by a store.
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "ombra/frame/errors.h"
#include "ombra/intrinsics.h"
#include "ombra/lib/intrinsics/cores.h"

namespace ombra::intrinsics {

long double failed(int n) {
  fail(n);
  return std::numeric_limits<long double>::quiet_NaN();
}

namespace {

// |x| <= 708.25, tested on the high word of the double as the library
// always has: 0x40862200 is 708.25's.
bool in_plain_exp_range(long double x) {
  const auto high = static_cast<uint32_t>(std::bit_cast<uint64_t>(static_cast<double>(x)) >> 32);
  return (high & 0x7FFFFFFFu) <= 0x40862200u;
}

long double positive_only(long double x, long double (*f)(long double)) {
  if (__builtin_islessequal(x, 0.0L)) return failed(kLogDomain);
  return f(x);
}

long double within_one(long double x, long double (*f)(long double)) {
  if (__builtin_isgreater(std::fabs(x), 1.0L)) return failed(kArcRange);
  return f(x);
}

}  // namespace

long double exp_core(long double x) {
  if (std::isnan(x) || in_plain_exp_range(x)) return std::exp(x);
  if (x < 0) return 0.0L;
  if (x < 709.5L) return std::exp(x);
  return failed(kExpRange);
}

long double ln_core(long double x) { return positive_only(x, [](long double v) { return std::log(v); }); }
long double log10_core(long double x) { return positive_only(x, [](long double v) { return std::log10(v); }); }
long double log2_core(long double x) { return positive_only(x, [](long double v) { return std::log2(v); }); }
// An argument that is a REAL*8 value (every wrapper's) takes the double
// functions, reduced correctly and accurate to the double result at a
// fraction of the extended functions' cost; others the extended ones.
template <double (*D)(double), long double (*E)(long double)>
long double trigonometric(long double x) {
  if (!std::isfinite(x)) return failed(kInvalidNumber);
  const auto d = static_cast<double>(x);
  return d == x ? D(d) : E(x);
}

long double sin_core(long double x) { return trigonometric<std::sin, std::sin>(x); }
long double cos_core(long double x) { return trigonometric<std::cos, std::cos>(x); }
long double tan_core(long double x) { return trigonometric<std::tan, std::tan>(x); }
long double asin_core(long double x) { return within_one(x, [](long double v) { return std::asin(v); }); }
long double acos_core(long double x) { return within_one(x, [](long double v) { return std::acos(v); }); }
long double atan_core(long double x) { return std::atan(x); }

long double atan2_core(long double y, long double x) {
  if (y == 0 && x == 0) return failed(kAtan2Zeros);
  if (y == 0 && __builtin_isless(x, 0.0L)) return std::numbers::pi_v<long double>;  // whatever the sign of the zero
  return std::atan2(y, x);
}

// The hyperbolic functions take the exponential directly: their own limits
// are wider than EXP#'s.
long double sinh_core(long double x) {
  if (__builtin_isgreater(x, 710.0L) || __builtin_isless(x, -708.25L)) return failed(kHyperbolicRange);
  return std::sinh(x);
}

long double cosh_core(long double x) {
  if (__builtin_isgreater(std::fabs(x), 710.0L)) return failed(kHyperbolicRange);
  return std::cosh(x);
}

long double tanh_core(long double x) { return std::tanh(x); }

long double cabs_core(long double re, long double im) { return std::hypot(re, im); }

}  // namespace ombra::intrinsics

namespace {

namespace in = ombra::intrinsics;

// The x87 entries hand their operands over in memory, top of stack first.
template <long double (*F)(long double)>
long double x87_unary(const long double* top, int32_t) {
  return F(top[0]);
}

template <long double (*F)(long double, long double)>
long double x87_binary(const long double* top, int32_t) {
  return F(top[1], top[0]);
}

template <typename T, long double (*F)(long double)>
T rounded(const T* x) {
  return static_cast<T>(F(*x));
}

template <typename T, long double (*F)(long double, long double)>
T rounded(const T* a, const T* b) {
  return static_cast<T>(F(*a, *b));
}

template <typename T>
T square_root(const T* x) {
  return std::sqrt(*x);
}

}  // namespace

#define OMBRA_X87_UNARY(body, core) \
  extern "C" long double body(const long double* top, int32_t n) { return x87_unary<in::core>(top, n); }
#define OMBRA_X87_BINARY(body, core) \
  extern "C" long double body(const long double* top, int32_t n) { return x87_binary<in::core>(top, n); }

OMBRA_X87_UNARY(ombra_exp_x, exp_core)
OMBRA_X87_UNARY(ombra_ln_x, ln_core)
OMBRA_X87_UNARY(ombra_log10_x, log10_core)
OMBRA_X87_UNARY(ombra_log2_x, log2_core)
OMBRA_X87_UNARY(ombra_sin_x, sin_core)
OMBRA_X87_UNARY(ombra_cos_x, cos_core)
OMBRA_X87_UNARY(ombra_tan_x, tan_core)
OMBRA_X87_UNARY(ombra_asin_x, asin_core)
OMBRA_X87_UNARY(ombra_acos_x, acos_core)
OMBRA_X87_UNARY(ombra_atan_x, atan_core)
OMBRA_X87_BINARY(ombra_atan2_x, atan2_core)
OMBRA_X87_UNARY(ombra_sinh_x, sinh_core)
OMBRA_X87_UNARY(ombra_cosh_x, cosh_core)
OMBRA_X87_UNARY(ombra_tanh_x, tanh_core)

// CABS#X: the real part on top, the imaginary part below it.
extern "C" long double ombra_cabs_x(const long double* top, int32_t) { return in::cabs_core(top[0], top[1]); }

#define OMBRA_ROUNDED1(entry, type, core) \
  RT_API type entry(const type* x) { return rounded<type, in::core>(x); }
#define OMBRA_ROUNDED2(entry, type, core) \
  RT_API type entry(const type* a, const type* b) { return rounded<type, in::core>(a, b); }

extern "C" {

RT_API float SQRT_h(const float* x) { return square_root(x); }
RT_API double DSQRT_h(const double* x) { return square_root(x); }

OMBRA_ROUNDED1(EXP_h, float, exp_core)
OMBRA_ROUNDED1(DEXP_h, double, exp_core)
OMBRA_ROUNDED1(ALOG_h, float, ln_core)
OMBRA_ROUNDED1(DLOG_h, double, ln_core)
OMBRA_ROUNDED1(ALOG1_h, float, log10_core)
OMBRA_ROUNDED1(ALOG2_h, float, log2_core)
OMBRA_ROUNDED1(DLOG2_h, double, log2_core)
OMBRA_ROUNDED1(SIN_h, float, sin_core)
OMBRA_ROUNDED1(DSIN_h, double, sin_core)
OMBRA_ROUNDED1(COS_h, float, cos_core)
OMBRA_ROUNDED1(DCOS_h, double, cos_core)
OMBRA_ROUNDED1(TAN_h, float, tan_core)
OMBRA_ROUNDED1(DTAN_h, double, tan_core)
OMBRA_ROUNDED1(ASIN_h, float, asin_core)
OMBRA_ROUNDED1(DASIN_h, double, asin_core)
OMBRA_ROUNDED1(ACOS_h, float, acos_core)
OMBRA_ROUNDED1(DACOS_h, double, acos_core)
OMBRA_ROUNDED1(ATAN_h, float, atan_core)
OMBRA_ROUNDED1(DATAN_h, double, atan_core)
OMBRA_ROUNDED2(ATAN2_h, float, atan2_core)
OMBRA_ROUNDED2(DATN2_h, double, atan2_core)
OMBRA_ROUNDED1(SINH_h, float, sinh_core)
OMBRA_ROUNDED1(DSINH_h, double, sinh_core)
OMBRA_ROUNDED1(COSH_h, float, cosh_core)
OMBRA_ROUNDED1(DCOSH_h, double, cosh_core)
OMBRA_ROUNDED1(TANH_h, float, tanh_core)
OMBRA_ROUNDED1(DTANH_h, double, tanh_core)

// CABS#(Z), CDABS#(Z): Z by reference, the real part first.
RT_API float CABS_h(const float* z) { return rounded<float, in::cabs_core>(z, z + 1); }
RT_API double CDABS_h(const double* z) { return rounded<double, in::cabs_core>(z, z + 1); }

}  // extern "C"
