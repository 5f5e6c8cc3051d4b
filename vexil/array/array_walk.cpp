// Shared walking, copying and result-block helpers of the array intrinsics.
#include "vexil/array/array_walk.h"

#include <algorithm>

#include "vexil/storage.h"

namespace vexil::arr {

// The extents are compared as stored, so 0 and -1 count as a mismatch although both are empty.
// RANK is not clamped here: the caller must hold it to MAX_RANK, and a rank of 0 or below compares
// nothing.
void require_same_shape(const dim_desc* a, const dim_desc* b, int rank) {
  for (int k = 0; k < rank; ++k)
    if (a[k].extent != b[k].extent)
      crash("Shape mismatch: Dimension %d extents are %d and %d", k + 1, a[k].extent, b[k].extent);
}

void* result_block(int64_t count, int64_t size, const char* message) {
  // Both factors are clamped before multiplying, because two negative ones would give a positive
  // product.
  if (count < 0) count = 0;
  if (size < 0) size = 0;
  // Both factors are below 2^31, so the product fits 64 bits.
  int64_t bytes = count * size;
  // This test must come before the narrowing cast: 65536 elements of 65536 bytes make 2^32, which
  // would narrow to a request for 0 bytes.
  if (bytes > INT32_MAX) fatal(message);
  void* block = Alloc(static_cast<int32_t>(bytes));
  if (!block) fatal(message);
  return block;
}

// EXTENTS is read only below RANK, so a caller may leave the rest of its array unset.
void describe(vector_desc* out, void* address, int rank, const int32_t* extents) {
  out->address = address;
  for (int k = 0; k < MAX_RANK; ++k) out->extent[k] = k < rank ? extents[k] : 1;
}

void describe(cvector_desc* out, void* address, int32_t char_len, int rank, const int32_t* extents) {
  out->address = static_cast<char*>(address);
  out->char_len = char_len;
  for (int k = 0; k < MAX_RANK; ++k) out->extent[k] = k < rank ? extents[k] : 1;
}

namespace {

template <size_t N>
void copy_fixed(char* to, ptrdiff_t to_step, const char* from, ptrdiff_t from_step, int64_t count) {
  if (from_step == 0 && to_step == static_cast<ptrdiff_t>(N)) {
    // One element repeated into a contiguous run: a fill that vectorises.
    struct Element {
      char bytes[N];
    } value;
    // The element is copied out first, so the stores below cannot change the value being repeated.
    std::memcpy(&value, from, N);
    Element* out = reinterpret_cast<Element*>(to);
    for (int64_t i = 0; i < count; ++i) out[i] = value;
    return;
  }
  for (int64_t i = 0; i < count; ++i, to += to_step, from += from_step) std::memcpy(to, from, N);
}

}  // namespace

void copy_run(char* to, ptrdiff_t to_step, const char* from, ptrdiff_t from_step, int64_t count,
              size_t size) {
  if (count <= 0 || size == 0) return;
  auto whole = static_cast<ptrdiff_t>(size);
  // Only this case moves the run as a whole and so tolerates any overlap; the others go element by
  // element from the first.
  if (to_step == whole && from_step == whole) {
    std::memmove(to, from, static_cast<size_t>(count) * size);
    return;
  }
  switch (size) {
    case 1: return copy_fixed<1>(to, to_step, from, from_step, count);
    case 2: return copy_fixed<2>(to, to_step, from, from_step, count);
    case 4: return copy_fixed<4>(to, to_step, from, from_step, count);
    case 8: return copy_fixed<8>(to, to_step, from, from_step, count);
    case 16: return copy_fixed<16>(to, to_step, from, from_step, count);
    default:
      for (int64_t i = 0; i < count; ++i, to += to_step, from += from_step) std::memmove(to, from, size);
  }
}

void fill_run(char* to, ptrdiff_t to_step, const char* value, int64_t count, size_t size) {
  if (count <= 0 || size == 0) return;
  if (size == 1 && to_step == 1) {
    std::memset(to, *value, static_cast<size_t>(count));
    return;
  }
  // A source stride of 0 rereads VALUE for each element; sizes 1, 2, 4, 8 and 16 with a contiguous
  // target then reach the fill loop of copy_fixed.
  copy_run(to, to_step, value, 0, count, size);
}

Cursor::Cursor(char* base, int dims, const int32_t* ext, const ptrdiff_t* mul) : base_(base) {
  start();
  for (int k = 0; k < dims; ++k)
    if (!take(ext[k], mul[k])) return;  // empty: done from the start
  // Only finish() clears done_ and empty_. Extents 4 and 3 with multipliers 8 and 32 have merged
  // by now into one run of 12, since 32 = 8 * 4; with multipliers 8 and 40 they stay two
  // dimensions, walked as runs of 4.
  finish();
}

void Cursor::advance(int64_t n) {
  idx_[0] += n;
  here_ += n * mul_[0];
  if (idx_[0] < ext_[0]) return;
  for (int k = 0;; ++k) {
    // Undoes the finished dimension, then carries into the next. With extents 3, 2 and multipliers
    // 4, 20, the first run ends at base + 12, goes back to base and on to base + 20. This is exact
    // only if the run ended precisely at its extent.
    here_ -= ext_[k] * mul_[k];
    idx_[k] = 0;
    if (k + 1 == dims_) {
      done_ = true;
      return;
    }
    here_ += mul_[k + 1];
    if (++idx_[k + 1] < ext_[k + 1]) return;
  }
}

void Cursor::rewind() {
  for (int k = 0; k < dims_; ++k) idx_[k] = 0;
  here_ = base_;
  // An empty array stays at its end even after a rewind.
  done_ = empty_;
}

int64_t copy_cursor(Cursor& to, Cursor& from, int64_t limit, size_t size) {
  int64_t moved = 0;
  while (moved < limit && !to.done() && !from.done()) {
    // The two walks may break into runs differently: one run of 12 against runs of 4 moves in
    // three steps. Each term is positive here, so the loop progresses.
    int64_t n = std::min({to.run_left(), from.run_left(), limit - moved});
    copy_run(to.here(), to.step(), from.here(), from.step(), n, size);
    to.advance(n);
    from.advance(n);
    moved += n;
  }
  return moved;
}

}  // namespace vexil::arr
