// The stream operations the record layers need, with 64-bit offsets and
// checked byte counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace vexil {

// Current offset of STREAM, or -1 (errno set) when it has none.
int64_t stream_offset(FILE* stream);

// Moves STREAM to OFFSET from the start: 0, or the host error number.
int seek_stream(FILE* stream, int64_t offset);

// Moves STREAM to where it is, so that output may follow input and the
// stdio buffer holds nothing stale.  Streams without offsets are left alone.
void reposition(FILE* stream);

// True when STREAM is connected to a regular file.
bool is_regular_file(FILE* stream);

// Bytes between the position of STREAM and the end of its regular file, or
// -1 for any other kind of file.
int64_t bytes_left(FILE* stream);

// Reads up to COUNT bytes; the number read.  A short count means end of file
// or an error (ferror tells which).
size_t read_bytes(FILE* stream, void* into, size_t count);

// Cuts the regular file of STREAM at the stream's position: flushes first,
// cuts by the system call, and moves the stream back to that offset so that
// nothing of the cut data stays readable.  Standard streams and files that
// are not regular are never cut.
// 0, or -1 with errno set.
int cut_at_position(FILE* stream);

}  // namespace vexil

namespace vexil {

// After a read of STREAM came up short: the host error (ERR) when the stream
// failed, otherwise CODE with UNIT (the file ended early).  The stream's
// error and end-of-file state is cleared either way.
int32_t short_read(FILE* stream, int32_t unit, int32_t code, int err);

}  // namespace vexil
