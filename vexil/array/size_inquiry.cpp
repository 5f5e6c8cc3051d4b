// SIZE with and without DIM on every descriptor form.
#include "vexil/inquiry.h"

#include "vexil/array/descriptor_math.h"
#include "vexil/array/dim_checks.h"

using namespace vexil;

namespace {

// Answers how many elements an array has, or its extent along one dimension. The pointer and info
// forms come with a rank that bounds the product, while the vector forms carry none and multiply
// their whole extent list. Dimension numbers count from 1 and go through check_size_dim before
// they index.
int32_t checked_extent(const dim_desc* dim, int32_t rank, int32_t which) {
  check_size_dim(which, rank);
  return dim[which - 1].extent;
}

}  // namespace

extern "C" {

RT_API int32_t size_ptr(int32_t rank, const ptr_desc* array) {
  return extent_product(array->dim, loop_rank(rank));
}
RT_API int32_t size_cptr(int32_t rank, const cptr_desc* array) {
  return extent_product(array->dim, loop_rank(rank));
}
RT_API int32_t size_info(info_desc shape) { return extent_product(shape.dim, loop_rank(shape.rank)); }
RT_API int32_t size_vector(vector_desc array) { return vector_size(array.extent); }
RT_API int32_t size_cvector(cvector_desc array) { return vector_size(array.extent); }
// Relies on 1 in the extents past the rank: 3, 4, 1, ... gives 12.
RT_API int32_t vector_size(const int32_t* extent) { return extent_product(extent, MAX_RANK); }

VEXIL_DIM_INQUIRY_FORMS(extent, checked_extent)

RT_API int32_t extent_vector(vector_desc array, int32_t dim) {
  check_size_dim(dim, MAX_RANK);
  return array.extent[dim - 1];
}
RT_API int32_t extent_cvector(cvector_desc array, int32_t dim) {
  check_size_dim(dim, MAX_RANK);
  return array.extent[dim - 1];
}

}  // extern "C"
