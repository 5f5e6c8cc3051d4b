// PACK: the elements of ARRAY where MASK is true, in element order, followed
// by the rest of VECTOR when it is given.  One engine for every element form
// and mask kind.
#include "vexil/array_construction.h"

#include <algorithm>

#include "vexil/array/array_walk.h"
#include "vexil/storage.h"

namespace vexil::arr {
namespace {

struct Packed {
  void* address;
  int32_t extent;
};

// The block holds the larger of ARRAY's size and VECTOR's extent, so every
// true element fits before VECTOR's length is checked.
template <class M>
Packed pack_elements(int32_t rank, const dim_desc* dims, void* address, const ptr_desc* mask,
                     const dim_desc* vector_dims, void* vector_address, int32_t size) {
  // The cap keeps the comparison within the descriptor slots when RANK is too large.
  require_same_shape(dims, mask->dim, std::min(rank, MAX_RANK));
  Layout array(dims, address, rank), selector = layout_of(mask, rank);
  // A negative VECTOR extent counts as empty, and an absent VECTOR adds nothing to the capacity.
  int64_t vector_extent = vector_dims ? std::max(vector_dims[0].extent, 0) : 0;
  int64_t capacity = std::max(array.size(), vector_extent);
  // A negative size becomes 0 here; converted directly to size_t it would turn into a huge width.
  size_t width = size < 0 ? 0 : static_cast<size_t>(size);
  char* block = static_cast<char*>(result_block(capacity, width, "Out of memory in PACK intrinsic"));
  int64_t count = 0;
  for_each_pair(array, selector, [&](const char* e, const char* m) {
    M value;
    // Copying the mask element out makes no assumption about its alignment.
    std::memcpy(&value, m, sizeof value);
    // Any nonzero mask value selects. The count advances only for selected elements, so they are
    // stored without gaps in the order of the walk, and it ends as the number of true elements.
    if (value != 0) move_element(block + count++ * width, e, width);
  });
  // VECTOR supplies only the positions the mask left unfilled, so its first COUNT elements are
  // skipped. With 2 true elements, a VECTOR of 5, width 4 and step 8, three elements go from byte
  // 16 of VECTOR to byte 8 of the block.
  if (vector_dims) {
    if (count > vector_extent) fatal("VECTOR argument to PACK is too small");
    ptrdiff_t step = vector_dims[0].multiplier;
    copy_run(block + count * width, static_cast<ptrdiff_t>(width),
             static_cast<const char*>(vector_address) + count * step, step, vector_extent - count, width);
    // With VECTOR the result always has VECTOR's extent, even when ARRAY's size made the block
    // larger.
    return {block, static_cast<int32_t>(vector_extent)};
  }
  // Without VECTOR the block was sized for every element being true, so it is cut down to the true
  // ones. The returned address replaces the old one and is what the result describes.
  if (count < capacity) block = static_cast<char*>(ReAlloc_90(block, static_cast<int32_t>(width), static_cast<int32_t>(capacity),
                                                              static_cast<int32_t>(count)));
  return {block, static_cast<int32_t>(count)};
}

// A null VECTOR becomes null dims and a null address; pack_elements tests the dims alone and does
// not touch the address without them.
template <class M>
vector_desc* pack_numeric(vector_desc* result, int32_t rank, const ptr_desc* array, const ptr_desc* mask,
                          const ptr_desc* vector, int32_t size) {
  Packed p = pack_elements<M>(rank, array->dim, array->address, mask, vector ? vector->dim : nullptr,
                              vector ? vector->address : nullptr, size);
  // The result has rank 1, so the address of the single extent serves as its extent list.
  describe(result, p.address, 1, &p.extent);
  return result;
}

template <class M>
cvector_desc* pack_sized(cvector_desc* result, int32_t rank, const ptr_desc* array, const ptr_desc* mask,
                         const ptr_desc* vector, int32_t size) {
  Packed p = pack_elements<M>(rank, array->dim, array->address, mask, vector ? vector->dim : nullptr,
                              vector ? vector->address : nullptr, size);
  describe(result, p.address, size, 1, &p.extent);
  return result;
}

template <class M>
cvector_desc* pack_character(cvector_desc* result, int32_t rank, const cptr_desc* array, const ptr_desc* mask,
                             const cptr_desc* vector) {
  // pack_elements makes this check again; doing it here first reports a shape mismatch ahead of a
  // character length mismatch.
  require_same_shape(array->dim, mask->dim, std::min(rank, MAX_RANK));
  // Elements of VECTOR are copied with ARRAY's length as their width, so the two lengths must
  // agree.
  if (vector && vector->char_len != array->char_len)
    fatal("VECTOR argument to PACK has incompatible character length");
  Packed p = pack_elements<M>(rank, array->dim, array->address, mask, vector ? vector->dim : nullptr,
                              vector ? vector->address : nullptr, array->char_len);
  describe(result, p.address, array->char_len, 1, &p.extent);
  return result;
}

}  // namespace
}  // namespace vexil::arr

using namespace vexil::arr;

// Generates the numeric, sized and character entries for one mask kind. MASK_TYPE must match the
// width of the stored mask elements, since that many bytes are read for each.
#define PACK_ENTRIES(prefix, mask_type)                                                             \
  RT_API vector_desc* prefix##pack(vector_desc* result, int32_t rank, const ptr_desc* array, int32_t, \
                                   const ptr_desc* mask, const ptr_desc* vector, int32_t size) {      \
    return pack_numeric<mask_type>(result, rank, array, mask, vector, size);                          \
  }                                                                                                  \
  RT_API cvector_desc* prefix##dtpack(cvector_desc* result, int32_t rank, const ptr_desc* array,       \
                                      int32_t, const ptr_desc* mask, const ptr_desc* vector,          \
                                      int32_t size) {                                                 \
    return pack_sized<mask_type>(result, rank, array, mask, vector, size);                            \
  }                                                                                                  \
  RT_API cvector_desc* prefix##chpack(cvector_desc* result, int32_t rank, const cptr_desc* array,      \
                                      int32_t, const ptr_desc* mask, const cptr_desc* vector) {       \
    return pack_character<mask_type>(result, rank, array, mask, vector);                              \
  }

extern "C" {
// The empty prefix yields the plain names pack, dtpack and chpack, which take 4-byte masks.
PACK_ENTRIES(, uint32_t)
PACK_ENTRIES(l1_, uint8_t)
PACK_ENTRIES(l2_, uint16_t)
}
