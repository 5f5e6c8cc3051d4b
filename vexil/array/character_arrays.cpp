// CHARACTER array assignment and concatenation.  An element receives its
// source cut to its own length or padded with blanks; elements are moved
// forward one after another, without looking for overlap.  A negative length
// counts as 0.
#include "vexil/character_arrays.h"

#include <algorithm>

#include "vexil/array/array_walk.h"

namespace vexil::arr {
namespace {

// The result is 64 bits wide so that two lengths can be added without wrapping before the sum is
// checked.
int64_t length(int32_t len) { return len < 0 ? 0 : len; }

// With a target length of 5, "abc" becomes "abc" and two blanks; with a target length of 2 it
// becomes "ab". memmove allows the source to overlap the target within this one element.
void assign(char* to, int64_t to_len, const char* from, int64_t from_len) {
  int64_t n = std::min(to_len, from_len);
  if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
  if (to_len > n) std::memset(to + n, ' ', static_cast<size_t>(to_len - n));
}

// A contiguous CHARACTER array as seven dimensions.
Layout layout_of_vector(const cvector_desc& v) {
  Layout l;
  l.base = v.address;
  ptrdiff_t running = static_cast<ptrdiff_t>(length(v.char_len));
  // Each multiplier is the byte size of everything below its dimension: length 5 with extents 3
  // and 2 gives multipliers 5 and 15, which the cursor merges into one run of 6 elements.
  for (int k = 0; k < MAX_RANK; ++k) l.ext[k] = v.extent[k], l.mul[k] = running, running *= v.extent[k];
  return l;
}

void assign_scalar(const Layout& to, int64_t to_len, const char* s, int32_t s_len) {
  // The target is paired with itself just to visit its elements; the second pointer is ignored.
  for_each_pair(to, to, [&](const char* e, const char*) { assign(const_cast<char*>(e), to_len, s, length(s_len)); });
}

// The pair walk takes its extents from TO and only the base and multipliers from the source, so
// callers must have matched the shapes first.
void assign_array(const Layout& to, int64_t to_len, const cptr_desc* from, int32_t rank) {
  Layout src = layout_of(from, rank);
  int64_t from_len = length(from->char_len);
  for_each_pair(to, src, [&](const char* d, const char* s) { assign(const_cast<char*>(d), to_len, s, from_len); });
}

// The concatenation of LEFT and RIGHT element by element; an operand with no
// array is the scalar (address, length).
struct Operand {
  // Null selects SCALAR. Otherwise this points to a layout owned by the caller, which must outlive
  // the call.
  const Layout* array;
  const char* scalar;
  int64_t len;
};

cvector_desc* concatenate(cvector_desc* result, int32_t rank, const cptr_desc* shape, const Operand& left,
                          const Operand& right) {
  int64_t len = left.len + right.len;
  int64_t count = element_count(shape->dim, rank);
  // Two lengths that each fit 32 bits may have a sum that does not, and char_len in the result is
  // 32 bits.
  if (len > INT32_MAX) fatal("Out of memory");
  char* block = static_cast<char*>(result_block(count, len, "Out of memory"));
  int32_t extents[MAX_RANK];
  for (int k = 0; k < rank && k < MAX_RANK; ++k) extents[k] = shape->dim[k].extent;
  describe(result, block, static_cast<int32_t>(len), std::clamp(rank, 0, MAX_RANK), extents);
  // An empty result is still given a block and described before returning, so the caller can
  // handle it like any other.
  if (len == 0 || count == 0) return result;
  // A scalar operand borrows the other operand's layout, so the walk has two arrays to step
  // through. At least one operand must therefore be an array.
  const Layout& a = left.array ? *left.array : *right.array;
  const Layout& b = right.array ? *right.array : *left.array;
  char* out = block;
  for_each_pair(a, b, [&](const char* pa, const char* pb) {
    const char* l = left.array ? pa : left.scalar;
    const char* r = right.array ? (left.array ? pb : pa) : right.scalar;
    std::memcpy(out, l, static_cast<size_t>(left.len));
    std::memcpy(out + left.len, r, static_cast<size_t>(right.len));
    // The result is packed in element order, so one advancing pointer serves whatever the strides
    // of the operands.
    out += len;
  });
  return result;
}

}  // namespace
}  // namespace vexil::arr

using namespace vexil::arr;

extern "C" {

RT_API void vec_ch_asgn_scalar_ch(cvector_desc to, const char* s, int32_t s_len) {
  assign_scalar(layout_of_vector(to), length(to.char_len), s, s_len);
}

RT_API void array_ch_asgn_scalar_ch(int32_t rank, const cptr_desc* to, const char* s, int32_t s_len) {
  assign_scalar(layout_of(to, rank), length(to->char_len), s, s_len);
}

RT_API void vec_ch_asgn_array_ch(cvector_desc to, int32_t rank, const cptr_desc* from) {
  for (int k = 0; k < rank && k < MAX_RANK; ++k)
    if (to.extent[k] != from->dim[k].extent)
      crash("Shape mismatch: Dimension %d extents are %d and %d", k + 1, to.extent[k], from->dim[k].extent);
  // The walk follows the source's rank; the destination's further extents are 1.
  Layout dest = layout_of_vector(to);
  // Both walks use these extents. A leftover extent above 1 would step the source through a
  // dimension it lacks, where its multiplier is 0, and repeat its elements.
  for (int k = std::max(rank, 0); k < MAX_RANK; ++k) dest.ext[k] = 1;
  assign_array(dest, length(to.char_len), from, rank);
}

RT_API void array_ch_asgn_array_ch(int32_t rank, const cptr_desc* to, int32_t, const cptr_desc* from) {
  // The rank is capped here because the shape check reads as many dimensions as it is told to.
  require_same_shape(to->dim, from->dim, std::min(rank, MAX_RANK));
  assign_array(layout_of(to, rank), length(to->char_len), from, rank);
}

RT_API cvector_desc* chcat_as(cvector_desc* result, int32_t rank, const cptr_desc* a, const char* s,
                              int32_t s_len) {
  Layout la = layout_of(a, rank);
  return concatenate(result, rank, a, {&la, nullptr, length(a->char_len)}, {nullptr, s, length(s_len)});
}

RT_API cvector_desc* chcat_sa(cvector_desc* result, int32_t rank, const char* s, int32_t s_len,
                              const cptr_desc* a) {
  Layout la = layout_of(a, rank);
  // The operand order sets the order of the text: the scalar comes first in each element, while
  // the shape still comes from the array.
  return concatenate(result, rank, a, {nullptr, s, length(s_len)}, {&la, nullptr, length(a->char_len)});
}

RT_API cvector_desc* chcat_aa(cvector_desc* result, int32_t rank, const cptr_desc* a, const cptr_desc* b) {
  // The result takes its shape from A alone, so B must be checked before anything is allocated or
  // walked.
  require_same_shape(a->dim, b->dim, std::min(rank, MAX_RANK));
  Layout la = layout_of(a, rank), lb = layout_of(b, rank);
  return concatenate(result, rank, a, {&la, nullptr, length(a->char_len)}, {&lb, nullptr, length(b->char_len)});
}

}  // extern "C"
