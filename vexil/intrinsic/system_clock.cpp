#include "host/clock.h"
#include "vexil/random_clock.h"

// COUNT is real milliseconds since local midnight, so it wraps there.
extern "C" void system_clock(int32_t* count, int32_t* count_rate, int32_t* count_max) {
  if (count) *count = host::milliseconds_after_midnight();
  if (count_rate) *count_rate = 1000;
  if (count_max) *count_max = 86399999;
}
