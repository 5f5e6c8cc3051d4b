// Moving whole direct-access records between the unit's buffer and the file.
#pragma once

#include <cstdint>

namespace vexil {

// Reads record of RECL bytes at the stream's position into the buffer of the
// statement's unit: 0, 214 at the end of the file (a partial last record
// included), or the host error.  Sets pos 0 and input_length recl.
int32_t read_direct_record();

// Writes the RECL bytes of the buffer: 0 or the host error.
int32_t write_direct_record();

// Characters the input sinks have transferred in the running formatted READ.
extern int32_t direct_read_count;

}  // namespace vexil
