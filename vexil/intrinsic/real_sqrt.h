// Square roots inside the intrinsics: an argument below zero or unordered is
// not evaluated; it is answered as the host's recovery service answers it, a
// quiet NaN, without a trap.
#pragma once

#include <cmath>

#include "host/math_services.h"

namespace vexil {

template <class T>
T checked_sqrt(T x) {
  if (!(x >= 0)) return static_cast<T>(host::sqrt_recovery(x));
  return std::sqrt(x);
}

}  // namespace vexil
