// The length marker before and after each unformatted sequential record:
// the data byte count as a signed 32-bit little-endian integer.
#pragma once

#include <cstdint>

namespace vexil {

constexpr int32_t kMarkerBytes = 4;

inline void encode_marker(int32_t n, unsigned char* out) {
  const auto u = static_cast<uint32_t>(n);
  for (int i = 0; i < kMarkerBytes; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

inline int32_t decode_marker(const unsigned char* in) {
  uint32_t u = 0;
  for (int i = 0; i < kMarkerBytes; ++i) u |= uint32_t{in[i]} << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace vexil
