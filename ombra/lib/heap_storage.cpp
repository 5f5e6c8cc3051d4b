/*
 * Hands out and returns malloc blocks whose addresses travel as 32-bit integers; a negative size
 * or failed malloc gives 0.
 */
#include <cstdlib>

#include "ombra/lib/storage.h"

namespace ombra {

void heap_storage(int32_t* p, const int32_t* n) {
  void* block = *n < 0 ? nullptr : std::malloc(static_cast<size_t>(*n));
  *p = static_cast<int32_t>(reinterpret_cast<uintptr_t>(block));
}

void return_heap_storage(const int32_t* p) { std::free(reinterpret_cast<void*>(static_cast<uintptr_t>(*p))); }

}  // namespace ombra
