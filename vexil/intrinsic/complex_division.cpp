// Division by a COMPLEX value (Smith's scaled formula).  With every operand
// single precision, r and f are rounded to REAL before use; with a double
// operand everything is double and the result is double COMPLEX.  A (0, 0)
// divisor is not checked: the result is NaN.
#include "vexil/intrinsic/complex_arith.h"
#include "vexil/power.h"

namespace {

template <class Result, class T>
Result* store(Result* result, vexil::Complex<T> z) {
  result->re = z.re;
  result->im = z.im;
  return result;
}

}  // namespace

extern "C" {

// name, result, precision of the parts, dividend part type, divisor part type
#define COMPLEX_DIVISIONS(X)                        \
  X(cdivc, f90_complex, float, float, float)        \
  X(cdivdc, f90_dcomplex, double, float, double)    \
  X(dcdivc, f90_dcomplex, double, double, float)    \
  X(dcdivdc, f90_dcomplex, double, double, double)

#define COMPLEX_DIVISION(name, Result, T, A, C)                                    \
  RT_API Result* name(Result* result, A a_re, A a_im, C c, C d) {                 \
    return store(result, vexil::divide<T>(a_re, a_im, c, d));                   \
  }
COMPLEX_DIVISIONS(COMPLEX_DIVISION)

#define REAL_BY_COMPLEX_DIVISIONS(X)           \
  X(rdivc, f90_complex, float, float, float)   \
  X(dpdivc, f90_dcomplex, double, double, float) \
  X(dpdivdc, f90_dcomplex, double, double, double)

#define REAL_BY_COMPLEX_DIVISION(name, Result, T, A, C)                  \
  RT_API Result* name(Result* result, A a, C c, C d) {                   \
    return store(result, vexil::divide_real<T>(a, c, d));             \
  }
REAL_BY_COMPLEX_DIVISIONS(REAL_BY_COMPLEX_DIVISION)

}  // extern "C"
