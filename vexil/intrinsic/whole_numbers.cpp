// AINT, ANINT, NINT and FLOOR on the x87 unit: one rounding step each, under
// round-down, with the caller's control word restored afterwards.  ANINT and
// NINT form x + 0.5 at extended precision, so no value below one half rounds
// up.
#include "vexil/intrinsic/type_lists.h"
#include "vexil/intrinsic/x87_rounding.h"
#include "vexil/numeric.h"

namespace {

namespace x87 = vexil::x87;

// Toward zero: round down x > 0; otherwise negate, round down, negate.
template <class T>
long double toward_zero(T x) {
  return x > 0 ? x87::floor(x) : -x87::floor(-static_cast<long double>(x));
}

// Halves away from zero: round down x + 0.5, or -(round down 0.5 - x).
template <class T>
long double nearest_whole(T x) {
  return x >= 0 ? x87::floor_of_sum(x, 0.5) : -x87::floor_of_sum(-static_cast<long double>(x), 0.5);
}

}  // namespace

extern "C" {

#define WHOLE_NUMBERS(suffix, T)                                                             \
  RT_API T aint_##suffix(const T* x) { return static_cast<T>(toward_zero(*x)); }            \
  RT_API T anint_##suffix(const T* x) { return static_cast<T>(nearest_whole(*x)); }         \
  RT_API int32_t nint_##suffix##_i(const T* x) { return x87::whole_to_int(nearest_whole(*x)); } \
  RT_API int32_t floor_##suffix(const T* x) { return x87::floor_to_int(*x); }
VEXIL_REAL_KINDS(WHOLE_NUMBERS)

}  // extern "C"
