// Arithmetic on descriptor words.  Descriptor words are 32-bit and the
// products and sums formed from them wrap, as compiled code expects; the
// wrapping goes through unsigned types.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdint>

#include "vexil/descriptors.h"

namespace vexil {

inline int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrap_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The number of dimension slots a loop over RANK dimensions may visit.
inline int32_t loop_rank(int32_t rank) { return std::clamp<int32_t>(rank, 0, MAX_RANK); }

// extent + lower_bound - 1.
inline int32_t upper_bound(const dim_desc& d) { return wrap_sub(wrap_add(d.extent, d.lower_bound), 1); }

// upper - lower + 1, or 0 when upper < lower, in 64 bits.
inline int64_t extent_between(int32_t lower, int32_t upper) {
  return upper < lower ? 0 : int64_t{upper} - lower + 1;
}

// Product of COUNT extents, wrapping.
inline int32_t extent_product(const int32_t* extent, int32_t count) {
  int32_t product = 1;
  for (int32_t k = 0; k < count; ++k) product = wrap_mul(product, extent[k]);
  return product;
}
inline int32_t extent_product(const dim_desc* dim, int32_t count) {
  int32_t product = 1;
  for (int32_t k = 0; k < count; ++k) product = wrap_mul(product, dim[k].extent);
  return product;
}

// Lays out RANK dimensions from the lower/upper pairs that follow in PAIRS
// (at most MAX_RANK pairs are read): bounds, extents, and a running
// multiplier that starts at FIRST_MULTIPLIER.  Returns the offset (minus the
// sum of lower bound times multiplier); FITS is cleared when an extent does
// not fit its 32-bit word.
int32_t lay_out_bounds(dim_desc* dim, int32_t rank, int32_t first_multiplier, va_list& pairs,
                       bool* fits);

// Reads COUNT (at most MAX_RANK) int32 values from VALUES.
inline void read_values(va_list& values, int32_t* out, int32_t count) {
  for (int32_t k = 0; k < loop_rank(count); ++k) out[k] = va_arg(values, int32_t);
}

}  // namespace vexil
