// The processor's floating-point instructions that the mathematical
// intrinsics are built on, at working (extended) precision.
#pragma once

#include <cmath>

#include "host/math_services.h"

namespace vexil::x87 {

// FSIN, FCOS and FPTAN are exact only for arguments the processor need not
// reduce; callers pass |r| <= pi/4 (trigonometry.h reduces the rest).
inline long double fsin(long double r) {
  asm("fsin" : "+t"(r));
  return r;
}
inline long double fcos(long double r) {
  asm("fcos" : "+t"(r));
  return r;
}
// FPTAN pushes the tangent and then 1; the 1 is popped here.
inline long double fptan(long double r) {
  asm("fptan\n\tfstp %%st(0)" : "+t"(r));
  return r;
}
// FPATAN of (x, 1): the arctangent of x, for every x.
inline long double fpatan(long double x) {
  long double r;
  asm("fld1\n\tfpatan" : "=t"(r) : "0"(x));
  return r;
}
inline long double fsqrt(long double x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

// SQRT as the intrinsics see it: an operand below zero or unordered goes to
// the host's recovery service instead of being evaluated; -0.0 stays -0.0.
inline long double checked_sqrt(long double x) {
  return std::isgreaterequal(x, 0.0L) ? fsqrt(x) : host::sqrt_recovery(x);
}
inline double checked_sqrt(double x) {
  return std::isgreaterequal(x, 0.0) ? std::sqrt(x)
                                     : static_cast<double>(host::sqrt_recovery(x));
}

}  // namespace vexil::x87
