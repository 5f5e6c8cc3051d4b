// The type suffixes of the numeric entry points, for instantiation lists.
#pragma once

#include <cstdint>

// X(suffix, C type)
#define VEXIL_INTEGER_KINDS(X) X(i1, int8_t) X(i2, int16_t) X(i, int32_t)
#define VEXIL_REAL_KINDS(X) X(r, float) X(d, double)
