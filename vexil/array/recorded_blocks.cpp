// The allocators that record their blocks, and DEALLOCATE of recorded blocks.
#include "vexil/array/recorded_blocks.h"

#include "vexil/allocate.h"
#include "vexil/array/block_list.h"
#include "vexil/frame/fatal.h"

namespace vexil {

namespace {

// Returns only when STAT is given, so callers must have nothing left to do after it.
void not_allocated(int32_t* stat) {
  if (!stat) fatal("Attempt to DEALLOCATE an object which was not ALLOCATEd");
  *stat = 2;
}

}  // namespace

char* pointer_alloc(int64_t size) { return pointer_block_list().allocate(size); }

char* allocatable_alloc(int64_t size) { return allocatable_block_list().allocate(size); }

// The release is tried first, and the lists are searched only to choose the right failure. A
// successful release leaves *STAT as it was.
void release_pointer_target(const void* address, int64_t size, int32_t* stat) {
  BlockList& pointers = pointer_block_list();
  BlockList::Outcome outcome = pointers.release_at(address, size);
  if (outcome == BlockList::Outcome::released) return;
  // Covers a block released with the wrong size and an address inside a block. For a recorded
  // block of 40 bytes, releasing 20 at its start or any size at byte 8 ends here, even with STAT.
  if (outcome == BlockList::Outcome::other_size || pointers.containing(address))
    fatal("Attempt to DEALLOCATE part of a larger object");
  if (allocatable_block_list().containing(address))
    fatal("Pointer in DEALLOCATE is ASSOCIATED with an ALLOCATABLE array");
  not_allocated(stat);
}

void release_allocatable(const void* address, int32_t* stat) {
  // No size is passed, so the start address alone identifies the block.
  if (allocatable_block_list().release_at(address) == BlockList::Outcome::no_block) not_allocated(stat);
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API void* BRKf90_pAlloc(int32_t size) { return pointer_alloc(size); }
RT_API void* BRKf90_zpAlloc(int32_t size) { return pointer_alloc(size); }
RT_API void* BRKf90_aAlloc(int32_t size) { return allocatable_alloc(size); }
RT_API void* BRKf90_zaAlloc(int32_t size) { return allocatable_alloc(size); }

RT_API void BRKf90_pDeAlloc(void* address, int32_t size, int32_t* stat) {
  release_pointer_target(address, size, stat);
}

// The size is ignored, and with no STAT to report through, an address that starts no ALLOCATABLE
// block is fatal.
RT_API void BRKf90_aaDeAlloc(void* address, int32_t) { release_allocatable(address, nullptr); }

}  // extern "C"
