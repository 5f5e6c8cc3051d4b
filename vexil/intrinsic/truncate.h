// REAL to INTEGER toward zero without touching the x87 control word; a value
// out of the 32-bit range gives -2147483648.
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace vexil {

inline int32_t truncate_to_int(double x) { return _mm_cvttsd_si32(_mm_set_sd(x)); }

}  // namespace vexil
