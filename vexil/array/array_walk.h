// What the array intrinsics share: the seven-dimension view of a descriptor,
// result blocks whose byte counts are formed in 64 bits, the shape check,
// element moves of any size and a cursor that walks an array in element order
// one contiguous-or-strided run at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexil/descriptors.h"
#include "vexil/frame/fatal.h"

namespace vexil::arr {

// How many of a descriptor's dimensions a walk reads: a negative rank is a
// scalar and no walk reads beyond the seventh.  Callers that must refuse a
// rank outside 0 to 7 compare it with this and report with their own message.
inline int walked_rank(int32_t rank) { return std::clamp<int32_t>(rank, 0, MAX_RANK); }

// An array seen as seven-dimensional: extents beyond the rank are 1 and
// their byte multipliers 0.
struct Layout {
  char* base = nullptr;
  int32_t ext[MAX_RANK];
  ptrdiff_t mul[MAX_RANK];  // bytes

  Layout() {
    for (int k = 0; k < MAX_RANK; ++k) ext[k] = 1, mul[k] = 0;
  }
  Layout(const dim_desc* dims, void* address, int rank) : Layout() {
    base = static_cast<char*>(address);
    for (int k = 0; k < walked_rank(rank); ++k) ext[k] = dims[k].extent, mul[k] = dims[k].multiplier;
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
  for (int k = 0; k < walked_rank(rank); ++k) n *= dims[k].extent < 0 ? 0 : dims[k].extent;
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
// contiguous array is a single run.  This is the one walk over a descriptor's
// elements: the array intrinsics, the elemental intrinsics, unformatted
// transfers and internal files all step through arrays with it.
class Cursor {
 public:
  // At its end.  Only the dimensions taken are ever read, so the arrays are
  // left as they are until then.
  constexpr Cursor() {}
  // An empty array (some extent 0 or below) is at its end from the start.
  Cursor(char* base, int dims, const int32_t* ext, const ptrdiff_t* mul);
  explicit Cursor(const Layout& l) : Cursor(l.base, MAX_RANK, l.ext, l.mul) {}
  // The walked_rank(RANK) dimensions of DIMS, the first element at BASE.
  Cursor(char* base, const dim_desc* dims, int32_t rank);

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
  int64_t ext_[MAX_RANK];
  ptrdiff_t mul_[MAX_RANK];
  int64_t idx_[MAX_RANK];

  void start() { ext_[0] = 0, mul_[0] = 0, idx_[0] = 0; }
  // Adds a dimension; false when it is empty.
  bool take(int32_t ext, ptrdiff_t mul) {
    if (ext <= 0) return false;
    if (ext == 1) return true;
    if (dims_ > 0 && mul == mul_[dims_ - 1] * ext_[dims_ - 1]) {
      ext_[dims_ - 1] *= ext;
      return true;
    }
    ext_[dims_] = ext;
    mul_[dims_] = mul;
    idx_[dims_] = 0;
    ++dims_;
    return true;
  }
  void finish() {
    if (dims_ == 0) ext_[0] = 1, mul_[0] = 0, dims_ = 1;  // a single element
    here_ = base_;
    done_ = empty_ = false;
  }
};

inline Cursor::Cursor(char* base, const dim_desc* dims, int32_t rank) : base_(base) {
  start();
  for (int k = 0; k < walked_rank(rank); ++k)
    if (!take(dims[k].extent, dims[k].multiplier)) return;  // empty: done from the start
  finish();
}

// Copies elements from FROM to TO, both walked in element order, until either
// ends; returns how many were moved.
int64_t copy_cursor(Cursor& to, Cursor& from, int64_t limit, size_t size);

// Calls F(element) for every element AT walks over, in element order.
template <class F>
void for_each_element(Cursor at, F&& f) {
  for (; !at.done();) {
    const int64_t n = at.run_left();
    char* p = at.here();
    const ptrdiff_t step = at.step();
    for (int64_t i = 0; i < n; ++i) f(p + i * step);
    at.advance(n);
  }
}

// Calls F(element of A, element of B) for the elements of two walks taken
// together in element order, until either ends.
template <class F>
void for_each_pair(Cursor a, Cursor b, F&& f) {
  while (!a.done() && !b.done()) {
    const int64_t n = std::min(a.run_left(), b.run_left());
    char* pa = a.here();
    char* pb = b.here();
    const ptrdiff_t sa = a.step(), sb = b.step();
    for (int64_t i = 0; i < n; ++i) f(pa + i * sa, pb + i * sb);
    a.advance(n);
    b.advance(n);
  }
}

}  // namespace vexil::arr

namespace vexil::arr {

// Calls F(element of A, element of B) for every element of two arrays of the
// same extents (those of A), walked together in element order.
template <class F>
void for_each_pair(const Layout& a, const Layout& b, F&& f) {
  for_each_pair(Cursor(a), Cursor(b.base, MAX_RANK, a.ext, b.mul), f);
}

}  // namespace vexil::arr
