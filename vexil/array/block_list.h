// The bookkeeping lists of POINTER and ALLOCATABLE blocks.
//
// Every block carries an 8-byte header ahead of its data: the next (older)
// block's header and the address one past the data.  Each list is held as
// its newest header.  Beside each list an index of data start addresses
// (open addressing, with each block's newer neighbour) makes finding and
// unlinking a block by its data address constant time on average, so
// DEALLOCATE does not walk the list.  Only the error paths that look for a
// block containing an address walk it.  Blocks never overlap, so the block
// found through the index is the one a walk from the newest would find.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexil {

struct block_header {
  block_header* next;  // the next (older) block; null ends the list
  char* end;           // one past the block's data
};
static_assert(sizeof(block_header) == 8);

inline char* block_data(block_header* block) { return reinterpret_cast<char*>(block + 1); }

class BlockList {
 public:
  // A new block of SIZE bytes at the head of the list, or null (the list
  // unchanged) when SIZE is negative or the heap is exhausted.
  char* allocate(int64_t size);
  // The block whose data starts at ADDRESS, or null.
  block_header* starting_at(const void* address) const;
  // The newest block whose data start is at or below ADDRESS and whose end
  // is at or above it, or null.
  block_header* containing(const void* address) const;
  // Unlinks BLOCK (on this list) and returns its storage to the heap.
  void release(block_header* block);

  block_header* newest() const { return head_; }
  size_t size() const { return count_; }

 private:
  struct Slot {
    uintptr_t key;        // data start; 0 marks a free slot
    block_header* newer;  // the block ahead of it in the list, or null
  };
  Slot* find(uintptr_t key) const;
  bool reserve_one();
  void insert(uintptr_t key, block_header* newer);
  void erase(Slot* slot);
  size_t home(uintptr_t key) const;

  block_header* head_ = nullptr;
  Slot* slots_ = nullptr;  // capacity_ slots, a power of two, at most half full
  size_t capacity_ = 0;
  size_t count_ = 0;
};

BlockList& pointer_block_list();
BlockList& allocatable_block_list();

}  // namespace vexil
