// Argument views and result temporaries of the elemental array intrinsics.
#include "vexil/intrinsic/array_walk.h"
#include "vexil/array/array_walk.h"

#include <algorithm>

#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

namespace vexil {

namespace {

// Every loop over the dimensions is bounded by this rank, so it also keeps indexing inside the
// MAX_RANK slots of the view.
int clamp_rank(int32_t rank) { return std::clamp<int32_t>(rank, 0, MAX_RANK); }

// Reads V.rank, so the constructors must have set it beforehand; their initialiser lists do. Slots
// past the rank keep their zero defaults.
void take_dims(ArrayView& v, const dim_desc* dims) {
  for (int k = 0; k < v.rank; ++k) {
    v.extent[k] = std::max<int32_t>(dims[k].extent, 0);
    v.multiplier[k] = dims[k].multiplier;
  }
}

}  // namespace

ArrayView::ArrayView(int32_t r, const ptr_desc* d)
    : base(static_cast<char*>(d->address)), rank(clamp_rank(r)) {
  take_dims(*this, d->dim);
}

ArrayView::ArrayView(int32_t r, const cptr_desc* d) : base(d->address), rank(clamp_rank(r)) {
  take_dims(*this, d->dim);
}

int64_t ArrayView::count() const {
  int64_t n = 1;
  for (int k = 0; k < rank; ++k) {
    n *= extent[k];
    if (n == 0) return 0;
    // Extents 65536, 65536 and 0 reach 4294967296, are capped to 2147483648, and then give 0 at
    // the third dimension.
    if (n > INT32_MAX) n = int64_t{INT32_MAX} + 1;  // beyond any temporary
  }
  return n;
}

void ArrayView::temporary_extents(int32_t out[MAX_RANK]) const {
  // The slots past the rank hold 0 in the view, so 1 is supplied for them; copying the 0 would
  // make the temporary look empty.
  for (int k = 0; k < MAX_RANK; ++k) out[k] = k < rank ? extent[k] : 1;
}

void require_same_shape(const ArrayView& first, const ArrayView& other) {
  for (int k = 0; k < first.rank; ++k) {
    // A dimension that OTHER lacks counts as extent 1, so its unused slots are not consulted:
    // extents (3,1) agree with a rank-1 OTHER of extent 3.
    int32_t theirs = k < other.rank ? other.extent[k] : 1;
    if (first.extent[k] != theirs)
      crash("Shape mismatch: Dimension %d extents are %d and %d", k + 1, first.extent[k], theirs);
  }
}

void* temporary_storage(int64_t count, int64_t size) {
  return arr::result_block(count, size, "Cannot allocate array temporary - out of memory");
}

}  // namespace vexil
