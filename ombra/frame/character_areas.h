// Character areas as CCOPY# and the checked assignment see them: whether two
// areas overlap, and the blank-padded copy.
#pragma once

#include <cstdint>

#include "ombra/frame/fortran_string.h"

namespace ombra {

// True when both areas are non-empty and share a byte.
inline bool areas_overlap(const char* a, int32_t a_len, const char* b, int32_t b_len) {
  auto as = reinterpret_cast<uintptr_t>(a), bs = reinterpret_cast<uintptr_t>(b);
  return a_len > 0 && b_len > 0 && as < bs + static_cast<uint32_t>(b_len) &&
         bs < as + static_cast<uint32_t>(a_len);
}

// CCOPY#: SRC into DST, cut or padded with blanks to DST_LEN.
inline void copy_characters(const char* src, int32_t src_len, char* dst, int32_t dst_len) {
  assign(dst, dst_len, fstr(src, src_len));
}

}  // namespace ombra
