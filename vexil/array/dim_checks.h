// The DIM checks of the inquiry intrinsics.  Each stops the program with the
// intrinsic's own message; a DIM above MAX_RANK is refused like one above the
// rank, so no check lets a routine read past the seven dimension slots.
#pragma once

#include <cstdint>

namespace vexil {

// SIZE (ARRAY, DIM): DIM from 1 to LIMIT.
void check_size_dim(int32_t dim, int32_t limit);
// LBOUND (ARRAY, DIM): DIM from 1 to RANK.
void check_lbound_dim(int32_t dim, int32_t rank);
// UBOUND (ARRAY, DIM): DIM from 1 to RANK; an ASSUMED_SIZE array also
// refuses DIM equal to RANK.
void check_ubound_dim(int32_t dim, int32_t rank, bool assumed_size);
// UBOUND of a vector's extents: the "greater than" message carries no rank.
void check_vector_ubound_dim(int32_t dim, int32_t rank);

}  // namespace vexil

// Defines NAME_ptr, NAME_cptr and NAME_info, the DIM inquiry NAME on the three
// forms that carry dim_desc slots, each answering ANSWER(dims, rank, dim).
#define VEXIL_DIM_INQUIRY_FORMS(name, answer)                                      \
  RT_API int32_t name##_ptr(int32_t rank, const ptr_desc* array, int32_t dim) {   \
    return answer(array->dim, rank, dim);                                          \
  }                                                                                \
  RT_API int32_t name##_cptr(int32_t rank, const cptr_desc* array, int32_t dim) { \
    return answer(array->dim, rank, dim);                                          \
  }                                                                                \
  RT_API int32_t name##_info(info_desc shape, int32_t dim) { return answer(shape.dim, shape.rank, dim); }
