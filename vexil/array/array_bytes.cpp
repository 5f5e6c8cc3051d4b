// Byte counts of arrays, formed in 64 bits.
#include "vexil/array/heap.h"

namespace vexil {

int64_t array_bytes(int64_t element_size, const int32_t* extent, int32_t count) {
  if (element_size < 0) return -1;
  bool empty = element_size == 0;
  for (int32_t k = 0; k < count; ++k) {
    if (extent[k] < 0) return -1;
    if (extent[k] == 0) empty = true;
  }
  if (empty) return 0;
  int64_t bytes = element_size;
  for (int32_t k = 0; k < count; ++k) {
    bytes *= extent[k];  // both factors below 2^31: no overflow
    if (bytes >= kHeapLimit) return -1;
  }
  return bytes >= kHeapLimit ? -1 : bytes;
}

}  // namespace vexil
