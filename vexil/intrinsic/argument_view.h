// Element-by-element access to the arrays the elemental intrinsics receive
// (ptr_desc and cptr_desc, byte multipliers) and the contiguous temporaries
// they return.
#pragma once
#include "editing/unaligned.h"

#include <cstddef>
#include <cstdint>

#include "vexil/array/array_walk.h"
#include "vexil/descriptors.h"

namespace vexil {

// The shape and element addresses of an argument array, walked with the
// array layer's cursor.  The rank is arr::walked_rank's, so no slot beyond
// the descriptor is read; a negative extent counts as 0.
struct ArrayView {
  arr::Layout layout;
  int rank = 0;

  ArrayView(int32_t rank, const ptr_desc* d);
  ArrayView(int32_t rank, const cptr_desc* d);

  int64_t count() const;

  // Calls visit(element address) for every element in array element order.
  template <class Visit>
  void for_each(Visit visit) const {
    arr::for_each_element(arr::Cursor(layout), visit);
  }

  // Walks this array and OTHER (of the same extents) together:
  // visit(element of this, element of OTHER).
  template <class Visit>
  void for_each_with(const ArrayView& other, Visit visit) const {
    arr::for_each_pair(layout, other.layout, visit);
  }

  // The seven extents of a temporary of this shape (1 beyond the rank).
  void temporary_extents(int32_t out[MAX_RANK]) const;
};

// Stops with the shape-mismatch report at the first of FIRST's dimensions
// whose extent differs in OTHER.
void require_same_shape(const ArrayView& first, const ArrayView& other);

// COUNT elements of SIZE bytes from Alloc for a result temporary; exhaustion
// (or a byte count beyond 2147483647) stops with the temporary message.
void* temporary_storage(int64_t count, int64_t size);

// A temporary of FIRST's shape for elements of type T.
template <class T>
T* make_temporary(vector_desc* result, const ArrayView& first) {
  first.temporary_extents(result->extent);
  T* data = static_cast<T*>(temporary_storage(first.count(), sizeof(T)));
  result->address = data;
  return data;
}

// Loads a T from an element address that may be unaligned.
using editing::load;

}  // namespace vexil
