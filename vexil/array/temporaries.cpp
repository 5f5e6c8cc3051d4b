// Array temporaries: one host block each, no header.  The byte count is
// formed in 64 bits; one that does not fit is exhaustion.
#include "vexil/temporaries.h"
#include "vexil/inquiry.h"

#include <cstdarg>

#include "vexil/array/descriptor_math.h"
#include "vexil/array/heap.h"
#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

using namespace vexil;

namespace {

[[noreturn]] void temporary_exhausted() { fatal("Cannot allocate array temporary - out of memory"); }

// Reads RANK extents into EXTENT, 1 beyond the rank.  A rank that no
// descriptor can hold is a request that cannot be met.
void read_extents(int32_t* extent, int32_t rank, va_list& extents) {
  if (rank < 0 || rank > MAX_RANK) temporary_exhausted();
  read_values(extents, extent, rank);
  for (int32_t k = rank; k < MAX_RANK; ++k) extent[k] = 1;
}

// A block of ELEMENT_SIZE times the product of the RANK extents.
void* temporary_block(int64_t element_size, const int32_t* extent, int32_t rank) {
  void* block = heap_block(array_bytes(element_size, extent, rank));
  if (!block) temporary_exhausted();
  return block;
}

template <int32_t kBytes>
vector_desc* make_temporary(vector_desc* result, int32_t rank, va_list& extents) {
  read_extents(result->extent, rank, extents);
  result->address = temporary_block(kBytes, result->extent, rank);
  return result;
}

template <int32_t kBytes>
void free_temporary(const vector_desc& temporary) {
  DeAlloc(temporary.address, wrap_mul(kBytes, vector_size(temporary.extent)));
}

}  // namespace

extern "C" {

#define VEXIL_DEFINE_TEMPORARY(suffix, bytes)                                     \
  RT_API vector_desc* mkatmp_##suffix(vector_desc* result, int32_t rank, ...) {  \
    va_list extents;                                                             \
    va_start(extents, rank);                                                     \
    make_temporary<bytes>(result, rank, extents);                                \
    va_end(extents);                                                             \
    return result;                                                               \
  }                                                                              \
  RT_API void freevec_##suffix(vector_desc temporary) { free_temporary<bytes>(temporary); }
VEXIL_ELEMENT_TYPES(VEXIL_DEFINE_TEMPORARY)
#undef VEXIL_DEFINE_TEMPORARY

RT_API cvector_desc* mkatmp_ch(cvector_desc* result, int32_t rank, ...) {
  va_list values;
  va_start(values, rank);
  // The element length comes after the extents.
  read_extents(result->extent, rank, values);
  result->char_len = va_arg(values, int32_t);
  va_end(values);
  result->address = static_cast<char*>(temporary_block(result->char_len, result->extent, rank));
  return result;
}

RT_API void freevec_ch(cvector_desc temporary) {
  DeAlloc(temporary.address, wrap_mul(temporary.char_len, vector_size(temporary.extent)));
}

RT_API void chfree(char_temp* temporary) {
  if (temporary->length != 0) DeAlloc(temporary->address, temporary->length);
  temporary->address = nullptr;
  temporary->length = 0;
}

}  // extern "C"
