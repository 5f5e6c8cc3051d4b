// Element-by-element access to the arrays the elemental intrinsics receive
// (ptr_desc and cptr_desc, byte multipliers) and the contiguous temporaries
// they return.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexil/descriptors.h"

namespace vexil {

// The shape and element addresses of an argument array.  A rank outside 0..7
// is taken as the nearest of them, so no slot beyond the descriptor is read;
// a negative extent counts as 0.
struct ArrayView {
  char* base = nullptr;
  int rank = 0;
  int32_t extent[MAX_RANK] = {};
  int32_t multiplier[MAX_RANK] = {};

  ArrayView(int32_t rank, const ptr_desc* d);
  ArrayView(int32_t rank, const cptr_desc* d);

  int64_t count() const;

  // Calls visit(element address) for every element in array element order.
  template <class Visit>
  void for_each(Visit visit) const {
    for_each_with(*this, [&](char* at, char*) { visit(at); });
  }

  // Walks this array and OTHER (of the same extents) together:
  // visit(element of this, element of OTHER).
  template <class Visit>
  void for_each_with(const ArrayView& other, Visit visit) const {
    if (count() == 0) return;
    int32_t index[MAX_RANK] = {};
    char* at = base;
    char* at_other = other.base;
    for (;;) {
      visit(at, at_other);
      int k = 0;
      for (; k < rank; ++k) {
        at += multiplier[k];
        at_other += other.multiplier[k];
        if (++index[k] < extent[k]) break;
        at -= static_cast<ptrdiff_t>(multiplier[k]) * extent[k];
        at_other -= static_cast<ptrdiff_t>(other.multiplier[k]) * extent[k];
        index[k] = 0;
      }
      if (k == rank) return;
    }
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
template <class T>
T load(const char* at) {
  T value;
  __builtin_memcpy(&value, at, sizeof(T));
  return value;
}

}  // namespace vexil
