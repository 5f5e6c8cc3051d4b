// ISHFTC and the kind selectors.
#include "vexil/frame/fatal.h"
#include "vexil/numeric.h"

namespace {

uint32_t low_bits(int32_t n) { return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u; }

// Sign-extends the low BITS bits of V, so the value reads the same at any width.
int32_t at_width(uint32_t v, int32_t bits) {
  if (bits >= 32) return static_cast<int32_t>(v);
  uint32_t sign = 1u << (bits - 1);
  return static_cast<int32_t>(((v & low_bits(bits)) ^ sign) - sign);
}

}  // namespace

extern "C" {

// The SIZE rightmost bits rotate in one step; bits SIZE to BITS-1 stay.  The
// rotated part is always masked to SIZE bits, so a sign-extended narrow I
// brings no extension bits in.
RT_API int32_t ishftc(int32_t i, int32_t shift, int32_t size, int32_t bits) {
  int32_t width = bits > 32 || bits < 1 ? 32 : bits;
  if (size < 1 || size > width) crash("SIZE argument (%d) to ISHFTC intrinsic out of range", size);
  if (shift > size || shift < -size) crash("SHIFT argument (%d) to ISHFTC intrinsic out of range", shift);
  uint32_t v = static_cast<uint32_t>(i);
  uint32_t mask = low_bits(size);
  uint32_t keep = v & low_bits(width) & ~mask;
  uint64_t low = v & mask;
  int32_t left = ((shift % size) + size) % size;
  uint32_t rotated = static_cast<uint32_t>(((low << left) | (low >> (size - left))) & mask);
  return at_width(keep | rotated, width);
}

RT_API int32_t iselect(int32_t r) { return r <= 2 ? 1 : r <= 4 ? 2 : r <= 9 ? 3 : -1; }

RT_API int32_t iselectb(int32_t r) { return r <= 2 ? 1 : r <= 4 ? 2 : r <= 9 ? 4 : -1; }

}  // extern "C"

namespace {

// The row of the SELECTED_REAL_KIND table: 0 single, 1 double, or the
// negative answer.
int32_t real_kind_row(int32_t p, int32_t r) {
  if (p < 7 && r <= 37) return 0;
  if (p < 16 && r <= 307) return 1;
  if (r > 307) return p > 15 ? -3 : -2;
  return -1;
}

int32_t real_kind(int32_t p, int32_t r, const int32_t (&kinds)[2]) {
  int32_t row = real_kind_row(p, r);
  return row < 0 ? row : kinds[row];
}

}  // namespace

extern "C" {

RT_API int32_t rselect(int32_t p, int32_t r) { return real_kind(p, r, {1, 2}); }

RT_API int32_t rselectb(int32_t p, int32_t r) { return real_kind(p, r, {4, 8}); }

}  // extern "C"
