// One handle's entries in the handle table of LIB#_, and the host calls
// the raw file routines share.
#pragma once

#include <cstdint>
#include <string_view>

namespace ombra::handles {

constexpr int16_t kBadHandle = 9;
constexpr int16_t kNameTooLong = 34;
constexpr int16_t kPositionTooBig = 75;
constexpr uint32_t kCacheBlock = 1024;
constexpr size_t kNameLength = 256;

// A name record: a 16-bit length and the characters.
struct NameRecord {
  int16_t length;
  char text[1];
  std::string_view view() const { return std::string_view(text, static_cast<size_t>(length)); }
};

constexpr uint32_t kWriteBuffer = 64 * 1024;

// What the handle layer keeps beside LIB#_'s table for one handle.
struct Stream {
  bool regular = false;    // a regular file opened here: positions are kept below
  bool positioned = false; // moved since the last transfer: a small read takes only what it asks
  int64_t at = 0;          // without a read cache: the program's position, less the bytes waiting
  uint8_t* out = nullptr;  // the write buffer (kWriteBuffer bytes), null until needed
  uint32_t used = 0;       // bytes waiting in it, to be written at AT
  uint64_t device = 0, inode = 0;  // the file, for the other handles on it
};

struct Slot {
  int fd;
  uint32_t& record;
  uint32_t& mode;
  uint32_t& buffer;
  uint32_t& length;
  uint32_t& position;
  uint32_t& offset;

  const NameRecord* name() const { return reinterpret_cast<const NameRecord*>(record); }
  uint8_t* cache() const { return reinterpret_cast<uint8_t*>(buffer); }
  int64_t logical_position() const { return int64_t{position} + offset; }
  Stream& stream;
};

Slot slot(int handle);
Stream& stream(int handle);
// True when HANDLE lies in 0-99 and is open; otherwise ERROR 9.
bool valid(int16_t handle, int16_t* error);

void set_name(int handle, std::string_view name);
void release(Slot& s);  // name record, cache and stream

// The read cache.
void drop_cache(Slot& s);           // forget it; the host position stays
int drop_cache_in_place(Slot& s);   // seek back to the program's position first; errno or 0
// Creates the cache at the program's position and fills it (for a read of
// WANTED bytes, 0 for a text line): bytes read, 0 at end, -1 with errno.
int64_t start_cache(Slot& s, uint32_t wanted);
// Moves the cache on by its length and refills 1024 bytes; as start_cache.
int64_t advance_cache(Slot& s);

// An interrupted call, or a descriptor that is not ready yet (waited for).
bool transient(int fd, short events);

// One host read (a pipe or terminal may give less): count, 0 at end, -1 (errno).
int64_t read_once(int fd, void* buffer, uint64_t count);
// Writes COUNT bytes at AT (at the host position when AT < 0) through
// interruptions and short counts: COUNT, or the bytes written before the
// failure (errno).
uint64_t write_through(int fd, const void* buffer, uint64_t count, int64_t at);
// A host write that completes or fails (errno).
bool write_fully(int fd, const void* buffer, uint64_t count);

// A 64-bit position for an INTEGER*4 result.
bool fits(int64_t position, int32_t* out, int16_t* error);

}  // namespace ombra::handles
