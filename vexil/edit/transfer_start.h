// The editing start routines called by the statement routines once the unit
// or internal file is set up.
#pragma once

#include <cstdint>

#include "rt_api.h"

namespace vexil {
enum Direction : int32_t { kOutput = 0, kInput = 1 };
}

extern "C" {
// Starts the walk of FORMAT (LENGTH characters; -1: up to its first NUL) for
// DIRECTION; 0 or the statement's iostat.
RT_API int32_t establish_format(const char* format, int32_t length, int32_t direction);
// Start list-directed output or input; 0 or the statement's iostat.
RT_API int32_t init_loutput(void);
RT_API int32_t init_linput(void);
}
