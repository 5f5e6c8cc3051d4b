// The POINTER and ALLOCATABLE block lists and their index.
#include "vexil/array/block_list.h"

#include <cstdlib>
#include <cstring>

#include "vexil/array/heap.h"

namespace vexil {

BlockList& pointer_block_list() {
  static BlockList list;
  return list;
}

BlockList& allocatable_block_list() {
  static BlockList list;
  return list;
}

size_t BlockList::home(uintptr_t key) const {
  // Data addresses are 8-byte aligned; Fibonacci hashing spreads the rest.
  return (static_cast<uint32_t>(key >> 3) * 2654435769u) & (capacity_ - 1);
}

BlockList::Slot* BlockList::find(uintptr_t key) const {
  if (capacity_ == 0 || key == 0) return nullptr;
  for (size_t i = home(key);; i = (i + 1) & (capacity_ - 1)) {
    if (slots_[i].key == key) return &slots_[i];
    if (slots_[i].key == 0) return nullptr;
  }
}

// Room for one more entry at no more than half load; false when the heap
// cannot provide a larger table.
bool BlockList::reserve_one() {
  if (2 * (count_ + 1) <= capacity_) return true;
  size_t capacity = capacity_ ? 2 * capacity_ : 64;
  Slot* fresh = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
  if (!fresh) return false;
  Slot* old = slots_;
  size_t old_capacity = capacity_;
  slots_ = fresh;
  capacity_ = capacity;
  for (size_t i = 0; i < old_capacity; ++i)
    if (old[i].key) {
      size_t j = home(old[i].key);
      while (slots_[j].key) j = (j + 1) & (capacity_ - 1);
      slots_[j] = old[i];
    }
  std::free(old);
  return true;
}

void BlockList::insert(uintptr_t key, block_header* newer) {
  size_t i = home(key);
  while (slots_[i].key) i = (i + 1) & (capacity_ - 1);
  slots_[i] = Slot{key, newer};
  ++count_;
}

// Linear probing with backward shift: no tombstones, so lookups stay short.
void BlockList::erase(Slot* slot) {
  size_t mask = capacity_ - 1;
  size_t hole = static_cast<size_t>(slot - slots_);
  for (size_t j = (hole + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
    size_t want = home(slots_[j].key);
    // The entry at J may fill the hole unless its home lies cyclically in (hole, j].
    bool stays = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
    if (!stays) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole].key = 0;
  --count_;
}

char* BlockList::allocate(int64_t size) {
  if (size < 0 || !reserve_one()) return nullptr;
  auto* block = static_cast<block_header*>(heap_block(size + int64_t{sizeof(block_header)}));
  if (!block) return nullptr;
  char* data = block_data(block);
  block->next = head_;
  block->end = data + size;
  if (head_) find(reinterpret_cast<uintptr_t>(block_data(head_)))->newer = block;
  insert(reinterpret_cast<uintptr_t>(data), nullptr);
  head_ = block;
  return data;
}

block_header* BlockList::starting_at(const void* address) const {
  Slot* slot = find(reinterpret_cast<uintptr_t>(address));
  return slot ? reinterpret_cast<block_header*>(slot->key) - 1 : nullptr;
}

block_header* BlockList::containing(const void* address) const {
  auto a = reinterpret_cast<uintptr_t>(address);
  for (block_header* b = head_; b; b = b->next)
    if (reinterpret_cast<uintptr_t>(block_data(b)) <= a && a <= reinterpret_cast<uintptr_t>(b->end))
      return b;
  return nullptr;
}

void BlockList::release(block_header* block) {
  Slot* slot = find(reinterpret_cast<uintptr_t>(block_data(block)));
  block_header* newer = slot->newer;
  block_header* older = block->next;
  if (newer)
    newer->next = older;
  else
    head_ = older;
  if (older) find(reinterpret_cast<uintptr_t>(block_data(older)))->newer = newer;
  erase(slot);
  std::free(block);
}

}  // namespace vexil
