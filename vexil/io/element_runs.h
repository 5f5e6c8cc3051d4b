// The elements of an array item, as runs of contiguous bytes in array
// element order (first subscript fastest): what unformatted transfers copy.
#pragma once

#include <cstdint>

#include "vexil/descriptors.h"

namespace vexil {

struct ElementRuns {
  uintptr_t first = 0;               // address of the first element
  int32_t dims = 0;                  // outer dimensions left to walk
  int32_t extent[MAX_RANK] = {};
  int32_t multiplier[MAX_RANK] = {}; // bytes between neighbours
  int64_t run_bytes = 0;             // bytes of one contiguous run
  int64_t total = 0;                 // bytes of the whole item; -1 if unusable
};

// Describes the RANK dimensions of an array at ADDRESS + OFFSET with
// ELEMENT_SIZE bytes per element.  total is -1 for a rank outside 0 to 7,
// a negative extent or element size, or a total above INT32_MAX bytes.
ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size);

// Calls FN(address, bytes) for each run, in order, while it returns 0; the
// first nonzero result, or 0.
template <class Fn>
int32_t for_each_run(const ElementRuns& runs, Fn fn) {
  if (runs.total <= 0) return 0;
  int32_t counter[MAX_RANK] = {};
  uintptr_t at = runs.first;
  for (;;) {
    if (int32_t stop = fn(reinterpret_cast<char*>(at), runs.run_bytes)) return stop;
    int32_t d = 0;
    for (; d < runs.dims; ++d) {
      at += static_cast<uintptr_t>(runs.multiplier[d]);
      if (++counter[d] < runs.extent[d]) break;
      at -= static_cast<uintptr_t>(runs.multiplier[d]) * static_cast<uint32_t>(counter[d]);
      counter[d] = 0;
    }
    if (d == runs.dims) return 0;
  }
}

}  // namespace vexil
