// LBOUND and UBOUND, with and without DIM, on every descriptor form.
#include "vexil/inquiry.h"

#include <cstdarg>

#include "vexil/array/descriptor_math.h"
#include "vexil/array/dim_checks.h"

using namespace vexil;

namespace {

int32_t lower_of(const dim_desc* dim, int32_t rank, int32_t which) {
  check_lbound_dim(which, rank);
  return dim[which - 1].lower_bound;
}

int32_t upper_of(const dim_desc* dim, int32_t rank, int32_t which, bool assumed_size = false) {
  check_ubound_dim(which, rank, assumed_size);
  return upper_bound(dim[which - 1]);
}

// The WHICH-th of the trailing values (WHICH already checked to be 1 to 7).
int32_t trailing_value(va_list& values, int32_t which) {
  int32_t value[MAX_RANK];
  read_values(values, value, which);
  return value[which - 1];
}

void store_upper_bounds(vector_desc* result, const dim_desc* dim, int32_t rank) {
  int32_t* out = static_cast<int32_t*>(result->address);
  for (int32_t k = 0; k < loop_rank(rank); ++k) out[k] = upper_bound(dim[k]);
}

}  // namespace

extern "C" {

RT_API int32_t lbound_ptr(int32_t rank, const ptr_desc* array, int32_t dim) {
  return lower_of(array->dim, rank, dim);
}
RT_API int32_t lbound_cptr(int32_t rank, const cptr_desc* array, int32_t dim) {
  return lower_of(array->dim, rank, dim);
}
RT_API int32_t lbound_info(info_desc shape, int32_t dim) { return lower_of(shape.dim, shape.rank, dim); }

RT_API int32_t lbound_fixed(int32_t dim, int32_t rank, ...) {
  check_lbound_dim(dim, rank);
  va_list lowers;
  va_start(lowers, rank);
  int32_t value = trailing_value(lowers, dim);
  va_end(lowers);
  return value;
}

RT_API int32_t ubound_ptr(int32_t rank, const ptr_desc* array, int32_t dim) {
  return upper_of(array->dim, rank, dim);
}
RT_API int32_t ubound_cptr(int32_t rank, const cptr_desc* array, int32_t dim) {
  return upper_of(array->dim, rank, dim);
}
RT_API int32_t ubound_info(info_desc shape, int32_t dim) { return upper_of(shape.dim, shape.rank, dim); }
RT_API int32_t ubound_ainfo(info_desc shape, int32_t dim) {
  return upper_of(shape.dim, shape.rank, dim, true);
}

RT_API int32_t ubound_vector(int32_t rank, const int32_t* extent, int32_t dim) {
  check_vector_ubound_dim(dim, rank);
  return extent[dim - 1];
}

RT_API int32_t ubound_fixed(int32_t dim, int32_t rank, ...) {
  check_ubound_dim(dim, rank, false);
  va_list uppers;
  va_start(uppers, rank);
  int32_t value = trailing_value(uppers, dim);
  va_end(uppers);
  return value;
}

RT_API int32_t ubound_afixed(int32_t dim, int32_t rank, ...) {
  check_ubound_dim(dim, rank, true);
  va_list uppers;
  va_start(uppers, rank);
  int32_t value = trailing_value(uppers, dim);
  va_end(uppers);
  return value;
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
