// Constructors of descriptors: assumed-shape dummies, the info_desc of
// declared bounds, and vector descriptors of existing contiguous arrays.
#include "vexil/inquiry.h"

#include <cstdarg>

#include "vexil/array/descriptor_math.h"

using namespace vexil;

namespace {

// New lower bounds over the actual argument's extents and multipliers.
// RESULT may be the actual argument itself.
int32_t rebound(dim_desc* result, const dim_desc* actual, int32_t rank, va_list& lowers) {
  // Sized for the largest rank, and loop_rank caps the count to match, so a rank above MAX_RANK
  // cannot write past the end and a negative one reads nothing.
  int32_t lower[MAX_RANK];
  int32_t count = loop_rank(rank);
  read_values(lowers, lower, count);
  int32_t offset = 0;
  for (int32_t k = 0; k < count; ++k) {
    // The new slot is built whole from actual[k] before it is stored, which is what lets RESULT
    // and ACTUAL be the same descriptor. Extent and multiplier carry over, so a strided or
    // reversed section keeps its layout.
    result[k] = dim_desc{actual[k].extent, actual[k].multiplier, lower[k]};
    // Cancels the lower bounds, so subscripts equal to them land on ADDRESS. Lower bounds 0 and 2
    // with multipliers 4 and 40 give 0 - 0 - 80 = -80, and subscripts (0, 2) add 80 back.
    offset = wrap_sub(offset, wrap_mul(lower[k], result[k].multiplier));
  }
  return offset;
}

// The given extents, then 1 in every slot beyond the rank.
void describe_extents(int32_t* extent, int32_t rank, va_list& extents) {
  int32_t count = loop_rank(rank);
  read_values(extents, extent, count);
  // Ones keep a product over all the slots equal to the array's size: extents 3 and 4 become 3, 4,
  // 1, 1, 1, 1, 1, product 12.
  for (int32_t k = count; k < MAX_RANK; ++k) extent[k] = 1;
}

}  // namespace

extern "C" {

RT_API void assume_shape(ptr_desc* result, const ptr_desc* actual, int32_t rank, ...) {
  va_list lowers;
  va_start(lowers, rank);
  result->address = actual->address;
  result->offset = rebound(result->dim, actual->dim, rank, lowers);
  va_end(lowers);
}

RT_API void assume_chshape(cptr_desc* result, const cptr_desc* actual, int32_t rank, ...) {
  va_list lowers;
  va_start(lowers, rank);
  result->address = actual->address;
  result->char_len = actual->char_len;
  result->offset = rebound(result->dim, actual->dim, rank, lowers);
  va_end(lowers);
}

RT_API info_desc* make_info(info_desc* result, int32_t rank, ...) {
  va_list pairs;
  va_start(pairs, rank);
  info_desc shape{};
  bool fits = true;
  shape.rank = rank;
  // Starting the multiplier at 1 counts in elements, where the allocators start at the element
  // size and count in bytes. Bounds 1:3 and 0:4 give extents 3 and 5, multipliers 1 and 3, and
  // offset -(1*1 + 0*3) = -1.
  shape.offset = lay_out_bounds(shape.dim, rank, 1, pairs, &fits);
  va_end(pairs);
  *result = shape;
  return result;
}

#define VEXIL_DEFINE_VDESCRIBE(suffix, bytes)                                                    \
  RT_API vector_desc* vdescribe_##suffix(vector_desc* result, void* address, int32_t rank, ...) { \
    va_list extents;                                                                              \
    va_start(extents, rank);                                                                      \
    result->address = address;                                                                    \
    describe_extents(result->extent, rank, extents);                                              \
    va_end(extents);                                                                              \
    return result;                                                                                \
  }
VEXIL_ELEMENT_TYPES(VEXIL_DEFINE_VDESCRIBE)
#undef VEXIL_DEFINE_VDESCRIBE

RT_API cvector_desc* vdescribe_ch(cvector_desc* result, char* address, int32_t char_len, int32_t rank, ...) {
  va_list extents;
  va_start(extents, rank);
  result->address = address;
  result->char_len = char_len;
  describe_extents(result->extent, rank, extents);
  va_end(extents);
  return result;
}

}  // extern "C"
