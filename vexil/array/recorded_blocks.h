// Allocation and release through the POINTER and ALLOCATABLE block lists,
// with 64-bit sizes.
#pragma once

#include <cstdint>

namespace vexil {

// SIZE bytes recorded on the list, or null when exhausted (no report).
char* pointer_alloc(int64_t size);
char* allocatable_alloc(int64_t size);

// DEALLOCATE of a POINTER target of SIZE bytes at ADDRESS.  Part of a larger
// object and ALLOCATABLE storage are fatal; an address in no recorded block
// stores 2 in *STAT, or is fatal without STAT.
void release_pointer_target(const void* address, int64_t size, int32_t* stat);

// Releases the ALLOCATABLE block that starts at ADDRESS.  An address that
// starts no block releases nothing: 2 in *STAT, or fatal without STAT.
void release_allocatable(const void* address, int32_t* stat);

}  // namespace vexil
