// The length marker before and after each unformatted sequential record:
// the data byte count as a signed 32-bit little-endian integer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vexil {

constexpr int32_t kMarkerBytes = 4;

// On a little-endian host a marker is the count's own bytes: one move.
inline void encode_marker(int32_t n, unsigned char* out) {
  const auto u = static_cast<uint32_t>(n);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &u, kMarkerBytes);
    return;
  }
  for (int i = 0; i < kMarkerBytes; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

inline int32_t decode_marker(const unsigned char* in) {
  uint32_t u = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&u, in, kMarkerBytes);
    return static_cast<int32_t>(u);
  }
  for (int i = 0; i < kMarkerBytes; ++i) u |= uint32_t{in[i]} << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace vexil
