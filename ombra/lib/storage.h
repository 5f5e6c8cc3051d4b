// Storage from the host heap for the library's own tables.
//
// GET_STORAGE#(P, N) gives P the address of N new bytes, or 0, and
// RETURN_STORAGE#(P) releases them; they belong to the Fortran 77 I/O core.
// Until the font loader can call them, heap_storage() and
// return_heap_storage() keep the same contract over the C heap.
#pragma once

#include <cstdint>

#include "rt_api.h"

extern "C" {
void GET_STORAGE_h(int32_t* p, const int32_t* n) RT_SYMBOL("GET_STORAGE#");
void RETURN_STORAGE_h(const int32_t* p) RT_SYMBOL("RETURN_STORAGE#");
}

namespace ombra {

void heap_storage(int32_t* p, const int32_t* n);
void return_heap_storage(const int32_t* p);

}  // namespace ombra
