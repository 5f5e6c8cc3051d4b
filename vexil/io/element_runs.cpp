#include "vexil/io/element_runs.h"

namespace vexil {

namespace {

// The bytes of the whole item: -1 for a rank outside 0 to 7, a negative
// extent or element size, or a total above INT32_MAX bytes; 0 when empty.
int64_t item_bytes(const dim_desc* dim, int32_t rank, int64_t element_size) {
  if (arr::walked_rank(rank) != rank || element_size < 0) return -1;
  int64_t total = element_size;
  bool empty = element_size == 0;
  for (int32_t d = 0; d < rank; ++d) {
    if (dim[d].extent < 0) return -1;
    if (dim[d].extent == 0) empty = true;
    if (!empty) {
      total *= dim[d].extent;
      if (total > INT32_MAX) return -1;
    }
  }
  return empty ? 0 : total;
}

// The runs of element_runs; inlined, so that a constant RANK folds its loops.
[[gnu::always_inline]] inline ElementRuns runs_of(const void* address, int32_t offset, const dim_desc* dim,
                                                  int32_t rank, int64_t element_size) {
  const int64_t total = item_bytes(dim, rank, element_size);
  const bool usable = total > 0;
  ElementRuns runs(usable ? first_element(address, offset, dim, rank) : nullptr, dim, usable ? rank : 0);
  runs.total = total;
  if (!usable) return runs;
  // Elements laid out back to back form one run of the cursor's.
  const bool contiguous = runs.elements.step() == element_size;
  runs.run_elements = contiguous ? runs.elements.run_left() : 1;
  runs.run_bytes = runs.run_elements * element_size;
  return runs;
}

}  // namespace

ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size) {
  // Vectors, the common item, take a path of their own.
  if (rank == 1) return runs_of(address, offset, dim, 1, element_size);
  return runs_of(address, offset, dim, rank, element_size);
}

ElementRuns byte_run(const void* address, int32_t count) {
  ElementRuns runs(static_cast<char*>(const_cast<void*>(address)), nullptr, 0);
  runs.run_elements = 1;
  runs.run_bytes = count;
  runs.total = count < 0 ? -1 : count;
  return runs;
}

}  // namespace vexil
