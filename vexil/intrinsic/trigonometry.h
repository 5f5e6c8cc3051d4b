// Sine, cosine and tangent of every finite argument, at working precision.
// The processor's instructions evaluate the reduced argument; the reduction
// to [-pi/4, pi/4] is done here, exactly enough that no digits are lost near
// multiples of pi (the processor's own reduction uses a 66-bit pi and leaves
// arguments of 2^63 and above unchanged).  Infinity and NaN give a NaN.
#pragma once

namespace vexil {

long double sine(long double x);
long double cosine(long double x);
long double tangent(long double x);

}  // namespace vexil
