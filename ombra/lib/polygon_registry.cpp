// The polygon handle registry: the caller's records, each with its handle in
// the third word, kept in eight chains (handle H in chain (H - 1) mod 8) in
// ascending handle order and linked both ways; the chain heads are in LIB#_.
// Also the screen-block release, a host service.
#include <cstdint>

#include "host/hershey_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"

namespace {

constexpr int kChains = 8;
constexpr int32_t kEnd = -1;
constexpr int32_t kMaxHandle = 32767;
// No chain of sound records is longer: a walk that goes further is stopped.
constexpr int kMaxChainLength = kMaxHandle / kChains + 1;

struct Record {
  int32_t previous;
  int32_t next;
  int32_t handle;
};

Record* record_at(int32_t address) {
  return reinterpret_cast<Record*>(static_cast<uintptr_t>(static_cast<uint32_t>(address)));
}
int32_t address_of(const Record& r) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(&r)); }
int32_t& head(int chain) { return LIB_h_.polygon_chains[chain]; }
int chain_of(int32_t handle) { return static_cast<int>((handle - 1) % kChains); }

// Walks CHAIN in order while VISIT answers true; gives the address where it
// stopped (kEnd at the end of the chain).
template <typename Visit>
int32_t walk(int chain, Visit visit) {
  int32_t at = head(chain);
  for (int steps = 0; at != kEnd && steps < kMaxChainLength; ++steps) {
    if (!visit(*record_at(at))) return at;
    at = record_at(at)->next;
  }
  return kEnd;
}

// The smallest handle of CHAIN's series (chain + 1, chain + 9, ...) not in use.
int32_t free_handle_of(int chain) {
  int32_t candidate = chain + 1;
  walk(chain, [&](const Record& r) {
    if (r.handle > candidate) return false;
    if (r.handle == candidate) candidate += kChains;
    return true;
  });
  return candidate;
}

int32_t find(int32_t handle) {
  if (handle < 1) return kEnd;
  return walk(chain_of(handle), [&](const Record& r) { return r.handle != handle; });
}

void insert(int32_t address, int32_t handle) {
  Record& r = *record_at(address);
  const int chain = chain_of(handle);
  r.handle = handle;
  int32_t before = kEnd;  // the last record with a smaller handle
  walk(chain, [&](const Record& other) {
    if (other.handle > handle) return false;
    before = address_of(other);
    return true;
  });
  r.previous = before;
  r.next = before == kEnd ? head(chain) : record_at(before)->next;
  if (r.next != kEnd) record_at(r.next)->previous = address;
  (before == kEnd ? head(chain) : record_at(before)->next) = address;
}

void unlink(int32_t address) {
  const Record& r = *record_at(address);
  (r.previous == kEnd ? head(chain_of(r.handle)) : record_at(r.previous)->next) = r.next;
  if (r.next != kEnd) record_at(r.next)->previous = r.previous;
}

}  // namespace

extern "C" {

RT_API void ALLOCATE_POLYGON_HANDLE_h(const int32_t* record, int16_t* h) {
  int32_t handle = free_handle_of(0);
  for (int chain = 1; chain < kChains; ++chain) {
    const int32_t candidate = free_handle_of(chain);
    if (candidate < handle) handle = candidate;
  }
  if (handle > kMaxHandle) {
    *h = -1;
    return;
  }
  insert(*record, handle);
  *h = static_cast<int16_t>(handle);
}

RT_API void FIND_POLYGON_h(const int16_t* h, int32_t* record, int16_t* err) {
  *record = find(*h);
  *err = *record == kEnd ? 2 : 0;
}

RT_API void DELETE_POLYGON_DEFINITION_h(const int16_t* h, int16_t* err) {
  host::delete_polygon(h, err);
  const int32_t address = find(*h);
  if (address == kEnd) {
    *err = 2;
    return;
  }
  unlink(address);
  host::delete_allocation(static_cast<uint32_t>(address));
  *err = 0;
}

RT_API void RELEASE_SCREEN_BLOCK_h(const int32_t* block) { host::release_screen_block(*block); }

}  // extern "C"
