// ALLOCATE and DEALLOCATE of ALLOCATABLE arrays, automatic arrays and
// variables placed in dynamic storage.
#include "vexil/allocate.h"

#include "vexil/array/descriptor_math.h"
#include "vexil/array/heap.h"
#include "vexil/array/recorded_blocks.h"
#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

using namespace vexil;

namespace {

// The array's size in bytes: the element size times the product of all its
// extents, in 64 bits (never a multiplier, whose running product may have
// wrapped).  -1 for a rank outside 1 to 7 or a size that does not fit.
int64_t shape_bytes(const info_desc& shape, int32_t element_size) {
  if (shape.rank < 1 || shape.rank > MAX_RANK) return -1;
  return array_bytes(element_size, shape.dim, shape.rank);
}

void* allocate_allocatable(const info_desc& shape, int32_t element_size, int32_t* stat) {
  if (stat && *stat != 0) return nullptr;
  void* address = allocatable_alloc(shape_bytes(shape, element_size));
  if (stat)
    *stat = address ? 0 : 1;
  else if (!address)
    fatal("Cannot ALLOCATE ALLOCATABLE array - out of memory");
  return address;
}

void* automatic_array(const info_desc& shape, int32_t element_size) {
  void* address = heap_block(shape_bytes(shape, element_size));
  if (!address) fatal("Cannot get storage for automatic array - out of memory");
  return address;
}

void* dynamic_variable(int32_t size) {
  void* address = Alloc1(size);
  if (size != 0 && !address) fatal("Cannot get storage for variable - out of memory");
  return address;
}

}  // namespace

extern "C" {

RT_API void* Allocate_i(info_desc shape, int32_t element_size, int32_t* stat) {
  return allocate_allocatable(shape, element_size, stat);
}
RT_API void* Allocate_zi(info_desc shape, int32_t element_size, int32_t* stat) {
  return allocate_allocatable(shape, element_size, stat);
}

RT_API void Deallocate_i(void* address, info_desc, int32_t, int32_t* stat) {
  if (stat && *stat != 0) return;
  if (!address) {
    if (!stat) fatal("DEALLOCATE failure: ALLOCATABLE array is not ALLOCATEd");
    *stat = 1;
    return;
  }
  // The size is not checked against the block, as for __BRKf90_aaDeAlloc.
  release_allocatable(address, stat);
}

RT_API void* check_Allocate_i(info_desc shape, int32_t element_size) {
  return automatic_array(shape, element_size);
}
RT_API void* Alloc_zi(info_desc shape, int32_t element_size) { return automatic_array(shape, element_size); }

RT_API void* check_Alloc(int32_t size) { return dynamic_variable(size); }
RT_API void* Alloc_zs(int32_t size) { return dynamic_variable(size); }

}  // extern "C"
