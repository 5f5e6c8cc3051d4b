// CHARACTER assignment and concatenation of two scalars.
#include <cstring>

#include "vexil/character.h"
#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/character_length.h"
#include "vexil/storage.h"

using vexil::usable_length;

extern "C" {

// The copy is a move, so a destination that overlaps its source (either way
// round) receives the source as it was; then the tail is blank-filled.
RT_API void chasgn(char* dest, int32_t dest_len, const char* src, int32_t src_len) {
  dest_len = usable_length(dest_len);
  src_len = usable_length(src_len);
  int32_t n = dest_len < src_len ? dest_len : src_len;
  if (n > 0) std::memmove(dest, src, static_cast<size_t>(n));
  if (dest_len > n) std::memset(dest + n, ' ', static_cast<size_t>(dest_len - n));
}

RT_API char_temp* chcat(char_temp* result, const char* a, int32_t a_len, const char* b,
                             int32_t b_len) {
  a_len = usable_length(a_len);
  b_len = usable_length(b_len);
  int64_t total = int64_t{a_len} + b_len;
  result->address = nullptr;
  result->length = 0;
  if (total == 0) return result;
  char* block = total <= INT32_MAX ? static_cast<char*>(Alloc(static_cast<int32_t>(total))) : nullptr;
  if (!block) vexil::fatal("Out of memory");
  if (a_len > 0) std::memcpy(block, a, static_cast<size_t>(a_len));
  if (b_len > 0) std::memcpy(block + a_len, b, static_cast<size_t>(b_len));
  result->address = block;
  result->length = static_cast<int32_t>(total);
  return result;
}

}  // extern "C"
