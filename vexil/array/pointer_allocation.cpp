// ALLOCATE and DEALLOCATE of POINTER scalars and arrays.
#include "vexil/allocate.h"

#include <cstdarg>

#include "vexil/array/descriptor_math.h"
#include "vexil/array/heap.h"
#include "vexil/array/recorded_blocks.h"
#include "vexil/frame/fatal.h"

using namespace vexil;

namespace {

bool earlier_failure(const int32_t* stat) { return stat && *stat != 0; }

// Lays out the bounds that follow in ARGS, reads the STAT address after
// them and, unless an earlier object failed, allocates the array.  A rank
// outside 1 to 7 is a request that cannot be met; above 7 the STAT address
// cannot be located, so the failure is reported as exhaustion.
// DESC is a ptr_desc or a cptr_desc.
template <typename Desc>
void allocate_array(Desc* array, int32_t element_size, int32_t rank, va_list& args) {
  if (rank > MAX_RANK) fatal("Cannot allocate POINTER array - out of memory");
  bool fits = true;
  array->offset = lay_out_bounds(array->dim, rank, element_size, args, &fits);
  int32_t* stat = va_arg(args, int32_t*);
  if (earlier_failure(stat)) return;
  int64_t bytes = rank < 1 || !fits ? -1 : array_bytes(element_size, array->dim, rank);
  array->address = pointer_alloc(bytes);
  if (stat)
    *stat = array->address ? 0 : 1;
  else if (!array->address)
    fatal("Cannot allocate POINTER array - out of memory");
}

// The lowest address the array occupies: a dimension taken in reverse
// (negative multiplier) starts below ADDRESS.  Empty dimensions add nothing.
const char* lowest_address(const char* address, const dim_desc* dim, int32_t rank) {
  uintptr_t lowest = reinterpret_cast<uintptr_t>(address);
  for (int32_t k = 0; k < loop_rank(rank); ++k)
    if (dim[k].multiplier < 0 && dim[k].extent > 0)
      lowest += static_cast<uintptr_t>((int64_t{dim[k].extent} - 1) * dim[k].multiplier);
  return reinterpret_cast<const char*>(lowest);
}

template <typename Desc>
void deallocate_array(Desc* array, int32_t element_size, int32_t rank, int32_t* stat, const char* not_allocated) {
  if (!array->address) {
    if (!stat) fatal(not_allocated);
    *stat = 1;
    return;
  }
  // A size no block can have (-1) matches none.
  int64_t size = array_bytes(element_size, array->dim, loop_rank(rank));
  release_pointer_target(lowest_address(static_cast<const char*>(array->address), array->dim, rank), size, stat);
  array->address = nullptr;
}

void* allocate_scalar(int32_t size, int32_t* stat) {
  if (earlier_failure(stat)) return nullptr;
  void* address = pointer_alloc(size);
  if (stat)
    *stat = address ? 0 : 1;
  else if (!address)
    fatal("Cannot ALLOCATE scalar POINTER - out of memory");
  return address;
}

}  // namespace

extern "C" {

RT_API void* Allocate_s(int32_t size, int32_t* stat) { return allocate_scalar(size, stat); }
RT_API void* Allocate_zs(int32_t size, int32_t* stat) { return allocate_scalar(size, stat); }

RT_API void Deallocate_s(void* address, int32_t size, int32_t* stat) {
  if (earlier_failure(stat)) return;
  if (!address) {
    if (!stat) fatal("DEALLOCATE: object not allocated/associated");
    *stat = 2;
    return;
  }
  release_pointer_target(address, size, stat);
}

RT_API void Allocate_a(ptr_desc* array, int32_t element_size, int32_t rank, ...) {
  va_list args;
  va_start(args, rank);
  allocate_array(array, element_size, rank, args);
  va_end(args);
}

RT_API void Allocate_za(ptr_desc* array, int32_t element_size, int32_t rank, ...) {
  va_list args;
  va_start(args, rank);
  allocate_array(array, element_size, rank, args);
  va_end(args);
}

RT_API void Allocate_ca(cptr_desc* array, int32_t char_len, int32_t rank, ...) {
  va_list args;
  va_start(args, rank);
  array->char_len = char_len;
  allocate_array(array, char_len, rank, args);
  va_end(args);
}

RT_API void Deallocate_a(int32_t rank, int32_t element_size, ptr_desc* array, int32_t* stat) {
  deallocate_array(array, element_size, rank, stat, "DEALLOCATE: Array not allocated");
}

RT_API void Deallocate_ca(int32_t rank, cptr_desc* array, int32_t* stat) {
  deallocate_array(array, array->char_len, rank, stat, "DEALLOCATE: Character array not allocated");
}

}  // extern "C"
