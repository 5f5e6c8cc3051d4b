// Small helpers shared by the CHARACTER intrinsics.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexil {

// A length as the intrinsics use it: a negative length is an empty string.
inline int32_t usable_length(int32_t len) { return len < 0 ? 0 : len; }

inline std::string_view text(const char* s, int32_t len) {
  return len > 0 ? std::string_view(s, static_cast<size_t>(len)) : std::string_view();
}

// Position (1-based) of the last non-blank byte, 0 when there is none.
int32_t last_non_blank(std::string_view s);

}  // namespace vexil
