// The modulus of a default COMPLEX value by the scaled formula, as ABS and the
// complex LOG both take it: a = |re|, b = |im|; a zero part gives the other;
// otherwise l * sqrt(1 + t*t) with l the larger (b when they are equal) and
// t = s / l rounded to REAL.  An infinite part gives +Infinity (the formula
// alone would make (Inf, Inf) a NaN).  The value is not rounded to REAL.
#pragma once

#include <cmath>
#include <limits>

#include "vexil/intrinsic/real_sqrt.h"

namespace vexil {

inline double complex_modulus(float re, float im) {
  float a = std::fabs(re);
  float b = std::fabs(im);
  if (a == 0) return b;
  if (b == 0) return a;
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<double>::infinity();
  float large = a > b ? a : b;
  float small = a > b ? b : a;
  float t = small / large;
  return large * checked_sqrt(1.0 + double(t) * t);
}

}  // namespace vexil
