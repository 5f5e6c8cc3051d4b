// Copies of the few bytes an unformatted item or record often is: up to 32
// bytes move as two overlapping loads and stores, without a library call.
#pragma once

#include <cstddef>
#include <cstring>
#include <emmintrin.h>

namespace vexil {

namespace byte_copy {

// COUNT bytes, from sizeof(T) to twice as many: the first and the last
// sizeof(T) of them, overlapping in the middle.
template <typename T>
inline void copy_ends(char* to, const char* from, size_t count) {
  T head, tail;
  std::memcpy(&head, from, sizeof(T));
  std::memcpy(&tail, from + count - sizeof(T), sizeof(T));
  std::memcpy(to, &head, sizeof(T));
  std::memcpy(to + count - sizeof(T), &tail, sizeof(T));
}

}  // namespace byte_copy

// COUNT bytes from FROM to TO; the two do not overlap.
inline void copy_bytes(char* to, const char* from, size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    byte_copy::copy_ends<__m128i>(to, from, count);
  } else if (count >= 8) {
    byte_copy::copy_ends<double>(to, from, count);
  } else if (count >= 4) {
    byte_copy::copy_ends<float>(to, from, count);
  } else if (count > 0) {
    const char first = from[0], middle = from[count / 2], last = from[count - 1];
    to[0] = first;
    to[count / 2] = middle;
    to[count - 1] = last;
  }
}

}  // namespace vexil
