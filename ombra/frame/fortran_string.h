// Fortran CHARACTER data as the library sees it: an address and a length,
// blank-padded, no terminator.  A length of 0 or less is an empty string.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ombra {

inline std::string_view fstr(const char* p, int32_t len) {
  return len > 0 && p ? std::string_view(p, static_cast<size_t>(len)) : std::string_view();
}

inline std::string_view trim_right(std::string_view s) {
  size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

// Copies TEXT into DEST, cut at its length or blank-padded to it.
inline void assign(char* dest, int32_t len, std::string_view text) {
  if (len <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(len));
  if (n > 0) std::memmove(dest, text.data(), n);
  std::memset(dest + n, ' ', static_cast<size_t>(len) - n);
}

// A fixed-size blank-padded work field.
template <size_t N>
struct BlankPadded {
  char text[N];
  BlankPadded() { std::memset(text, ' ', N); }
  explicit BlankPadded(std::string_view s) { assign(text, N, s); }
  std::string_view view() const { return std::string_view(text, N); }
  std::string_view trimmed() const { return trim_right(view()); }
};

}  // namespace ombra
