// Raw file handles: open, read bytes and lines through the read cache,
// write, position, truncate, close, and names.
#include <fcntl.h>
#include <sys/stat.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ombra/blocks.h"
#include "ombra/frame/errors.h"
#include "ombra/handles.h"
#include "ombra/frame/fortran_string.h"
#include "ombra/lib/file_handles.h"
#include "ombra/lib/handle_streams.h"
#include "ombra/lib/handle_table.h"

namespace {

using namespace ombra::handles;

constexpr int kTooManyFiles = 116;
constexpr int kNameResolution = 191;
constexpr int16_t kNoHandle = 24;  // EMFILE

// A failure that left errno at 0 becomes -1, so it cannot read as success.
int16_t host_error() { return static_cast<int16_t>(errno ? errno : -1); }

// The full name of an open file; ERROR 34 when it exceeds 256 characters.
int16_t resolve(const std::string& file, std::string* full) {
  char buffer[PATH_MAX];
  // realpath needs an existing file, so this runs after the open, which may have just created it.
  // -1 tells the caller that the reason is in errno; other nonzero results are error codes
  // themselves.
  if (!::realpath(file.c_str(), buffer)) return -1;
  *full = buffer;
  return full->size() > kNameLength ? kNameTooLong : 0;
}

// The common path of the open entries. MODE is 1 for reading, 2 for writing and 4 for both;
// FILE_TRUNCATE_h accepts only 4. HANDLE is -1 after every failure.
void open_handle(const char* file, int16_t* handle, int16_t* error, int32_t file_len, int flags,
                 uint32_t mode, mode_t permissions = 0666) {
  std::string_view given = ombra::trim_right(ombra::fstr(file, file_len));
  const std::string name(given.empty() ? std::string_view(" ") : given);
  // The new handle may be on a file that others have written.
  ombra::flush_file_handles();
  errno = 0;
  // O_CLOEXEC keeps the descriptor from programs started later by exec.
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, permissions);
  if (fd < 0) {
    *handle = -1;
    *error = host_error();
    return;
  }
  *error = 0;
  // The handle is the descriptor number and also the index into the slot table, so a descriptor
  // past the table's end has to be closed again.
  if (fd >= OMBRA_HANDLE_COUNT) {
    ::close(fd);
    *handle = -1;
    *error = kNoHandle;
    ombra::fail(kTooManyFiles);
    return;
  }
  std::string full;
  if (int16_t e = resolve(name, &full)) {
    // Saved before close, which may change errno.
    const int saved = errno;
    ::close(fd);
    *handle = -1;
    *error = e == -1 ? static_cast<int16_t>(saved ? saved : -1) : e;
    if (e == -1) ombra::fail(kNameResolution);
    return;
  }
  *handle = static_cast<int16_t>(fd);
  set_name(fd, full);
  // The host reuses descriptor numbers, so the slot's cache and stream are set up anew before the
  // handle is used.
  Slot s = slot(fd);
  drop_cache(s);
  start_stream(fd);
  s.mode = mode;
}

// A read of COUNT bytes past the cache: count, 0 at end, -1 (errno).
int64_t read_direct(Slot& s, uint8_t* out, uint32_t count) {
  // Pipes and the like have only the host's position, so one host read is made. A regular file is
  // read at stream.at.
  if (!s.stream.regular) {
    drop_cache(s);
    return read_once(s.fd, out, count);
  }
  settle(s);
  s.stream.positioned = false;
  const int64_t got = read_regular(s, s.stream.at, out, count);
  // Only bytes obtained move the position; the end or an error leaves it alone.
  if (got > 0) s.stream.at += got;
  return got;
}

// READF# with a cache in place; returns the bytes obtained or -1 (errno).
int64_t read_cached(Slot& s, uint8_t* out, uint32_t wanted) {
  const uint32_t available = s.length - s.offset;
  if (available >= wanted) {
    std::memcpy(out, s.cache() + s.offset, wanted);
    s.offset += wanted;
    return wanted;
  }
  // With 10 bytes left and 30 wanted, the 10 are copied, REST is 20 and the refill supplies up to
  // 20 more. At the end of the file the result is the 10 alone.
  std::memcpy(out, s.cache() + s.offset, available);
  s.offset = s.length;
  const uint32_t rest = wanted - available;
  int64_t more;
  // A rest of up to one block refills the cache, leaving its surplus for the next read; a larger
  // one goes straight to the caller's memory and spares a copy.
  if (rest <= kCacheBlock) {
    more = advance_cache(s);
    if (more < 0) return -1;
    more = std::min<int64_t>(rest, more);
    std::memcpy(out + available, s.cache(), static_cast<size_t>(more));
    // The new cache is already used up to here, or the next read would deliver these bytes again.
    s.offset = static_cast<uint32_t>(more);
  } else {
    more = read_direct(s, out + available, rest);
    if (more < 0) return -1;
  }
  return available + more;
}

// One pass of READF#: the bytes obtained (some of WANTED), 0 at the end, -1 (errno).
int64_t read_some(Slot& s, uint8_t* out, uint32_t wanted) {
  // A large read with no cache goes direct and does not start one; once a cache exists, its unread
  // bytes must come first.
  if (!s.buffer && wanted >= kCacheBlock) return read_direct(s, out, wanted);
  if (!s.buffer && start_cache(s, wanted) < 0) return -1;
  return read_cached(s, out, wanted);
}

// One byte of a text line through the cache: the byte, -1 at the end, -2 on error.
int next_byte(Slot& s) {
  // Bytes come back as 0 to 255, so -1 and -2 cannot be mistaken for data.
  if (s.offset >= s.length) {
    const int64_t got = advance_cache(s);
    if (got < 0) return -2;
    if (got == 0) return -1;
  }
  return s.cache()[s.offset++];
}

int peek_byte(Slot& s) {
  int b = next_byte(s);
  // Stepping back is valid even after a refill, since next_byte has just taken this byte from the
  // present cache.
  if (b >= 0) --s.offset;
  return b;
}

// The bytes a text line treats apart: CR, LF, TAB and the end-of-file mark.
bool line_control(uint8_t b) {
  constexpr uint32_t kControls = (1u << '\r') | (1u << '\n') | (1u << '\t') | (1u << 26);
  // The test against 26 comes first because a shift by 32 or more is undefined.
  return b <= 26 && ((kControls >> b) & 1u) != 0;
}

void read_line(char* out, int32_t room, const int16_t* handle, int32_t* nread, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  // Pending writes go out before reading, and their error ends the call.
  if ((*error = static_cast<int16_t>(flush(s)))) {
    *nread = -1;
    return;
  }
  if (!s.buffer) {
    const int64_t got = start_cache(s, 0);
    if (got < 0) {
      *error = host_error();
      *nread = -1;
      return;
    }
    if (got == 0) {
      *nread = -1;
      return;
    }
  }
  // COLUMN counts every character of the line, STORED only those that fitted, so tab stops stay
  // right after OUT is full.
  int64_t column = 0, stored = 0;
  // Tells an empty line, NREAD 0, from the end of the file, NREAD -1.
  bool any = false;
  auto put = [&](char c) {
    // Characters beyond the room are dropped but the line is still read to its end, so the next
    // call starts on the next line.
    if (stored < room) out[stored++] = c;
    ++column;
  };
  for (;;) {
    // A run of ordinary bytes in the cache goes at once.
    if (s.offset < s.length) {
      const uint8_t* c = s.cache();
      uint32_t end = s.offset;
      while (end < s.length && !line_control(c[end])) ++end;
      if (const uint32_t run = end - s.offset) {
        // Once OUT is full this is 0, yet the whole run is still consumed below.
        const int64_t n = std::min<int64_t>(run, std::max<int64_t>(room - stored, 0));
        std::memcpy(out + stored, c + s.offset, static_cast<size_t>(n));
        stored += n;
        column += run;
        s.offset = end;
        any = true;
        continue;
      }
    }
    const int b = next_byte(s);
    if (b == -2) {
      *error = host_error();
      *nread = -1;
      return;
    }
    // A last line without a line end is still delivered, as ANY is set by then.
    if (b == -1) break;
    any = true;
    if (b == '\r') {
      // CR LF counts as one line end and a lone CR as one too. The look ahead may refill the
      // cache, so the pair is found even across two blocks.
      if (peek_byte(s) == '\n') next_byte(s);
      break;
    }
    if (b == '\n') break;
    // The mark is skipped rather than ending the file: reading goes on behind it.
    if (b == 26) continue;
    if (b == '\t') {
      // At least one blank, then up to the next multiple of 8: column 3 gets five blanks, column 8
      // gets eight.
      do put(' '); while (column % 8 != 0);
      continue;
    }
    put(static_cast<char>(b));
  }
  *nread = any ? static_cast<int32_t>(stored) : -1;
}

void write_bytes(const void* data, uint64_t count, bool line_end, const int16_t* handle, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  if (s.stream.regular) {
    *error = static_cast<int16_t>(write_regular(s, data, count, line_end));
    return;
  }
  if ((*error = static_cast<int16_t>(drop_cache_in_place(s)))) return;
  // The line end is CR LF and is tried only after all the data went out.
  if (!write_fully(s.fd, data, count) || (line_end && !write_fully(s.fd, "\r\n", 2)))
    *error = host_error();
}

// The position as the program sees it. With a read cache the host may be further on by the bytes
// read ahead, so the cache is asked first.
bool logical_position(Slot& s, int64_t* at, int16_t* error) {
  if (s.buffer) {
    *at = s.logical_position();
    return true;
  }
  if (s.stream.regular) {
    *at = s.stream.at + s.stream.used;
    return true;
  }
  *at = lseek(s.fd, 0, SEEK_CUR);
  if (*at < 0) *error = host_error();
  return *at >= 0;
}

// A regular file's position moves here: the host is asked only for its end.
bool seek_regular(Slot& s, int64_t to, int whence, int64_t* at) {
  if (whence == SEEK_END) {
    // The flush comes before fstat, since the size the host reports becomes the position. TO as
    // passed in is ignored for SEEK_END.
    flush_same_file(s);
    struct stat st;
    if (::fstat(s.fd, &st) != 0) return false;
    to = st.st_size;
  }
  // No host call would refuse a negative position here, so errno is set for the caller's
  // host_error().
  if (to < 0) {
    errno = EINVAL;
    return false;
  }
  // The cached bytes belong to the old position.
  drop_cache(s);
  s.stream.at = *at = to;
  s.stream.positioned = true;
  return true;
}

void seek(const int16_t* handle, int64_t to, int whence, int32_t* result, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  // host_error() reads errno, so an older value must not remain.
  errno = 0;
  if (s.stream.regular) {
    int64_t at = 0;
    if ((*error = static_cast<int16_t>(flush(s)))) return;
    if (!seek_regular(s, to, whence, &at)) {
      *error = host_error();
      return;
    }
    fits(at, result, error);
    return;
  }
  // WHENCE is only SEEK_SET or SEEK_END in this code, so a host position ahead through the cache
  // does no harm. The cache is dropped after success only; a failed seek keeps it.
  const off_t at = lseek(s.fd, to, whence);
  if (at < 0) {
    *error = host_error();
    return;
  }
  drop_cache(s);
  *error = 0;
  fits(at, result, error);
}

}  // namespace

namespace ombra {
void open_new_file(const char* file, int32_t file_len, bool owner_only, int16_t* handle, int16_t* error) {
  // O_EXCL makes the open fail when the file exists, so the caller knows that it created the file.
  open_handle(file, handle, error, file_len, O_RDWR | O_CREAT | O_EXCL, 4, owner_only ? 0600 : 0666);
}

// Reads at a given place without moving stream.at here. Short reads are repeated until COUNT or
// the end; after an error the bytes read so far are still returned, so the caller must look at
// ERROR.
int32_t read_at(int16_t handle, int64_t at, void* out, int32_t count, int16_t* error) {
  if (!valid(handle, error)) return 0;
  Slot s = slot(handle);
  if ((*error = static_cast<int16_t>(flush(s)))) return 0;
  int32_t done = 0;
  while (done < count) {
    const int64_t n = read_regular(s, at + done, static_cast<char*>(out) + done, static_cast<uint64_t>(count - done));
    if (n < 0) {
      *error = host_error();
      break;
    }
    if (n == 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}
}  // namespace ombra

extern "C" {

RT_API void OPENR_h(const char* file, int16_t* handle, int16_t* error, int32_t file_len) {
  open_handle(file, handle, error, file_len, O_RDONLY, 1);
}
RT_API void OPENW_h(const char* file, int16_t* handle, int16_t* error, int32_t file_len) {
  // No O_TRUNC: an existing file keeps its contents and is overwritten in place. The same holds
  // for OPENRW_h.
  open_handle(file, handle, error, file_len, O_WRONLY | O_CREAT, 2);
}
RT_API void OPENRW_h(const char* file, int16_t* handle, int16_t* error, int32_t file_len) {
  open_handle(file, handle, error, file_len, O_RDWR | O_CREAT, 4);
}

RT_API void READF_h(void* buffer, const int16_t* handle, const int32_t* nbytes, int32_t* nread, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  if ((*error = static_cast<int16_t>(flush(s)))) {
    *nread = -1;
    return;
  }
  // A request for nothing gives 0, while -1 stands for the end of the file or an error.
  if (*nbytes <= 0) {
    *nread = 0;
    return;
  }
  // A pipe or a signal may give less than asked in the middle of the data:
  // only the end of the file or an error ends the read short.
  const auto wanted = static_cast<uint32_t>(*nbytes);
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t total = 0;
  while (total < wanted) {
    const int64_t got = read_some(s, out + total, wanted - total);
    // An error after some bytes still gives -1, although BUFFER already holds them.
    if (got < 0) {
      *error = host_error();
      *nread = -1;
      return;
    }
    if (got == 0) break;
    total += static_cast<uint32_t>(got);
  }
  *nread = total == 0 ? -1 : static_cast<int32_t>(total);
}

RT_API void READFA_h(char* s, const int16_t* handle, int32_t* nread, int16_t* error, int32_t len) {
  read_line(s, std::max(len, 0), handle, nread, error);
}

// The room is NCHARS, never more than the string holds.
RT_API void READFA1_h(char* s, const int32_t* nchars, const int16_t* handle, int32_t* nread, int16_t* error,
                      int32_t len) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. NCHARS
  // 100 with a string of 80 gives 80.
  read_line(s, std::clamp(*nchars, 0, std::max(len, 0)), handle, nread, error);
}

RT_API void WRITEF_h(const void* buffer, const int16_t* handle, const int32_t* nbytes, int16_t* error) {
  write_bytes(buffer, static_cast<uint64_t>(std::max(*nbytes, 0)), false, handle, error);
}

RT_API void WRITEFA_h(const char* s, const int16_t* handle, int16_t* error, int32_t len) {
  // The declared length is written, trailing blanks included; WRITEFA1_h takes a shorter count.
  write_bytes(s, static_cast<uint64_t>(std::max(len, 0)), true, handle, error);
}

RT_API void WRITEFA1_h(const char* s, const int32_t* nbytes, const int16_t* handle, int16_t* error, int32_t len) {
  write_bytes(s, static_cast<uint64_t>(std::clamp(*nbytes, 0, std::max(len, 0))), true, handle, error);
}

RT_API void FPOS_h(const int16_t* handle, const int32_t* position, int32_t* newpos, int16_t* error) {
  seek(handle, *position, SEEK_SET, newpos, error);
}

RT_API void FPOS_EOF_h(const int16_t* handle, int32_t* position, int16_t* error) {
  seek(handle, 0, SEEK_END, position, error);
}

RT_API void RFPOS_h(const int16_t* handle, int32_t* position, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  *error = 0;
  int64_t at;
  // POSITION is set only when the position could be found; otherwise ERROR holds the reason.
  if (logical_position(s, &at, error)) fits(at, position, error);
}

RT_API void FILE_TRUNCATE_h(const int16_t* handle, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  if (s.mode != 4) {
    *error = kBadHandle;
    return;
  }
  if ((*error = static_cast<int16_t>(flush(s)))) return;
  if (s.stream.regular) flush_same_file(s);
  int64_t at;
  // The file is cut at the program's position, not at the host's, which may be further on through
  // read-ahead.
  if (!logical_position(s, &at, error)) return;
  if (::ftruncate(s.fd, at) != 0) {
    *error = host_error();
    return;
  }
  // The host position follows the program's: the next write lands at the new end.
  if (s.stream.regular) {
    settle(s);
    return;
  }
  // The position was worked out with the cache in place, so the cache goes only now and the host
  // is moved to match.
  drop_cache(s);
  if (lseek(s.fd, at, SEEK_SET) < 0) *error = host_error();
}

// Handles 0-2 hold the standard streams: their descriptors stay open.
RT_API void CLOSEF_h(const int16_t* handle, int16_t* error) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  // Bytes the host refuses now are lost with the handle: the error says so.
  const int unwritten = flush(s);
  // The close is made even when the flush failed, and the flush error is the one reported.
  const int result = s.fd <= 2 ? 0 : ::close(s.fd);
  *error = static_cast<int16_t>(unwritten ? unwritten : result == 0 ? 0 : host_error());
  // Released after any outcome, so a caller must not use or close the handle again even when ERROR
  // is set.
  release(s);
}

// A standard stream's handle names no file: nothing is deleted.
RT_API void CLOSEFD_h(const int16_t* handle, int16_t* error) {
  if (*handle >= 0 && *handle <= 2) {
    CLOSEF_h(handle, error);
    return;
  }
  char name[kNameLength];
  // The name is fetched first because closing releases the slot that holds it. A failed close
  // leaves the file in place.
  GET_PATH_h(handle, name, error, sizeof name);
  if (*error) return;
  CLOSEF_h(handle, error);
  if (*error) return;
  const std::string path(ombra::trim_right(std::string_view(name, sizeof name)));
  *error = ::unlink(path.c_str()) == 0 ? 0 : host_error();
}

RT_API void GET_PATH_h(const int16_t* handle, char* name, int16_t* error, int32_t name_len) {
  if (!valid(*handle, error)) return;
  Slot s = slot(*handle);
  std::string_view n = s.name()->view();
  // A name that does not fit is refused rather than cut, and NAME stays unchanged.
  if (static_cast<int64_t>(n.size()) > name_len) {
    *error = kNameTooLong;
    return;
  }
  *error = 0;
  ombra::assign(name, name_len, n);
}

RT_API void GET_HANDLE_h(const char* name, int16_t* handle, int32_t name_len) {
  std::string_view wanted = ombra::trim_right(ombra::fstr(name, name_len));
  *handle = -1;
  // The lowest matching handle wins, and handle 0 is not searched. Names were stored in full by
  // open_handle, so a relative name does not match.
  for (int h = 1; h < OMBRA_HANDLE_COUNT; ++h) {
    const Slot s = slot(h);
    if (s.record && s.name()->view() == wanted) {
      *handle = static_cast<int16_t>(h);
      return;
    }
  }
}

}  // extern "C"
