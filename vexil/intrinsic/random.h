// The generator behind RANDOM_NUMBER and RANDOM_SEED.
#pragma once

#include <cstdint>

namespace vexil {

// The process-wide generator state.
struct Generator {
  int32_t seed = 0;
  int32_t seeded = 0;  // 0 until seeded; counts the automatic seedings
};
Generator& generator();

// The largest REAL below 1.0 where the double next number rounds to 1.0 in
// REAL (seeds 2147483583 to 2147483646): the form every REAL random number
// the run time stores must take.
float random_real();

}  // namespace vexil
