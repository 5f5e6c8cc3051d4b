// INDEX, SCAN and VERIFY, forwards and with BACK.
#include <array>
#include <cstring>
#include <string>

#include "vexil/character.h"
#include "vexil/intrinsic/character_length.h"

namespace {

using vexil::text;
using vexil::usable_length;

int32_t position(size_t found) {
  return found == std::string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}

// Up to this length a backward search by direct comparison stays cheap.
constexpr int32_t kShortSubstring = 16;

// memmem searches in linear time whatever the repetition in the operands.
int32_t first_match(const char* s, int32_t s_len, const char* sub, int32_t sub_len) {
  const void* found = memmem(s, static_cast<size_t>(s_len), sub, static_cast<size_t>(sub_len));
  return found ? static_cast<int32_t>(static_cast<const char*>(found) - s) + 1 : 0;
}

int32_t index_of(const char* s, const char* sub, bool back, int32_t s_len, int32_t sub_len) {
  s_len = usable_length(s_len);
  sub_len = usable_length(sub_len);
  if (sub_len == 0) return back ? s_len + 1 : 1;
  if (sub_len > s_len) return 0;
  if (!back) return first_match(s, s_len, sub, sub_len);
  if (sub_len <= kShortSubstring) return position(text(s, s_len).rfind(text(sub, sub_len)));
  // A long substring is searched for forwards in the reversed operands.
  std::string hay(text(s, s_len).rbegin(), text(s, s_len).rend());
  std::string needle(text(sub, sub_len).rbegin(), text(sub, sub_len).rend());
  int32_t reversed = first_match(hay.data(), s_len, needle.data(), sub_len);
  return reversed == 0 ? 0 : s_len - (reversed - 1) - sub_len + 1;
}

// The byte values that occur in SET.
std::array<bool, 256> members(std::string_view set) {
  std::array<bool, 256> in{};
  for (char c : set) in[static_cast<unsigned char>(c)] = true;
  return in;
}

// Position of the first (last, with BACK) byte of S whose membership in SET
// is WANTED; 0 when there is none.
int32_t find_by_membership(const char* s, const char* set, bool back, int32_t s_len, int32_t set_len,
                           bool wanted) {
  s_len = usable_length(s_len);
  auto in = members(text(set, usable_length(set_len)));
  auto bytes = reinterpret_cast<const unsigned char*>(s);
  if (back) {
    for (int32_t i = s_len; i > 0; --i)
      if (in[bytes[i - 1]] == wanted) return i;
  } else {
    for (int32_t i = 0; i < s_len; ++i)
      if (in[bytes[i]] == wanted) return i + 1;
  }
  return 0;
}

}  // namespace

extern "C" {

RT_API int32_t charindex(const char* s, const char* sub, int32_t s_len, int32_t sub_len) {
  return index_of(s, sub, false, s_len, sub_len);
}

RT_API int32_t charindex3(const char* s, const char* sub, int32_t back, int32_t s_len,
                          int32_t sub_len) {
  return index_of(s, sub, back != 0, s_len, sub_len);
}

RT_API int32_t scan(const char* s, const char* set, int32_t s_len, int32_t set_len) {
  return find_by_membership(s, set, false, s_len, set_len, true);
}

RT_API int32_t scan3(const char* s, const char* set, int32_t back, int32_t s_len, int32_t set_len) {
  return find_by_membership(s, set, back != 0, s_len, set_len, true);
}

RT_API int32_t verify(const char* s, const char* set, int32_t s_len, int32_t set_len) {
  return find_by_membership(s, set, false, s_len, set_len, false);
}

RT_API int32_t verify3(const char* s, const char* set, int32_t back, int32_t s_len,
                       int32_t set_len) {
  return find_by_membership(s, set, back != 0, s_len, set_len, false);
}

}  // extern "C"
