// RESHAPE: SOURCE's elements, then PAD's over and over, delivered to the
// result's elements visited with dimension ORDER(1) fastest.  The result is
// filled by copying between two cursors, so runs that are contiguous on both
// sides move as blocks.
#include "vexil/array_construction.h"

#include "vexil/array/array_walk.h"

namespace vexil::arr {
namespace {

// Builds a reshaped copy of an array in a newly obtained block. Each exported entry wraps its
// descriptors as Operands and calls reshape_elements, which checks SHAPE, the element supply and
// ORDER, then copies. The Reshaped it returns carries the address, rank and extents that the entry
// passes to describe, the one step that depends on the kind of result descriptor.
struct Reshaped {
  void* address;
  int k;
  int32_t extents[MAX_RANK];
};

// The part that ptr_desc and cptr_desc have in common, so one engine serves both; the rank comes
// from a separate argument of the entry.
struct Operand {
  const dim_desc* dims;
  void* address;
  int32_t rank;
};

// i counts from 0 and the multiplier is a stride in bytes, so SHAPE and ORDER may be
// non-contiguous sections. The memcpy makes no demand on alignment.
int32_t int_element(const ptr_desc* v, int64_t i) {
  int32_t value;
  std::memcpy(&value, static_cast<const char*>(v->address) + i * v->dim[0].multiplier, sizeof value);
  return value;
}

// The visiting order as dimension indices from 0: ORDER - 1, or 0, 1, ...
void visiting_order(const ptr_desc* order, int k, int* perm) {
  if (!order) {
    for (int i = 0; i < k; ++i) perm[i] = i;
    return;
  }
  // Equal sizes ensure that the loop below reads exactly the elements ORDER has.
  if (order->dim[0].extent != k)
    crash("SHAPE and ORDER arguments to RESHAPE have different sizes (%d and %d)", k, order->dim[0].extent);
  // k values, each in 1..k and none repeated, must form a permutation; ORDER (2,1) gives perm
  // {1,0}. The range test comes first because v - 1 indexes used.
  bool used[MAX_RANK] = {};
  for (int i = 0; i < k; ++i) {
    int32_t v = int_element(order, i);
    if (v < 1 || v > k) crash("Element %d of ORDER argument to RESHAPE is out of range (%d)", i + 1, v);
    if (used[v - 1]) crash("Value %d occurs twice in ORDER argument to RESHAPE", v);
    used[v - 1] = true;
    perm[i] = v - 1;
  }
}

// LENGTHS_DIFFER: CHARACTER SOURCE and PAD of different lengths, reported
// once SHAPE has been read.
Reshaped reshape_elements(const Operand& source, const ptr_desc* shape, const Operand* pad, const ptr_desc* order,
                          int32_t size, const char* exhausted, bool lengths_differ = false) {
  Reshaped r{};
  int32_t k = shape->dim[0].extent;
  // Must precede the loop, which writes r.extents[i] for every i below k.
  if (k > MAX_RANK) crash("SHAPE argument to RESHAPE has more than 7 elements (%d)", k);
  r.k = k < 0 ? 0 : k;
  // Starting from 1 makes an empty SHAPE ask for one element, a scalar.
  int64_t n = 1;
  for (int i = 0; i < r.k; ++i) {
    r.extents[i] = int_element(shape, i);
    if (r.extents[i] < 0) crash("Element %d of SHAPE argument to RESHAPE is negative", i + 1);
    n = capped_product(n, r.extents[i]);
  }
  if (lengths_differ) fatal("SOURCE and PAD arguments to RESHAPE have different character lengths");
  int64_t s = element_count(source.dims, source.rank);
  int64_t p = pad ? element_count(pad->dims, pad->rank) : 0;
  // An empty PAD counts as no PAD. Past this line a short SOURCE implies p > 0, so the filling
  // loop below has a non-null pad and always gets something to copy.
  if (s < n && p == 0) fatal("SOURCE too small for specified SHAPE in RESHAPE, and no PAD");
  size_t width = size < 0 ? 0 : static_cast<size_t>(size);
  char* block = static_cast<char*>(result_block(n, static_cast<int64_t>(width), exhausted));
  r.address = block;
  int perm[MAX_RANK];
  // Done before the early return, so a bad ORDER is reported even when the result is empty.
  visiting_order(order, r.k, perm);
  if (n == 0 || width == 0) return r;
  // The result's own strides, taken in visiting order.
  ptrdiff_t stride[MAX_RANK];
  // Strides are in bytes: width 4 and extents (2,3) give strides 4 and 8.
  ptrdiff_t running = static_cast<ptrdiff_t>(width);
  for (int i = 0; i < r.k; ++i) stride[i] = running, running *= r.extents[i];
  int32_t ext[MAX_RANK];
  ptrdiff_t mul[MAX_RANK];
  // Continuing that example, ORDER (2,1) gives ext {3,2} and mul {8,4}, so elements are written at
  // offsets 0, 8, 16, 4, 12, 20.
  for (int i = 0; i < r.k; ++i) ext[i] = r.extents[perm[i]], mul[i] = stride[perm[i]];
  Cursor to(block, r.k, ext, mul);
  Cursor from(Layout(source.dims, source.address, source.rank));
  int64_t moved = copy_cursor(to, from, n, width);
  // The cursor to keeps its place after the first copy, so PAD's elements continue right where
  // SOURCE's ended.
  if (moved < n) {
    Cursor filler(Layout(pad->dims, pad->address, pad->rank));
    while (!to.done()) {
      // n is only an upper bound here; a pass ends when PAD or the result runs out, and PAD is
      // rewound for the next pass.
      copy_cursor(to, filler, n, width);
      if (filler.done()) filler.rewind();
    }
  }
  return r;
}

}  // namespace
}  // namespace vexil::arr

using namespace vexil::arr;

extern "C" {

RT_API vector_desc* reshape(vector_desc* result, int32_t source_rank, const ptr_desc* source, const ptr_desc* shape,
                            int32_t pad_rank, const ptr_desc* pad, const ptr_desc* order, int32_t size) {
  Operand s{source->dim, source->address, source_rank}, p{};
  if (pad) p = {pad->dim, pad->address, pad_rank};
  Reshaped r = reshape_elements(s, shape, pad ? &p : nullptr, order, size, "Out of memory");
  describe(result, r.address, r.k, r.extents);
  return result;
}

// Differs from reshape in the message for exhausted memory and in giving describe the element
// size, which a cvector_desc result takes.
RT_API cvector_desc* dtreshape(cvector_desc* result, int32_t source_rank, const ptr_desc* source,
                               const ptr_desc* shape, int32_t pad_rank, const ptr_desc* pad, const ptr_desc* order,
                               int32_t size) {
  Operand s{source->dim, source->address, source_rank}, p{};
  if (pad) p = {pad->dim, pad->address, pad_rank};
  Reshaped r = reshape_elements(s, shape, pad ? &p : nullptr, order, size, "Out of memory in RESHAPE intrinsic");
  describe(result, r.address, size, r.k, r.extents);
  return result;
}

// PAD is present when its rank is not 0.
RT_API cvector_desc* chreshape(cvector_desc* result, int32_t source_rank, const cptr_desc* source,
                               const ptr_desc* shape, int32_t pad_rank, const cptr_desc* pad,
                               const ptr_desc* order) {
  // A null pad is also treated as absent, whatever its rank, so char_len below is read only from a
  // real descriptor.
  bool padded = pad_rank != 0 && pad;
  Operand s{source->dim, source->address, source_rank}, p{};
  if (padded) p = {pad->dim, pad->address, pad_rank};
  Reshaped r = reshape_elements(s, shape, padded ? &p : nullptr, order, source->char_len, "Out of memory",
                                padded && pad->char_len != source->char_len);
  describe(result, r.address, source->char_len, r.k, r.extents);
  return result;
}

}  // extern "C"
