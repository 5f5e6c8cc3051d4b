// The stream operations the record layers need, with 64-bit offsets and
// checked byte counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexil/io/unit_stream.h"

namespace vexil {

// Current offset of STREAM, or -1 (errno set) when it has none.
inline int64_t stream_offset(UnitStream* stream) { return stream->offset(); }

// Moves STREAM to OFFSET from the start: 0, or the host error number.
inline int seek_stream(UnitStream* stream, int64_t offset) { return stream->seek(offset); }

// Moves STREAM to where it is, so that output may follow input and nothing
// read ahead stays buffered.  Streams without offsets are left alone.
inline void reposition(UnitStream* stream) { stream->reposition(); }

// True when STREAM is connected to a regular file.
inline bool is_regular_file(UnitStream* stream) { return stream->is_regular_file(); }

// Bytes between the position of STREAM and the end of its regular file, or
// -1 for any other kind of file.
inline int64_t bytes_left(UnitStream* stream) { return stream->bytes_left(); }

// Reads up to COUNT bytes; the number read.  A short count means end of file
// or an error (the stream's error() tells which).
inline size_t read_bytes(UnitStream* stream, void* into, size_t count) {
  return stream->read(into, count);
}

// Cuts the regular file of STREAM at the stream's position: flushes first,
// cuts by the system call, and leaves nothing of the cut data readable.
// Standard streams and files that are not regular are never cut.
// 0, or -1 with errno set.
inline int cut_at_position(UnitStream* stream) { return stream->cut(); }

// After a read of STREAM came up short: the host error when the stream
// failed, otherwise CODE with UNIT (the file ended early).  The stream's
// error state is cleared either way.
int32_t short_read(UnitStream* stream, int32_t unit, int32_t code);

}  // namespace vexil
