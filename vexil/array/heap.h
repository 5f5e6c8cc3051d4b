// The host heap as the array storage sees it: byte counts are 64-bit, and a
// count that is negative or does not fit the address space is exhaustion.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "vexil/descriptors.h"

namespace vexil {

// Counts at or above this never fit a 32-bit address space.
constexpr int64_t kHeapLimit = INT32_MAX;

// BYTES bytes from the heap, or null when exhausted or BYTES is negative or
// does not fit the address space.  A request of 0 still yields a distinct,
// freeable block.
inline void* heap_block(int64_t bytes) {
  if (bytes < 0 || static_cast<uint64_t>(bytes) > SIZE_MAX / 2) return nullptr;
  return std::malloc(bytes == 0 ? 1 : static_cast<size_t>(bytes));
}

namespace detail {

// One pass over the extents: a negative one refuses the count, a zero one
// makes it 0 whatever the others are, and a product that overflows 32 bits
// (kHeapLimit) is too large.
template <typename ExtentAt>
inline int64_t bytes_of(int64_t element_size, int32_t count, ExtentAt extent_at) {
  static_assert(kHeapLimit == INT32_MAX);
  if (element_size < 0 || element_size > INT32_MAX) return -1;
  int32_t bytes = static_cast<int32_t>(element_size);
  bool empty = false, too_large = false;
  for (int32_t k = 0; k < count; ++k) {
    int32_t extent = extent_at(k);
    if (extent < 0) return -1;
    empty |= extent == 0;
    too_large |= __builtin_mul_overflow(bytes, extent, &bytes);
  }
  if (empty) return 0;
  return too_large || bytes == INT32_MAX ? -1 : bytes;
}

}  // namespace detail

// ELEMENT_SIZE times the product of the COUNT extents, or -1 when an extent
// or the size is negative or the product reaches kHeapLimit.  A zero extent
// makes the count 0 whatever the others are.
inline int64_t array_bytes(int64_t element_size, const int32_t* extent, int32_t count) {
  return detail::bytes_of(element_size, count, [extent](int32_t k) { return extent[k]; });
}
// The same over the extents of the first COUNT dimension slots.
inline int64_t array_bytes(int64_t element_size, const dim_desc* dim, int32_t count) {
  return detail::bytes_of(element_size, count, [dim](int32_t k) { return dim[k].extent; });
}

}  // namespace vexil
