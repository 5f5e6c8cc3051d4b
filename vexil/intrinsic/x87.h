// The processor's floating-point instructions that the mathematical
// intrinsics are built on, at working (extended) precision.
#pragma once

#include <cmath>
#include <cstdint>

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
// FRNDINT: to a whole number in the current rounding mode (nearest, unless a
// caller changed it; any whole number serves the reduction).
inline long double frndint(long double x) {
  asm("frndint" : "+t"(x));
  return x;
}
// The low 32 bits of a whole number below 2^31 in magnitude (FISTP, no change
// of the control word).
inline int32_t to_int32(long double whole) {
  int32_t v;
  asm("fistpl %0" : "=m"(v) : "t"(whole) : "st");
  return v;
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
