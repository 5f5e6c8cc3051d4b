// Square roots inside the intrinsics: an argument below zero or unordered is
// not evaluated; it is answered as the host's recovery service answers it, a
// quiet NaN, without a trap.
#pragma once

#include <cmath>
#include <limits>

namespace vexil {

template <class T>
T checked_sqrt(T x) {
  if (!(x >= 0)) return std::isnan(x) ? x + x : std::numeric_limits<T>::quiet_NaN();
  return std::sqrt(x);
}

}  // namespace vexil
