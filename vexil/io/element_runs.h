// The elements of an array item, as runs of contiguous bytes in array
// element order (first subscript fastest): what unformatted transfers copy.
#pragma once

#include <cstdint>

#include "vexil/array/array_walk.h"
#include "vexil/descriptors.h"

namespace vexil {

struct ElementRuns {
  ElementRuns(char* first, const dim_desc* dim, int32_t rank) : elements(first, dim, rank) {}

  arr::Cursor elements;              // the elements, in order
  int64_t run_elements = 0;          // elements of one contiguous run
  int64_t run_bytes = 0;             // bytes of one contiguous run
  int64_t total = 0;                 // bytes of the whole item; -1 if unusable
};

// The first element of the RANK dimensions at ADDRESS + OFFSET.  Address
// arithmetic wraps in the address space, as the compiled code's does.
inline char* first_element(const void* address, int32_t offset, const dim_desc* dim, int32_t rank) {
  uintptr_t first = reinterpret_cast<uintptr_t>(address) + static_cast<uintptr_t>(offset);
  for (int32_t d = 0; d < rank; ++d)
    first += static_cast<uintptr_t>(dim[d].lower_bound) * static_cast<uintptr_t>(dim[d].multiplier);
  return reinterpret_cast<char*>(first);
}

// Describes the RANK dimensions of an array at ADDRESS + OFFSET with
// ELEMENT_SIZE bytes per element.  total is -1 for a rank outside 0 to 7,
// a negative extent or element size, or a total above INT32_MAX bytes.
ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size);

// The common item, a vector whose elements lie back to back (or a single
// element), without building the cursor: true when the item is one run,
// with *FIRST and *BYTES as element_runs gives them (a nonempty run of at
// most INT32_MAX bytes); false for any other item, which takes element_runs.
inline bool single_run(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                       int64_t element_size, char** first, int32_t* bytes) {
  if (rank != 1 || element_size <= 0 || element_size > INT32_MAX) return false;
  const auto size = static_cast<int32_t>(element_size);
  const int32_t extent = dim[0].extent;
  // Elements back to back, or one element whatever its multiplier.
  if (extent <= 0 || (dim[0].multiplier != size && extent != 1)) return false;
  if (__builtin_mul_overflow(size, extent, bytes)) return false;
  *first = first_element(address, offset, dim, 1);
  return true;
}

// COUNT bytes at ADDRESS as one run (total -1 for a negative COUNT).
ElementRuns byte_run(const void* address, int32_t count);

// Calls FN(address, bytes) for each run, in order, while it returns 0; the
// first nonzero result, or 0.
template <class Fn>
int32_t for_each_run(const ElementRuns& runs, Fn fn) {
  if (runs.total <= 0) return 0;
  if (runs.run_bytes == runs.total) return fn(runs.elements.here(), runs.total);  // one run
  for (arr::Cursor at = runs.elements; !at.done(); at.advance(runs.run_elements))
    if (int32_t stop = fn(at.here(), runs.run_bytes)) return stop;
  return 0;
}

}  // namespace vexil
