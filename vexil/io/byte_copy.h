// Copies of the few bytes an unformatted item or record often is: up to 32
// bytes move as two overlapping loads and stores, without a library call.
#pragma once

#include <cstddef>
#include <cstring>
#include <emmintrin.h>

#include "editing/field_writer.h"

namespace vexil {

// COUNT bytes from FROM to TO; the two do not overlap.
inline void copy_bytes(char* to, const char* from, size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    editing::copy_ends<__m128i>(to, from, count);
  } else if (count >= 8) {
    editing::copy_ends<double>(to, from, count);
  } else if (count >= 4) {
    editing::copy_ends<float>(to, from, count);
  } else if (count > 0) {
    editing::copy_few(to, from, count);
  }
}

}  // namespace vexil
