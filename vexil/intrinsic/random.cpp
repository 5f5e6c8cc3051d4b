// The Lehmer minimal-standard generator (multiplier 16807, modulus
// 2147483647) by Schrage's method, and RANDOM_SEED.
#include "vexil/intrinsic/random.h"

#include <cmath>

#include "host/clock.h"
#include "vexil/frame.h"
#include "vexil/random_clock.h"

namespace vexil {
namespace {

constexpr int32_t kModulus = 2147483647;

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

Generator& generator() {
  static Generator state;
  return state;
}

float random_real() {
  float value = static_cast<float>(random90());
  return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

}  // namespace vexil


extern "C" void init_random() {
  auto& g = vexil::generator();
  uint32_t now = static_cast<uint32_t>(host::current_time()) + static_cast<uint32_t>(g.seeded);
  g.seed = static_cast<int32_t>((now * 16807u + 1u) & 0x7fffffffu);
  ++g.seeded;
}

extern "C" double random90() {
  auto& g = vexil::generator();
  if (g.seeded == 0) init_random();
  g.seed = vexil::next_seed(g.seed);
  return g.seed / 2147483647.0;
}

extern "C" void random_seed_size(int32_t* size) { *size = 1; }

extern "C" void put_random_seed(const ptr_desc* put) {
  if (put->dim[0].extent < 1) crash("PUT argument to RANDOM_SEED is too small");
  auto& g = vexil::generator();
  g.seed = *vexil::first_element(put);
  g.seeded = 1;
}

extern "C" void get_random_seed(const ptr_desc* get) {
  auto& g = vexil::generator();
  if (g.seeded == 0) init_random();
  if (get->dim[0].extent < 1) crash("GET argument to RANDOM_SEED is too small");
  *vexil::first_element(get) = g.seed;
}
