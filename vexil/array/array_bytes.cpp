// Byte counts of arrays, formed in 64 bits.
#include "vexil/array/heap.h"

namespace vexil {

namespace {

// One pass over the extents: a negative one refuses the count, a zero one
// makes it 0 whatever the others are, and a product that overflows 32 bits
// (kHeapLimit) is too large.
template <typename ExtentAt>
int64_t bytes_of(int64_t element_size, int32_t count, ExtentAt extent_at) {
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

}  // namespace

int64_t array_bytes(int64_t element_size, const int32_t* extent, int32_t count) {
  return bytes_of(element_size, count, [extent](int32_t k) { return extent[k]; });
}

int64_t array_bytes(int64_t element_size, const dim_desc* dim, int32_t count) {
  return bytes_of(element_size, count, [dim](int32_t k) { return dim[k].extent; });
}

}  // namespace vexil
