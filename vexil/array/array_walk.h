// What the array intrinsics share: the seven-dimension view of a descriptor,
// result blocks whose byte counts are formed in 64 bits, the shape check,
// element moves of any size and a cursor that walks an array in element order
// one contiguous-or-strided run at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexil/descriptors.h"
#include "vexil/frame/fatal.h"

namespace vexil::arr {

// An array seen as seven-dimensional: extents beyond the rank are 1 and
// their byte multipliers 0.  Callers refuse a rank above 7 with their own
// message; here it is never read past the descriptor.
struct Layout {
  char* base = nullptr;
  int32_t ext[MAX_RANK];
  ptrdiff_t mul[MAX_RANK];  // bytes

  Layout() {
    for (int k = 0; k < MAX_RANK; ++k) ext[k] = 1, mul[k] = 0;
  }
  Layout(const dim_desc* dims, void* address, int rank) : Layout() {
    base = static_cast<char*>(address);
    for (int k = 0; k < rank && k < MAX_RANK; ++k) ext[k] = dims[k].extent, mul[k] = dims[k].multiplier;
  }
  int64_t size() const {
    int64_t n = 1;
    for (int k = 0; k < MAX_RANK; ++k) n *= ext[k] < 0 ? 0 : ext[k];
    return n;
  }
};

inline Layout layout_of(const ptr_desc* d, int rank) { return Layout(d->dim, d->address, rank); }
inline Layout layout_of(const cptr_desc* d, int rank) { return Layout(d->dim, d->address, rank); }

// Elements of the first RANK dimensions (an extent below 0 counts as 0).
inline int64_t element_count(const dim_desc* dims, int rank) {
  int64_t n = 1;
  for (int k = 0; k < rank && k < MAX_RANK; ++k) n *= dims[k].extent < 0 ? 0 : dims[k].extent;
  return n;
}

// N * E for a count of elements built from extents (E >= 0), held at 2^31
// once past it: no request can be that large, and the product never wraps.
inline int64_t capped_product(int64_t n, int32_t e) {
  constexpr int64_t cap = int64_t{1} << 31;
  return n * e > cap ? cap : n * e;
}

// "Shape mismatch: Dimension %d extents are %d and %d" at the first of the
// RANK dimensions whose extents differ.
void require_same_shape(const dim_desc* a, const dim_desc* b, int rank);

// A block of COUNT * SIZE bytes from Alloc, or the fatal MESSAGE when the
// product does not fit a request or the heap is exhausted.  A zero-byte
// request gives a valid, freeable block.
void* result_block(int64_t count, int64_t size, const char* message);

// The message every array temporary reports on exhaustion.
inline constexpr const char* kTemporaryExhausted = "Cannot allocate array temporary - out of memory";

// Fills a result vector_desc: ADDRESS and the RANK extents, 1 beyond.
void describe(vector_desc* out, void* address, int rank, const int32_t* extents);
void describe(cvector_desc* out, void* address, int32_t char_len, int rank, const int32_t* extents);

// Moves one element of SIZE bytes.
inline void move_element(char* to, const char* from, size_t size) {
  switch (size) {
    case 1: *to = *from; break;
    case 2: std::memcpy(to, from, 2); break;
    case 4: std::memcpy(to, from, 4); break;
    case 8: std::memcpy(to, from, 8); break;
    case 16: std::memcpy(to, from, 16); break;
    default: std::memcpy(to, from, size);
  }
}

// COUNT elements of SIZE bytes from FROM (byte stride FROM_STEP) to TO (byte
// stride TO_STEP); contiguous runs move as one block.
void copy_run(char* to, ptrdiff_t to_step, const char* from, ptrdiff_t from_step, int64_t count,
              size_t size);

// COUNT copies of the SIZE-byte element VALUE at TO, byte stride TO_STEP.
void fill_run(char* to, ptrdiff_t to_step, const char* value, int64_t count, size_t size);

// Walks an array in element order (dimension 1 fastest), one run of the
// innermost remaining dimension at a time.  Dimensions of extent 1 are
// dropped and dimensions that continue the previous one are merged, so a
// contiguous array is a single run.
class Cursor {
 public:
  Cursor() = default;
  // An empty array (some extent 0) is at its end from the start.
  Cursor(char* base, int dims, const int32_t* ext, const ptrdiff_t* mul);
  explicit Cursor(const Layout& l) : Cursor(l.base, MAX_RANK, l.ext, l.mul) {}

  bool done() const { return done_; }
  char* here() const { return here_; }
  ptrdiff_t step() const { return mul_[0]; }
  // Elements left in the current run.
  int64_t run_left() const { return ext_[0] - idx_[0]; }
  // Moves on by N elements, N at most run_left().
  void advance(int64_t n);
  // Back to the first element.
  void rewind();

 private:
  char* base_ = nullptr;
  char* here_ = nullptr;
  int dims_ = 0;
  bool done_ = true;
  bool empty_ = true;
  int64_t ext_[MAX_RANK] = {};
  ptrdiff_t mul_[MAX_RANK] = {};
  int64_t idx_[MAX_RANK] = {};
};

// Copies elements from FROM to TO, both walked in element order, until either
// ends; returns how many were moved.
int64_t copy_cursor(Cursor& to, Cursor& from, int64_t limit, size_t size);

}  // namespace vexil::arr

namespace vexil::arr {

// Calls F(element of A, element of B) for every element of two arrays of the
// same extents (those of A), walked together in element order.
template <class F>
void for_each_pair(const Layout& a, const Layout& b, F&& f) {
  if (a.size() == 0) return;
  int64_t idx[MAX_RANK] = {};
  const char* pa = a.base;
  const char* pb = b.base;
  for (;;) {
    for (int64_t i = 0; i < a.ext[0]; ++i) f(pa + i * a.mul[0], pb + i * b.mul[0]);
    int k = 1;
    for (; k < MAX_RANK; ++k) {
      if (++idx[k] < a.ext[k]) {
        pa += a.mul[k], pb += b.mul[k];
        break;
      }
      pa -= (a.ext[k] - 1) * a.mul[k], pb -= (a.ext[k] - 1) * b.mul[k];
      idx[k] = 0;
    }
    if (k == MAX_RANK) return;
  }
}

}  // namespace vexil::arr
