// Accuracy of the Fortran 77 REAL*4 and REAL*8 elementary functions: the
// largest error in ulps of the stored result over COUNT random arguments
// per range (default 10^6), against a quadruple-precision reference.
//
//   bench_f77_accuracy [COUNT]
#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

extern "C" {
#include "ombra/intrinsics.h"
}

namespace {

using Quad = __float128;

// Each row of a table pairs a REAL*4 and a REAL*8 routine with a libquadmath reference and an
// argument interval. main draws arguments with sample, calls both routines, and keeps the largest
// ulp_error per precision. ATAN2 and the complex absolute value take two numbers, so they have
// loops of their own after the table.
struct Function {
  const char* name;
  float (*single)(const float*);
  double (*dbl)(const double*);
  Quad (*reference)(Quad);
  double lo, hi;
  bool log_sampling;
};

Quad q_log2(Quad x) { return log2q(x); }

// A null routine leaves its column at 0.000, as for the wide EXP range, which REAL*4 cannot
// represent.
const Function kFunctions[] = {
    {"exp", EXP_h, DEXP_h, expq, -80, 80, false},
    {"exp wide", nullptr, DEXP_h, expq, -700, 709, false},
    {"log", ALOG_h, DLOG_h, logq, 1e-30, 1e30, true},
    {"log near 1", ALOG_h, DLOG_h, logq, 0.5, 2, false},
    {"log10", ALOG1_h, nullptr, log10q, 1e-30, 1e30, true},
    {"log2", ALOG2_h, DLOG2_h, q_log2, 1e-30, 1e30, true},
    {"sin", SIN_h, DSIN_h, sinq, -10, 10, false},
    {"sin huge", SIN_h, DSIN_h, sinq, 1, 1e300, true},
    {"cos", COS_h, DCOS_h, cosq, -10, 10, false},
    {"cos huge", COS_h, DCOS_h, cosq, 1, 1e300, true},
    {"tan", TAN_h, DTAN_h, tanq, -10, 10, false},
    {"asin", ASIN_h, DASIN_h, asinq, -1, 1, false},
    {"acos", ACOS_h, DACOS_h, acosq, -1, 1, false},
    {"atan", ATAN_h, DATAN_h, atanq, -100, 100, false},
    {"sinh", SINH_h, DSINH_h, sinhq, -20, 20, false},
    {"cosh", COSH_h, DCOSH_h, coshq, -20, 20, false},
    {"tanh", TANH_h, DTANH_h, tanhq, -5, 5, false},
    {"sqrt", SQRT_h, DSQRT_h, sqrtq, 1e-30, 1e30, true},
};

template <typename T>
double ulp_error(T got, Quad want) {
  const T rounded = static_cast<T>(want);
  // The unit is the gap from the rounded reference to the next larger T: 2^-52 for a double 1.0.
  T step = std::nextafter(std::fabs(rounded), static_cast<T>(INFINITY)) - std::fabs(rounded);
  // Beyond the largest T the gap is not finite, so the smallest subnormal stands in as divisor.
  if (step == 0 || !std::isfinite(step)) step = std::numeric_limits<T>::denorm_min();
  return static_cast<double>(fabsq(static_cast<Quad>(got) - want) / step);
}

double sample(std::mt19937_64& rng, double lo, double hi, bool log_sampling) {
  std::uniform_real_distribution<double> u(0, 1);
  if (!log_sampling) return lo + (hi - lo) * u(rng);
  const double x = std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * u(rng));
  // Only rows with lo >= 1, the huge trigonometric ones, get negative values; logarithms and SQRT
  // start at 1e-30 and stay positive.
  return (rng() & 1) && lo >= 1 ? -x : x;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  // One generator with a fixed seed serves every row, so a run repeats exactly, but adding a row
  // or changing COUNT shifts later arguments.
  std::mt19937_64 rng(12345);
  std::printf("%-12s %14s %14s\n", "function", "REAL*4 ulps", "REAL*8 ulps");
  for (const Function& f : kFunctions) {
    double worst4 = 0, worst8 = 0;
    for (long i = 0; i < count; ++i) {
      const double x = sample(rng, f.lo, f.hi, f.log_sampling);
      const float xf = static_cast<float>(x);
      // Arguments too large for REAL*4 become infinite and are skipped; in the rows up to 1e300
      // only about one in eight remains.
      if (f.single && std::isfinite(xf)) worst4 = std::fmax(worst4, ulp_error(f.single(&xf), f.reference(xf)));
      if (f.dbl) worst8 = std::fmax(worst8, ulp_error(f.dbl(&x), f.reference(x)));
    }
    std::printf("%-12s %14.3f %14.3f\n", f.name, worst4, worst8);
  }
  double worst4 = 0, worst8 = 0;
  for (long i = 0; i < count; ++i) {
    const double y = sample(rng, -100, 100, false), x = sample(rng, -100, 100, false);
    const float yf = static_cast<float>(y), xf = static_cast<float>(x);
    worst4 = std::fmax(worst4, ulp_error(ATAN2_h(&yf, &xf), atan2q(yf, xf)));
    worst8 = std::fmax(worst8, ulp_error(DATN2_h(&y, &x), atan2q(y, x)));
  }
  std::printf("%-12s %14.3f %14.3f\n", "atan2", worst4, worst8);
  worst8 = 0;
  for (long i = 0; i < count; ++i) {
    // The real and imaginary parts lie next to each other, as in a COMPLEX*16 value.
    const double z[2] = {sample(rng, -1e10, 1e10, false), sample(rng, -1e10, 1e10, false)};
    worst8 = std::fmax(worst8, ulp_error(CDABS_h(z), hypotq(z[0], z[1])));
  }
  std::printf("%-12s %14s %14.3f\n", "cabs", "", worst8);
  return 0;
}
