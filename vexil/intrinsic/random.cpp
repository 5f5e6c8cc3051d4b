// The Lehmer minimal-standard generator (multiplier 16807, modulus
// 2147483647) by Schrage's method, and RANDOM_SEED.
#include "vexil/intrinsic/random.h"

#include <cmath>
#include <cstdint>

#include "host/clock.h"
#include "vexil/frame.h"
#include "vexil/random_clock.h"

namespace vexil {
namespace {

constexpr int32_t kModulus = 2147483647;

struct Generator {
  int32_t seed = 0;
  int32_t seeded = 0;  // 0 until seeded; counts the automatic seedings
};
Generator generator;

int32_t next_seed(int32_t seed) {
  // A multiple of the modulus is a fixed point of the recurrence (every later
  // number would be 1.0); it goes on as a seed of 1.
  if (seed % kModulus == 0) seed = 1;
  int32_t hi = seed / 127773, lo = seed % 127773;
  int32_t t = 16807 * lo - 2836 * hi;
  return t > 0 ? t : t + kModulus;
}

int32_t* first_element(const ptr_desc* array) { return static_cast<int32_t*>(array->address); }

}  // namespace

float random_real() {
  float value = static_cast<float>(random90());
  return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

}  // namespace vexil

using vexil::generator;

extern "C" void init_random() {
  uint32_t now = static_cast<uint32_t>(host::current_time()) + static_cast<uint32_t>(generator.seeded);
  generator.seed = static_cast<int32_t>((now * 16807u + 1u) & 0x7fffffffu);
  ++generator.seeded;
}

extern "C" double random90() {
  if (generator.seeded == 0) init_random();
  generator.seed = vexil::next_seed(generator.seed);
  return generator.seed / 2147483647.0;
}

extern "C" void random_seed_size(int32_t* size) { *size = 1; }

extern "C" void put_random_seed(const ptr_desc* put) {
  if (put->dim[0].extent < 1) crash("PUT argument to RANDOM_SEED is too small");
  generator.seed = *vexil::first_element(put);
  generator.seeded = 1;
}

extern "C" void get_random_seed(const ptr_desc* get) {
  if (generator.seeded == 0) init_random();
  if (get->dim[0].extent < 1) crash("GET argument to RANDOM_SEED is too small");
  *vexil::first_element(get) = generator.seed;
}
