// The number of elements of a namelist object or component.
#pragma once

#include <cstdint>

#include "vexil/frame.h"
#include "vexil/namelist.h"

namespace vexil::namelist {

constexpr const char* kImpossible = "Impossible error in NAMELIST input";

// Product of the extents in 64 bits (1 for a scalar); an empty dimension
// makes the object empty.  A rank beyond the seven dimensions a shape can
// describe is a faulty descriptor.
inline int64_t element_count(const namelist_shape* shape) {
  if (!shape) return 1;
  if (shape->rank < 0 || shape->rank > 7) crash("%s", kImpossible);
  int64_t n = 1;
  for (int32_t d = 0; d < shape->rank; ++d) {
    if (shape->dim[d].extent <= 0) return 0;
    n *= shape->dim[d].extent;
  }
  return n;
}

// The address of element I of an object at ADDRESS with elements SIZE apart.
inline char* element_at(char* address, int64_t i, int64_t size) {
  return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) +
                                 static_cast<uintptr_t>(i * size));
}

// Calls SCALAR(address, type, length) for every value of an object or
// component, in order: each element of an array, each component of a derived
// type (recursively).  Stops at the first nonzero result and returns it.
template <typename Scalar>
int32_t for_each_value(char* address, int32_t type, int32_t char_len, const namelist_shape* shape,
                       const namelist_components* comps, Scalar scalar) {
  const int64_t n = element_count(shape);
  const int64_t size = shape ? shape->element_size : 0;
  for (int64_t i = 0; i < n; ++i) {
    char* at = element_at(address, i, size);
    if (type != NML_DERIVED) {
      if (int32_t code = scalar(at, type, char_len)) return code;
      continue;
    }
    for (int32_t k = 0; comps && k < comps->count; ++k) {
      const namelist_component& c = comps->component[k];
      if (int32_t code = for_each_value(at + c.offset, c.type, c.char_len, c.shape, c.components, scalar))
        return code;
    }
  }
  return 0;
}

}  // namespace vexil::namelist
