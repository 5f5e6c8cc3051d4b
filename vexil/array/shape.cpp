// SHAPE, and the conformance check made before array assignments.
#include "vexil/inquiry.h"
#include "vexil/temporaries.h"

#include "vexil/array/descriptor_math.h"
#include "vexil/frame.h"

using namespace vexil;

namespace {

// Delivers an array's extents as an integer vector, and compares the extents of two arrays. The
// SHAPE entries only refuse a null argument before passing the dimensions to shape_of.
vector_desc* shape_of(vector_desc* result, int32_t rank, const dim_desc* dim) {
  int32_t count = loop_rank(rank);
  // Comes first because the address it leaves in result is where the extents go.
  mkatmp_i(result, 1, count);
  int32_t* out = static_cast<int32_t*>(result->address);
  for (int32_t k = 0; k < count; ++k) out[k] = dim[k].extent;
  return result;
}

}  // namespace

extern "C" {

RT_API vector_desc* shape_ptr(vector_desc* result, int32_t rank, const ptr_desc* array) {
  if (!array) crash("Argument to SHAPE intrinsic is not PRESENT");
  return shape_of(result, rank, array->dim);
}

RT_API vector_desc* shape_cptr(vector_desc* result, int32_t rank, const cptr_desc* array) {
  if (!array) crash("Argument to SHAPE intrinsic is not PRESENT");
  return shape_of(result, rank, array->dim);
}

// Stops at the first difference, counting dimensions from 1: extents (3,4) against (3,5) report
// dimension 2.
RT_API void check_shapes(const dim_desc* a, const dim_desc* b, int32_t rank) {
  for (int32_t k = 0; k < loop_rank(rank); ++k)
    if (a[k].extent != b[k].extent)
      crash("Shape mismatch: Dimension %d extents are %d and %d", k + 1, a[k].extent, b[k].extent);
}

}  // extern "C"
