// Moving whole direct-access records between the unit's buffer and the file.
#pragma once

#include <cstdint>

namespace vexil {

// Records move by one positioned read or write of the unit's descriptor each
// (the stdio stream of a direct-access unit carries no data), at the offset
// set by the statement's start and advanced by each record.  Setting it
// makes the statement a direct-access one.
void set_direct_offset(int64_t offset);

// Reads the record of RECL bytes at the offset into the buffer of the
// statement's unit: 0, 214 at the end of the file (a partial last record
// included), or the host error.  Sets pos 0 and input_length recl.
int32_t read_direct_record();

// Writes the RECL bytes of the buffer at the offset: 0 or the host error.
int32_t write_direct_record();

// The record sinks' record for fields written and read in place (see
// sink_record_fn and sink_take_fn).
char* direct_record();
int32_t take_direct(int32_t count, const char** text);

}  // namespace vexil
