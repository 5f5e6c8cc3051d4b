// A value read from bytes that may lie at any address: compiled code passes
// items and array elements wherever they stand, and descriptors keep their
// fields unaligned.
#pragma once

#include <cstring>

namespace editing {

template <typename T>
inline T load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace editing
