// The bookkeeping lists of POINTER and ALLOCATABLE blocks.
//
// Every block carries an 8-byte header ahead of its data: the next (older)
// block's header and the address one past the data.  Each list is held as
// its newest header.  Two things beside each list make finding and
// unlinking a block by its data address constant time on average, so
// DEALLOCATE does not walk the list: an index of the data start addresses
// (open addressing), which says whether an address starts a block before
// anything is read there, and a back link to the newer block, kept in 8
// bytes ahead of the header.  Only the error paths that look for a block
// containing an address walk the list.  Blocks never overlap, so the block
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
  // Releases the block whose data starts at ADDRESS, if it holds SIZE bytes
  // (whatever its size when SIZE is kAnySize).
  enum class Outcome { released, no_block, other_size };
  static constexpr int64_t kAnySize = INT64_MIN;
  Outcome release_at(const void* address, int64_t size = kAnySize);

  block_header* newest() const { return head_; }
  size_t size() const { return count_; }

 private:
  using Slot = uintptr_t;  // a data start; 0 marks a free slot
  Slot* find(uintptr_t key) const;
  bool reserve_one() { return 2 * (count_ + 1) <= capacity_ || grow(); }
  bool grow();
  void unlink(block_header* block, Slot* slot);
  void insert(uintptr_t key);
  void erase(Slot* slot);
  size_t home(uintptr_t key) const;

  block_header* head_ = nullptr;
  Slot* slots_ = nullptr;  // capacity_ slots, a power of two, at most half full
  size_t capacity_ = 0;
  int shift_ = 0;  // log2 of capacity_
  size_t count_ = 0;
};

BlockList& pointer_block_list();
BlockList& allocatable_block_list();

}  // namespace vexil
