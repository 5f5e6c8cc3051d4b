// Dimension layout from declared bounds, shared by make_info and the
// ALLOCATE entries of POINTER arrays.
#include "vexil/array/descriptor_math.h"

namespace vexil {

int32_t lay_out_bounds(dim_desc* dim, int32_t rank, int32_t first_multiplier, va_list& pairs,
                       bool* fits) {
  int32_t offset = 0;
  int32_t multiplier = first_multiplier;
  for (int32_t k = 0; k < loop_rank(rank); ++k) {
    int32_t lower = va_arg(pairs, int32_t);
    int32_t upper = va_arg(pairs, int32_t);
    int64_t extent = extent_between(lower, upper);
    if (extent > INT32_MAX) *fits = false;
    dim[k].lower_bound = lower;
    dim[k].extent = static_cast<int32_t>(static_cast<uint32_t>(extent));
    dim[k].multiplier = multiplier;
    offset = wrap_sub(offset, wrap_mul(lower, multiplier));
    multiplier = wrap_mul(multiplier, dim[k].extent);
  }
  return offset;
}

}  // namespace vexil
