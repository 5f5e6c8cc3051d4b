// Argument views and result temporaries of the elemental array intrinsics.
#include "vexil/intrinsic/argument_view.h"

#include <algorithm>

#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

namespace vexil {

namespace {

template <class Descriptor>
arr::Layout view_layout(int32_t rank, const Descriptor* d) {
  arr::Layout l = arr::layout_of(d, rank);
  // A negative extent becomes 0 here, so the count, the shape check and the result extents all see
  // the same empty dimension.
  for (int32_t& e : l.ext) e = std::max<int32_t>(e, 0);
  return l;
}

}  // namespace

ArrayView::ArrayView(int32_t r, const ptr_desc* d) : layout(view_layout(r, d)), rank(arr::walked_rank(r)) {}

ArrayView::ArrayView(int32_t r, const cptr_desc* d) : layout(view_layout(r, d)), rank(arr::walked_rank(r)) {}

int64_t ArrayView::count() const {
  int64_t n = 1;
  for (int k = 0; k < rank; ++k) {
    n *= layout.ext[k];
    if (n == 0) return 0;
    // Capping N at 2147483648 keeps the next product within 64 bits, as an extent is at most
    // 2147483647. The loop goes on because a later zero extent still makes the array empty.
    if (n > INT32_MAX) n = int64_t{INT32_MAX} + 1;  // beyond any temporary
  }
  return n;
}

void ArrayView::temporary_extents(int32_t out[MAX_RANK]) const {
  // All the slots are copied without a test of the rank, which relies on the layout holding 1
  // beyond it.
  for (int k = 0; k < MAX_RANK; ++k) out[k] = layout.ext[k];
}

void require_same_shape(const ArrayView& first, const ArrayView& other) {
  for (int k = 0; k < first.rank; ++k) {
    const int32_t ours = first.layout.ext[k], theirs = other.layout.ext[k];
    // K counts from 0 but dimensions are reported from 1.
    if (ours != theirs) crash("Shape mismatch: Dimension %d extents are %d and %d", k + 1, ours, theirs);
  }
}

void* temporary_storage(int64_t count, int64_t size) {
  return arr::result_block(count, size, "Cannot allocate array temporary - out of memory");
}

}  // namespace vexil
