/*
 * Joins each handle's entries in LIB_h_.handles with a Stream kept beside them, and runs the read
 * cache and the retrying host calls on the pair. A nonzero name record is what marks a handle
 * open: set_name stores it, valid tests it and release clears it. Reading begins with start_cache
 * and goes on with advance_cache; both end in fill, which names the position for regular files and
 * uses the host's own position for the rest.
 */
#include "ombra/lib/handle_table.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ombra/blocks.h"
#include "ombra/io.h"
#include "ombra/lib/file_handles.h"
#include "ombra/lib/handle_streams.h"

namespace ombra::handles {

namespace {
// The table's address fields are 32 bits wide, so an address must fit in them to be found again.
uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Name records come from the library's storage routines.
void return_record(uint32_t record) {
  const auto p = static_cast<int32_t>(record);
  if (p) RETURN_STORAGE_h(&p);
}
}  // namespace

// Defined beside slot(), which takes it in line.
Stream& stream(int handle) {
  static std::array<Stream, OMBRA_HANDLE_COUNT> streams;
  return streams[static_cast<size_t>(handle)];
}

// The members are references, so assigning to them changes the table itself. H is used as an index
// unchecked; valid is the range test.
Slot slot(int h) {
  auto& t = LIB_h_.handles;
  return Slot{h, t.path_record[h], t.access_mode[h], t.cache_buffer[h],
              t.cache_length[h], t.cache_position[h], t.cache_offset[h], stream(h)};
}

bool valid(int16_t handle, int16_t* error) {
  if (handle < 0 || handle >= OMBRA_HANDLE_COUNT || LIB_h_.handles.path_record[handle] == 0) {
    *error = kBadHandle;
    return false;
  }
  return true;
}

// The old record goes back before NAME is copied, so NAME must not point into it. Storage is 2
// bytes for the length plus the text: 7 for "stdin".
void set_name(int h, std::string_view name) {
  Slot s = slot(h);
  return_record(s.record);
  int32_t p = 0;
  const auto size = static_cast<int32_t>(sizeof(int16_t) + name.size());
  GET_STORAGE_h(&p, &size);
  auto* r = reinterpret_cast<NameRecord*>(static_cast<uintptr_t>(static_cast<uint32_t>(p)));
  r->length = static_cast<int16_t>(name.size());
  std::memcpy(r->text, name.data(), name.size());
  s.record = address_of(r);
}

// A buffer of 0 means no cache, so a second call does no harm. The position is lost here; settle
// and drop_cache_in_place work it out beforehand.
void drop_cache(Slot& s) {
  std::free(s.cache());
  s.buffer = s.length = s.position = s.offset = 0;
}

int drop_cache_in_place(Slot& s) {
  if (!s.buffer) return 0;
  // The host has read ahead of the program: with position 1024 and offset 100, the seek goes back
  // to 1124.
  const int64_t at = s.logical_position();
  drop_cache(s);
  return lseek(s.fd, at, SEEK_SET) < 0 && errno != ESPIPE ? errno : 0;
}

// Bytes still waiting in the write buffer are discarded by end_stream, so a caller that wants them
// in the file flushes first.
void release(Slot& s) {
  drop_cache(s);
  end_stream(s.fd);
  return_record(s.record);
  s.record = 0;
  s.mode = 0;
}

namespace {

int64_t fill(Slot& s, uint32_t size) {
  const int64_t got = s.stream.regular ? read_regular(s, s.position, s.cache(), size)
                                       : read_once(s.fd, s.cache(), size);
  // Failure and end of file both leave an empty cache; only the returned count tells them apart.
  s.length = got > 0 ? static_cast<uint32_t>(got) : 0;
  s.offset = 0;
  return got;
}

}  // namespace

int64_t start_cache(Slot& s, uint32_t wanted) {
  // The stream's position leaves out waiting bytes, so the handle's own writes must be flushed
  // before this.
  int64_t p = s.stream.regular ? s.stream.at : lseek(s.fd, 0, SEEK_CUR);
  if (p < 0) {
    if (errno != ESPIPE) return -1;
    p = 0;  // a pipe or terminal has no position
  }
  if (p > INT32_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  // Up to the second block boundary: 1024 bytes at 0, 2047 at 1.  Right
  // after a positioning a small read takes only what it asks: records read
  // at random positions cost no more than they hold.
  const auto pos = static_cast<uint32_t>(p);
  // At 1500 the size is 3072 - 1500 = 1572, so a full read ends on a block boundary and later
  // refills stay aligned.
  uint32_t size = (pos + 2047u) / kCacheBlock * kCacheBlock - pos;
  // After a positioning to 5000, a read of 80 bytes cuts the size from 1144 to 80. The flag is
  // then cleared, so this happens once per positioning.
  if (s.stream.positioned && wanted > 0) size = std::min(size, wanted);
  s.stream.positioned = false;
  void* cache = std::malloc(size);
  if (!cache) {
    errno = ENOMEM;
    return -1;
  }
  s.buffer = address_of(cache);
  s.position = pos;
  return fill(s, size);
}

int64_t advance_cache(Slot& s) {
  // The sum is taken in 64 bits so that it cannot wrap, and tested before the cache is changed.
  const uint64_t next = uint64_t{s.position} + s.length;
  if (next > INT32_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  s.position = static_cast<uint32_t>(next);
  // One block from now on, whatever size the cache was made.
  void* cache = std::realloc(s.cache(), kCacheBlock);
  if (!cache) {
    errno = ENOMEM;
    return -1;
  }
  s.buffer = address_of(cache);
  return fill(s, kCacheBlock);
}

// Judges by errno, so it must directly follow the failed call. True means that the call should be
// repeated.
bool transient(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd p{fd, events, 0};
  ::poll(&p, 1, -1);
  return true;
}

int64_t read_once(int fd, void* buffer, uint64_t count) {
  for (;;) {
    const ssize_t n = host_calls().read(fd, buffer, count);
    if (n >= 0 || !transient(fd, POLLIN)) return n;
  }
}

uint64_t write_through(int fd, const void* buffer, uint64_t count, int64_t at) {
  uint64_t done = 0;
  while (done < count) {
    // After a short count the rest follows on: if 4 of 10 bytes were taken, the next call sends 6
    // from AT + 4.
    const char* from = static_cast<const char*>(buffer) + done;
    const ssize_t n = at < 0 ? host_calls().write(fd, from, count - done)
                             : host_calls().pwrite(fd, from, count - done, static_cast<off_t>(at + static_cast<int64_t>(done)));
    if (n < 0) {
      if (transient(fd, POLLOUT)) continue;
      return done;
    }
    // Without this a host that keeps taking nothing would hold the loop forever.
    if (n == 0) {
      errno = EIO;
      return done;
    }
    done += static_cast<uint64_t>(n);
  }
  return done;
}

bool write_fully(int fd, const void* buffer, uint64_t count) { return write_through(fd, buffer, count, -1) == count; }

bool fits(int64_t position, int32_t* out, int16_t* error) {
  if (position > INT32_MAX) {
    *error = kPositionTooBig;
    return false;
  }
  *out = static_cast<int32_t>(position);
  return true;
}

}  // namespace ombra::handles

namespace ombra {

void name_standard_handles() {
  static constexpr std::string_view kNames[3] = {"stdin", "stdout", "stderr"};
  // The name record makes valid accept these three handles.
  for (int h = 0; h < 3; ++h) {
    handles::set_name(h, kNames[h]);
    LIB_h_.handles.cache_position[h] = 0;
  }
}

}  // namespace ombra
