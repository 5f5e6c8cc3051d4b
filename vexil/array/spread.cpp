// SPREAD: NCOPIES copies of SOURCE along a new dimension DIM.  SOURCE is read
// as an array of rank + 1 whose dimension DIM has multiplier 0, and copied
// into the contiguous result by cursor.
#include "vexil/array_construction.h"

#include <algorithm>

#include "vexil/array/array_walk.h"

namespace vexil::arr {
namespace {

// Holds the finished block and its shape on the way from the shared worker to the entry points.
// spread_elements checks the arguments, shapes the result, obtains the block and copies; the entry
// point then has describe fill its kind of descriptor. Numeric entries pass the element size in,
// the character one takes it from the source descriptor.
struct Spread {
  void* address;
  int rank;
  int32_t extents[MAX_RANK];
};

Spread spread_elements(int32_t rank, const dim_desc* dims, void* address, int32_t dim, int32_t ncopies,
                       int32_t size, const char* exhausted) {
  // The result's rank must fit a descriptor.
  if (rank >= MAX_RANK || dim < 1 || dim > rank + 1)
    crash("Invalid value %d for argument DIM for SPREAD of rank %d source", dim, rank);
  Spread s{};
  s.rank = rank + 1;
  int d = dim - 1;
  ptrdiff_t mul[MAX_RANK];
  for (int k = 0; k < s.rank; ++k) {
    // Source dimensions from DIM on move up by one: a 2 by 3 source with dim 2 and ncopies 4 gives
    // extents 2, 4, 3. A negative ncopies counts as 0.
    if (k == d) s.extents[k] = std::max(ncopies, 0), mul[k] = 0;
    else s.extents[k] = dims[k < d ? k : k - 1].extent, mul[k] = dims[k < d ? k : k - 1].multiplier;
  }
  int64_t n = 1;
  // Negative extents count as 0; otherwise two of them would multiply to a positive count.
  for (int k = 0; k < s.rank; ++k) n = capped_product(n, std::max(s.extents[k], 0));
  size_t width = size < 0 ? 0 : static_cast<size_t>(size);
  char* block = static_cast<char*>(result_block(n, static_cast<int64_t>(width), exhausted));
  s.address = block;
  // The address is already set, so an empty result still describes its block.
  if (n == 0 || width == 0) return s;
  ptrdiff_t stride[MAX_RANK];
  ptrdiff_t running = static_cast<ptrdiff_t>(width);
  // Byte strides, first dimension fastest: width 8 with extents 2, 4, 3 gives 8, 16, 64.
  for (int k = 0; k < s.rank; ++k) stride[k] = running, running *= s.extents[k];
  Cursor to(block, s.rank, s.extents, stride);
  // Shares the extents of the target cursor, so both visit matching elements in step.
  Cursor from(static_cast<char*>(address), s.rank, s.extents, mul);
  copy_cursor(to, from, n, width);
  return s;
}

}  // namespace
}  // namespace vexil::arr

using namespace vexil::arr;

extern "C" {

RT_API vector_desc* spread(vector_desc* result, int32_t rank, const ptr_desc* source, int32_t dim, int32_t ncopies,
                           int32_t size) {
  Spread s = spread_elements(rank, source->dim, source->address, dim, ncopies, size, "Out of memory");
  describe(result, s.address, s.rank, s.extents);
  return result;
}

RT_API cvector_desc* dtspread(cvector_desc* result, int32_t rank, const ptr_desc* source, int32_t dim,
                              int32_t ncopies, int32_t size) {
  Spread s = spread_elements(rank, source->dim, source->address, dim, ncopies, size,
                             "Out of memory in SPREAD intrinsic");
  describe(result, s.address, size, s.rank, s.extents);
  return result;
}

RT_API cvector_desc* chspread(cvector_desc* result, int32_t rank, const cptr_desc* source, int32_t dim,
                              int32_t ncopies) {
  Spread s = spread_elements(rank, source->dim, source->address, dim, ncopies, source->char_len, "Out of memory");
  describe(result, s.address, source->char_len, s.rank, s.extents);
  return result;
}

}  // extern "C"
