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

}  // namespace vexil::namelist
