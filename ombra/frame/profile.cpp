// Statement profiling: a table of 32-bit counts, counter K at index K - 1.
// PROFILE# (profile_thunk.S) counts in line while K is inside the table;
// the first call and growth come here behind a save of the whole state.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ombra/frame.h"

extern "C" {
// The two words the entry reads: the table and its capacity in counters.
int32_t* ombra_profile_counts = nullptr;
uint32_t ombra_profile_capacity = 0;
}

namespace {

constexpr uint64_t kStep = 1024;
// A table beyond this many bytes could not be addressed: the count is skipped.
constexpr uint64_t kMaxBytes = uint64_t{1} << 30;

bool grow_to(uint64_t k) {
  const uint64_t capacity = (k + kStep - 1) / kStep * kStep;
  if (capacity * sizeof(int32_t) > kMaxBytes) return false;
  auto* grown = static_cast<int32_t*>(std::realloc(ombra_profile_counts, capacity * sizeof(int32_t)));
  if (!grown) return false;
  std::memset(grown + ombra_profile_capacity, 0, (capacity - ombra_profile_capacity) * sizeof(int32_t));
  ombra_profile_counts = grown;
  ombra_profile_capacity = static_cast<uint32_t>(capacity);
  return true;
}

}  // namespace

// The slow path of PROFILE#: K below 1 is ignored; a negative count stays.
extern "C" void ombra_profile_slow(int32_t k) {
  if (!ombra_profile_counts) {
    PREEXIT_INIT_h();
    if (!grow_to(kStep)) return;
  }
  if (k < 1) return;
  if (static_cast<uint32_t>(k) > ombra_profile_capacity && !grow_to(static_cast<uint64_t>(k))) return;
  int32_t& count = ombra_profile_counts[k - 1];
  if (count >= 0) count = static_cast<int32_t>(static_cast<uint32_t>(count) + 1u);
}
