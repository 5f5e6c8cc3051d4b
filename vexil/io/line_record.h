// Reading one text line of a formatted file as a record.
#pragma once

#include <cstdint>

#include "vexil/io/unit_stream.h"

namespace vexil {

// Reads the next line of STREAM into BUFFER, which holds RECL characters.  A
// line ends at LF or CR LF (the CR is not part of it); a last line without a
// newline is a record; a NUL byte is data.  A line longer than RECL is
// consumed to its end and reported as kTooLong.  *LENGTH is the record's
// length; kEndOfFile only when nothing at all was left; kError leaves the
// host error in errno.
inline LineStatus read_line(UnitStream* stream, char* buffer, int32_t recl, int32_t* length) {
  return stream->read_line(buffer, recl, length);
}

}  // namespace vexil
