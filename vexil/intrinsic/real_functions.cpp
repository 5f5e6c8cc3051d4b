// The REAL and DOUBLE PRECISION mathematical intrinsics.  Each family is one
// template; the lists below instantiate its _r and _d entry points.
#include <cmath>

#include "vexil/intrinsic/trigonometry.h"
#include "vexil/intrinsic/x87.h"
#include "vexil/mathematics.h"

namespace vexil {
namespace {

// Evaluated by the processor, at working precision.
using ProcessorFn = long double (*)(long double);
template <ProcessorFn F, class T>
long double processor(const T* x) {
  return F(*x);
}

// Evaluated by the C library in double; a REAL argument is widened first.
using LibraryFn = double (*)(double);
template <LibraryFn F, class T>
double library(const T* x) {
  return F(static_cast<double>(*x));
}

template <class T>
double library_atan2(const T* y, const T* x) {
  return std::atan2(static_cast<double>(*y), static_cast<double>(*x));
}

}  // namespace
}  // namespace vexil

#define VEXIL_REAL_KINDS(X, name, fn) X(name, fn, r, float) X(name, fn, d, double)

#define VEXIL_PROCESSOR_ENTRY(name, fn, sfx, T) \
  extern "C" long double name##_##sfx(const T* x) { return vexil::processor<fn, T>(x); }
#define VEXIL_LIBRARY_ENTRY(name, fn, sfx, T) \
  extern "C" double name##_##sfx(const T* x) { return vexil::library<fn, T>(x); }
#define VEXIL_ATAN2_ENTRY(name, fn, sfx, T) \
  extern "C" double name##_##sfx(const T* y, const T* x) { return fn<T>(y, x); }

VEXIL_REAL_KINDS(VEXIL_PROCESSOR_ENTRY, sqrt, vexil::x87::checked_sqrt)
VEXIL_REAL_KINDS(VEXIL_PROCESSOR_ENTRY, sin, vexil::sine)
VEXIL_REAL_KINDS(VEXIL_PROCESSOR_ENTRY, cos, vexil::cosine)
VEXIL_REAL_KINDS(VEXIL_PROCESSOR_ENTRY, tan, vexil::tangent)
VEXIL_REAL_KINDS(VEXIL_PROCESSOR_ENTRY, atan, vexil::x87::fpatan)

VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, exp, std::exp)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, log, std::log)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, log10, std::log10)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, asin, std::asin)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, acos, std::acos)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, sinh, std::sinh)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, cosh, std::cosh)
VEXIL_REAL_KINDS(VEXIL_LIBRARY_ENTRY, tanh, std::tanh)
VEXIL_REAL_KINDS(VEXIL_ATAN2_ENTRY, atan2, vexil::library_atan2)
