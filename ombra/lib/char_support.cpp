// Character assignment, comparison and concatenation for compiled code.
#include <cstring>

#include "ombra/character.h"
#include "ombra/frame/character_areas.h"
#include "ombra/frame/errors.h"
#include "ombra/lib/compare.h"
#include "ombra/frame/fortran_string.h"

// Called by the CONCAT# entry with the address of its operands.
extern "C" void ombra_concat_body(const uint32_t* ops) {
  // Word 0 is the number of pieces, words 1 and 2 the destination's address and length, then an
  // address and a length for each piece: piece 1 is ops[5] and ops[6].
  const int32_t n = static_cast<int32_t>(ops[0]);
  char* dst = reinterpret_cast<char*>(ops[1]);
  const int32_t dst_len = static_cast<int32_t>(ops[2]);
  int32_t remaining = std::max(dst_len, 0);
  int32_t at = 0;
  for (int32_t k = 0; k < n && remaining > 0; ++k) {
    const char* piece = reinterpret_cast<const char*>(ops[3 + 2 * k]);
    int32_t len = std::max(static_cast<int32_t>(ops[4 + 2 * k]), 0);
    // Tested against the whole destination, not just the part still to be filled. Pieces before
    // this one are already copied and stay there, without the blank padding.
    if (ombra::areas_overlap(piece, len, dst, dst_len)) {
      ombra::fail(38);
      return;  // the report returned: abandon the assignment
    }
    int32_t take = std::min(len, remaining);
    if (take > 0) std::memcpy(dst + at, piece, static_cast<size_t>(take));
    at += take;
    remaining -= take;
  }
  // "AB" and "C" into five characters: AT is 3 and two blanks follow.
  if (remaining > 0) std::memset(dst + at, ' ', static_cast<size_t>(remaining));
}

extern "C" int32_t ombra_ccomp_body(const char* a, int32_t a_len, const char* b, int32_t b_len) {
  return ombra::compare_padded(ombra::fstr(a, a_len), ombra::fstr(b, b_len));
}

extern "C" RT_API void CCOPY_h(const char* src, int32_t src_len, char* dst, int32_t dst_len) {
  ombra::copy_characters(src, src_len, dst, dst_len);
}
