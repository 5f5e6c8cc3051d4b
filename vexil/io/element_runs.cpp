#include "vexil/io/element_runs.h"

namespace vexil {

ElementRuns element_runs(const void* address, int32_t offset, const dim_desc* dim, int32_t rank,
                         int64_t element_size) {
  ElementRuns runs;
  runs.total = -1;
  if (rank < 0 || rank > MAX_RANK || element_size < 0) return runs;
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
  runs.first = first;

  // Leading dimensions laid out back to back form one run.
  int32_t d = 0;
  int64_t run = element_size;
  while (d < rank && dim[d].multiplier == run) run *= dim[d++].extent;
  runs.run_bytes = run;
  for (int32_t k = d; k < rank; ++k) {
    runs.extent[runs.dims] = dim[k].extent;
    runs.multiplier[runs.dims] = dim[k].multiplier;
    ++runs.dims;
  }
  return runs;
}

}  // namespace vexil
