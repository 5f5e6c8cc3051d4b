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

// Describes the RANK dimensions of an array at ADDRESS + OFFSET with
// ELEMENT_SIZE bytes per element.  total is -1 for a rank outside 0 to 7,
// a negative extent or element size, or a total above INT32_MAX bytes.
ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size);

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
