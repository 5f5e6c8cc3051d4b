// DATE_AND_TIME for a given instant (seconds since 1970, -1 when the host
// has no time): the work of date_and_time after it has read the clock.
#pragma once

#include <cstdint>

#include "vexil/descriptors.h"

namespace vexil {

void date_and_time_at(int64_t now, char* date, char* time, char* zone, const ptr_desc* values);

}  // namespace vexil
