// The host heap as the array storage sees it: byte counts are 64-bit, and a
// count that is negative or does not fit the address space is exhaustion.
#pragma once

#include <cstdint>

#include "vexil/descriptors.h"

namespace vexil {

// Counts at or above this never fit a 32-bit address space.
constexpr int64_t kHeapLimit = INT32_MAX;

// BYTES bytes from the heap, or null when exhausted or BYTES is out of range.
// A request of 0 still yields a distinct, freeable block.
void* heap_block(int64_t bytes);

// ELEMENT_SIZE times the product of the COUNT extents, or -1 when an extent
// or the size is negative or the product reaches kHeapLimit.  A zero extent
// makes the count 0 whatever the others are.
int64_t array_bytes(int64_t element_size, const int32_t* extent, int32_t count);
// The same over the extents of the first COUNT dimension slots.
int64_t array_bytes(int64_t element_size, const dim_desc* dim, int32_t count);

}  // namespace vexil
