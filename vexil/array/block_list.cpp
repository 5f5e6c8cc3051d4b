// The POINTER and ALLOCATABLE block lists and their index.
#include "vexil/array/block_list.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "vexil/array/heap.h"

namespace vexil {

namespace {

// Ahead of every header: the newer block of the list, or null.  Eight bytes,
// so that the data keeps the heap's alignment.
struct block_links {
  block_header* newer;
  uint32_t unused;
};
static_assert(sizeof(block_links) == 8);

block_links* links_of(block_header* block) { return reinterpret_cast<block_links*>(block) - 1; }

}  // namespace

namespace {

constinit BlockList pointer_blocks;
constinit BlockList allocatable_blocks;

}  // namespace

BlockList& pointer_block_list() { return pointer_blocks; }

BlockList& allocatable_block_list() { return allocatable_blocks; }

size_t BlockList::home(uintptr_t key) const {
  // Blocks allocated one after another lie close together: their low address
  // bits pick neighbouring slots, so a run of allocations and releases stays
  // in a few cache lines.  The bits above the table's size are scattered
  // into it, so strides that are multiples of the size do not pile up.
  uint32_t k = static_cast<uint32_t>(key >> 4);
  uint32_t spread = (k >> shift_) * 2654435769u;  // shift_ < 32: the table has fewer than 2^32 slots
  return (k + spread) & (capacity_ - 1);
}

BlockList::Slot* BlockList::find(uintptr_t key) const {
  if (capacity_ == 0 || key == 0) return nullptr;
  for (size_t i = home(key);; i = (i + 1) & (capacity_ - 1)) {
    if (slots_[i] == key) return &slots_[i];
    if (slots_[i] == 0) return nullptr;
  }
}

// Room for one more entry at no more than half load; false when the heap
// cannot provide a larger table.
bool BlockList::grow() {
  size_t capacity = capacity_ ? 2 * capacity_ : 64;
  Slot* fresh = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
  if (!fresh) return false;
  Slot* old = slots_;
  size_t old_capacity = capacity_;
  slots_ = fresh;
  capacity_ = capacity;
  shift_ = std::countr_zero(capacity);
  count_ = 0;
  for (size_t i = 0; i < old_capacity; ++i)
    if (old[i]) insert(old[i]);
  std::free(old);
  return true;
}

void BlockList::insert(uintptr_t key) {
  size_t i = home(key);
  while (slots_[i]) i = (i + 1) & (capacity_ - 1);
  slots_[i] = key;
  ++count_;
}

// Linear probing with backward shift: no tombstones, so lookups stay short.
void BlockList::erase(Slot* slot) {
  size_t mask = capacity_ - 1;
  size_t hole = static_cast<size_t>(slot - slots_);
  for (size_t j = (hole + 1) & mask; slots_[j]; j = (j + 1) & mask) {
    size_t want = home(slots_[j]);
    // The entry at J may fill the hole unless its home lies cyclically in (hole, j].
    bool stays = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
    if (!stays) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = 0;
  --count_;
}

char* BlockList::allocate(int64_t size) {
  if (size < 0 || !reserve_one()) return nullptr;
  auto* links = static_cast<block_links*>(heap_block(size + int64_t{sizeof(block_links) + sizeof(block_header)}));
  if (!links) return nullptr;
  auto* block = reinterpret_cast<block_header*>(links + 1);
  char* data = block_data(block);
  links->newer = nullptr;
  block->next = head_;
  block->end = data + size;
  if (head_) links_of(head_)->newer = block;
  insert(reinterpret_cast<uintptr_t>(data));
  head_ = block;
  return data;
}

block_header* BlockList::starting_at(const void* address) const {
  Slot* slot = find(reinterpret_cast<uintptr_t>(address));
  return slot ? reinterpret_cast<block_header*>(*slot) - 1 : nullptr;
}

block_header* BlockList::containing(const void* address) const {
  auto a = reinterpret_cast<uintptr_t>(address);
  for (block_header* b = head_; b; b = b->next)
    if (reinterpret_cast<uintptr_t>(block_data(b)) <= a && a <= reinterpret_cast<uintptr_t>(b->end))
      return b;
  return nullptr;
}

void BlockList::release(block_header* block) {
  unlink(block, find(reinterpret_cast<uintptr_t>(block_data(block))));
}

BlockList::Outcome BlockList::release_at(const void* address, int64_t size) {
  Slot* slot = find(reinterpret_cast<uintptr_t>(address));
  if (!slot) return Outcome::no_block;
  block_header* block = reinterpret_cast<block_header*>(*slot) - 1;
  if (size != kAnySize && block->end - block_data(block) != size) return Outcome::other_size;
  unlink(block, slot);
  return Outcome::released;
}

void BlockList::unlink(block_header* block, Slot* slot) {
  block_header* newer = links_of(block)->newer;
  block_header* older = block->next;
  if (newer)
    newer->next = older;
  else
    head_ = older;
  if (older) links_of(older)->newer = newer;
  erase(slot);
  std::free(links_of(block));
}

}  // namespace vexil
