#include "vexil/io/element_runs.h"

namespace vexil {

ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size) {
  ElementRuns runs;
  runs.total = -1;
  if (arr::walked_rank(rank) != rank || element_size < 0) return runs;
  int64_t total = element_size;
  bool empty = element_size == 0;
  for (int32_t d = 0; d < rank; ++d) {
    if (dim[d].extent < 0) return runs;
    if (dim[d].extent == 0) empty = true;
    if (!empty) {
      total *= dim[d].extent;
      if (total > INT32_MAX) return runs;
    }
  }
  runs.total = empty ? 0 : total;
  if (empty) return runs;

  // Address arithmetic wraps in the address space, as the compiled code's does.
  uintptr_t first = reinterpret_cast<uintptr_t>(address) + static_cast<uintptr_t>(offset);
  for (int32_t d = 0; d < rank; ++d)
    first += static_cast<uintptr_t>(dim[d].lower_bound) * static_cast<uintptr_t>(dim[d].multiplier);
  runs.elements = arr::Cursor(reinterpret_cast<char*>(first), dim, rank);
  runs.element_size = element_size;
  // Elements laid out back to back form one run of the cursor's.
  const bool contiguous = runs.elements.step() == element_size;
  runs.run_bytes = contiguous ? runs.elements.run_left() * element_size : element_size;
  return runs;
}

ElementRuns byte_run(const void* address, int32_t count) {
  ElementRuns runs;
  runs.elements = arr::Cursor(static_cast<char*>(const_cast<void*>(address)), 0, nullptr, nullptr);
  runs.element_size = runs.run_bytes = count;
  runs.total = count < 0 ? -1 : count;
  return runs;
}

}  // namespace vexil
