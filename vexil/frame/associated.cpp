// ASSOCIATED (POINTER, TARGET) for scalar and array pointers, CHARACTER
// included.  A pointer address of 0 is tested first: a disassociated pointer
// is associated with nothing, whatever its length or extents still say.
#include "vexil/checks.h"
#include "vexil/frame/fatal.h"

#include <algorithm>
#include <cstdint>

namespace vexil {

namespace {

// The dimensions a comparison reads: none past the seventh.
int compared_rank(int32_t rank) { return std::clamp<int32_t>(rank, 0, MAX_RANK); }

int32_t length_of(int32_t len) { return len < 0 ? 0 : len; }

// Same extents in every dimension, and the same multipliers where they
// matter; a zero extent (or ZERO_SIZE) makes any two such arrays
// associated, otherwise the addresses decide.
int32_t same_section(int32_t rank, const void* pa, const dim_desc* pd, const void* ta, const dim_desc* td,
                     bool compare_multipliers, bool zero_size) {
  for (int k = 0; k < compared_rank(rank); ++k) {
    if (pd[k].extent != td[k].extent) return 0;
    if (compare_multipliers && pd[k].extent > 1 && pd[k].multiplier != td[k].multiplier) return 0;
    if (pd[k].extent == 0) zero_size = true;
  }
  return zero_size || pa == ta;
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t assoc_ss(const void* pointer, const void* target) {
  const void* uninitialised = reinterpret_cast<const void*>(intptr_t{-1});
  if (pointer == uninitialised || target == uninitialised)
    fatal("Uninitialised pointer used as argument to ASSOCIATED function");
  return pointer != nullptr && pointer == target;
}

RT_API int32_t assoc_ch_ss(const char* pointer, const char* target, int32_t pointer_len, int32_t target_len) {
  if (pointer == nullptr) return 0;
  if (length_of(pointer_len) != length_of(target_len)) return 0;
  return length_of(pointer_len) == 0 || pointer == target;
}

RT_API int32_t assoc_aa(int32_t rank, const ptr_desc* pointer, int32_t, const ptr_desc* target) {
  if (!pointer || !target || !pointer->address) return 0;
  return same_section(rank, pointer->address, pointer->dim, target->address, target->dim, true, false);
}

RT_API int32_t assoc_ch_aa(int32_t rank, const cptr_desc* pointer, int32_t, const cptr_desc* target) {
  if (!pointer || !target || !pointer->address) return 0;
  const int32_t len = length_of(pointer->char_len);
  if (len != length_of(target->char_len)) return 0;
  return same_section(rank, pointer->address, pointer->dim, target->address, target->dim, len > 0, len == 0);
}

}  // extern "C"
