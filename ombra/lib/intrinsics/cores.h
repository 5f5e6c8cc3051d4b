// The mathematical cores of the Fortran 77 intrinsics: extended-precision
// values in and out, domain errors reported through FAIL#.  A core whose
// report returns (debugger) gives a NaN.  Called by the x87 entries (#X),
// the by-reference wrappers, the complex functions and the powers.
#pragma once

#include <cstdint>

namespace ombra::intrinsics {

// Error numbers of the run-time table these routines report.
enum Failure : int {
  kRealOverflow = 1,
  kIntegerOverflow = 2,
  kZeroIncrement = 7,
  kHyperbolicRange = 20,
  kZeroPower = 21,
  kExpRange = 25,
  kArcRange = 26,
  kInvalidNumber = 27,
  kModZero = 32,
  kAtan2Zeros = 33,
  kLogDomain = 34,
  kNegativeBase = 36,
  kLoopNeverRuns = 167,
};

// FAIL# with N; the NaN the caller gives back when the report returns.
long double failed(int n);

long double exp_core(long double x);
long double ln_core(long double x);
long double log10_core(long double x);
long double log2_core(long double x);
long double sin_core(long double x);
long double cos_core(long double x);
long double tan_core(long double x);
long double asin_core(long double x);
long double acos_core(long double x);
long double atan_core(long double x);
long double atan2_core(long double y, long double x);
long double sinh_core(long double x);
long double cosh_core(long double x);
long double tanh_core(long double x);
long double cabs_core(long double re, long double im);

// Real ** integer and real ** real in extended precision.
long double real_int_power(long double base, int32_t n);
long double real_real_power(long double base, long double e);

}  // namespace ombra::intrinsics
