// Character comparison as the compiled code sees it: unsigned codes, the
// shorter string padded with blanks.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ombra {

// -1, 0 or 1 for A against B.
inline int compare_padded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  const int c = common ? std::memcmp(a.data(), b.data(), common) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  // The rest of the longer string against blanks.
  const std::string_view tail = a.size() > b.size() ? a.substr(common) : b.substr(common);
  const int sign = a.size() > b.size() ? 1 : -1;
  for (char ch : tail) {
    const auto u = static_cast<unsigned char>(ch);
    if (u != ' ') return u > ' ' ? sign : -sign;
  }
  return 0;
}

}  // namespace ombra
