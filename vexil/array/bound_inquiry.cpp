// LBOUND and UBOUND, with and without DIM, on every descriptor form.
#include "vexil/inquiry.h"

#include "vexil/array/descriptor_math.h"
#include "vexil/array/dim_checks.h"

using namespace vexil;

namespace {

int32_t lower_of(const dim_desc* dim, int32_t rank, int32_t which) {
  // The check comes before the read because WHICH counts from 1 and indexes the descriptor
  // directly.
  check_lbound_dim(which, rank);
  return dim[which - 1].lower_bound;
}

int32_t upper_of(const dim_desc* dim, int32_t rank, int32_t which, bool assumed_size) {
  check_ubound_dim(which, rank, assumed_size);
  return upper_bound(dim[which - 1]);
}
// Gives upper_of the same three arguments as lower_of, for the forms that are not assumed-size.
int32_t upper_of(const dim_desc* dim, int32_t rank, int32_t which) { return upper_of(dim, rank, which, false); }

void store_upper_bounds(vector_desc* result, const dim_desc* dim, int32_t rank) {
  // The caller supplies the storage: result->address must already have room for one 32-bit integer
  // per dimension, as nothing is allocated here.
  int32_t* out = static_cast<int32_t*>(result->address);
  for (int32_t k = 0; k < loop_rank(rank); ++k) out[k] = upper_bound(dim[k]);
}

}  // namespace

extern "C" {

VEXIL_DIM_INQUIRY_FORMS(lbound, lower_of)
VEXIL_DIM_INQUIRY_FORMS(ubound, upper_of)

RT_API int32_t ubound_ainfo(info_desc shape, int32_t dim) {
  // The flag affects only the check of DIM; the bound itself is computed as for the other
  // descriptors.
  return upper_of(shape.dim, shape.rank, dim, true);
}

RT_API int32_t ubound_vector(int32_t rank, const int32_t* extent, int32_t dim) {
  check_vector_ubound_dim(dim, rank);
  // A vector carries extents but no lower bounds. Its dimensions start at 1, so the extent is
  // itself the upper bound.
  return extent[dim - 1];
}

RT_API void vubound_ptr(vector_desc* result, int32_t rank, const ptr_desc* array) {
  store_upper_bounds(result, array->dim, rank);
}
RT_API void vubound_cptr(vector_desc* result, int32_t rank, const cptr_desc* array) {
  store_upper_bounds(result, array->dim, rank);
}
RT_API void vubound_info(vector_desc* result, info_desc shape) {
  store_upper_bounds(result, shape.dim, shape.rank);
}
RT_API void vubound_vector(vector_desc* result, int32_t rank, const int32_t* extent) {
  int32_t* out = static_cast<int32_t*>(result->address);
  for (int32_t k = 0; k < loop_rank(rank); ++k) out[k] = extent[k];
}

}  // extern "C"
