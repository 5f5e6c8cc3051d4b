// The thin allocator over the host heap.  Sizes are 32-bit signed at the
// interface; every byte count is formed in 64 bits so that a product that does
// not fit is exhaustion, never a smaller block.
#include "vexil/storage.h"
#include "vexil/array/heap.h"
#include "vexil/frame/fatal.h"

#include <cstdlib>

using vexil::heap_block;

extern "C" {

RT_API void* Alloc(int32_t size) { return heap_block(size); }

RT_API void* Alloc1(int32_t size) { return heap_block(size); }

RT_API void DeAlloc(void* address, int32_t) { std::free(address); }

RT_API void* ReAlloc_90(void* address, int32_t element_size, int32_t, int32_t new_count) {
  int64_t bytes = static_cast<int64_t>(element_size) * new_count;
  if (bytes < 0 || static_cast<uint64_t>(bytes) > SIZE_MAX / 2) vexil::fatal("Out of memory");
  // realloc(p, 0) may free p and answer null: a resize to nothing keeps a
  // valid block that can still be freed.
  void* resized = std::realloc(address, bytes == 0 ? 1 : static_cast<size_t>(bytes));
  if (!resized) vexil::fatal("Out of memory");
  return resized;
}

}  // extern "C"
