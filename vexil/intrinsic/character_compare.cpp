// The collating rule of the character relational operators: bytes compare as
// unsigned values, zero bytes included, and the shorter operand is taken as
// padded with blanks.
#include <cstring>

#include "vexil/character.h"
#include "vexil/intrinsic/character_length.h"

namespace {

int32_t sign_of(int v) { return (v > 0) - (v < 0); }

// The sign of LONGER's tail against the blanks the shorter one is padded with.
int32_t tail_against_blanks(const unsigned char* tail, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (tail[i] != ' ') return tail[i] < ' ' ? -1 : 1;
  return 0;
}

}  // namespace

extern "C" RT_API int32_t charcmp(const char* a, const char* b, int32_t a_len, int32_t b_len) {
  a_len = vexil::usable_length(a_len);
  b_len = vexil::usable_length(b_len);
  int32_t common = a_len < b_len ? a_len : b_len;
  if (common > 0) {
    int32_t head = sign_of(std::memcmp(a, b, static_cast<size_t>(common)));
    if (head != 0) return head;
  }
  auto ua = reinterpret_cast<const unsigned char*>(a);
  auto ub = reinterpret_cast<const unsigned char*>(b);
  if (a_len > b_len) return tail_against_blanks(ua + common, a_len - common);
  return -tail_against_blanks(ub + common, b_len - common);
}
