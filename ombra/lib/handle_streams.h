// Regular files behind the raw handles: the program's position is kept
// here, reads and writes name their position, and written bytes wait in a
// write buffer until a read, a positioning, a truncation, a close, a
// transfer through another handle on the file or a synchronisation point
// needs them in the file.
//
// What a successful write guarantees: every WRITEF#, WRITEFA# or WRITEFA1#
// call on a handle that returned ERROR 0 is in the file, or a later call on
// that handle (CLOSEF# included) returned an error.  The buffer holds whole
// calls only; when the host refuses a write, the file is cut back to where
// the refused bytes began (when they had extended it), every byte of
// earlier calls stays in the buffer for the next attempt, and the call that
// met the failure reports it without taking its own bytes.  So after a
// failure the file holds whole calls only.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "ombra/lib/handle_table.h"

namespace ombra::handles {

// The host calls behind the handles; the fault tests replace them.
struct HostCalls {
  ssize_t (*read)(int fd, void* into, size_t count);
  ssize_t (*write)(int fd, const void* data, size_t count);
  ssize_t (*pread)(int fd, void* into, size_t count, off_t at);
  ssize_t (*pwrite)(int fd, const void* data, size_t count, off_t at);
};
HostCalls& host_calls();


// Starts HANDLE's stream after an open: regular files are kept here.
void start_stream(int handle);
// Frees the write buffer (its bytes are not written) and forgets the stream.
void end_stream(int handle);

// Forgets the read cache of a regular file, its position kept.
void settle(Slot& s);
// Writes the bytes waiting (there are some): 0, or the host error (the
// bytes stay).
int write_waiting(Slot& s);
// Writes the waiting bytes, if any: 0, or the host error (the bytes stay).
// In line: every read, positioning and close asks.
inline int flush(Slot& s) { return s.stream.used == 0 ? 0 : write_waiting(s); }
// Writes COUNT bytes (and CR LF when LINE_END) at the program's position,
// through the buffer; 0 or the host error.
int write_regular(Slot& s, const void* data, uint64_t count, bool line_end);
// How many handles have bytes waiting: the synchronisation points look at
// the table only when some have.
inline int& waiting_handles() {
  constinit static int count = 0;
  return count;
}

// Writes the waiting bytes of every other handle on S's file, so that a
// read, a write, the file's end or a truncation through S comes after
// them, as in the program (a refusal stays with that handle).  So at most
// one handle on a file has bytes waiting.  In line, the table searched
// only when a handle besides S has bytes waiting.
void flush_other_handles(const Slot& s);
inline void flush_same_file(const Slot& s) {
  if (waiting_handles() > (s.stream.used != 0 ? 1 : 0)) flush_other_handles(s);
}
// One read of up to COUNT bytes at AT, after the other handles on the file
// are flushed: count, 0 at end, -1 (errno).
int64_t read_regular(const Slot& s, int64_t at, void* into, uint64_t count);

}  // namespace ombra::handles
