// Large unformatted sequential records on regular files move straight
// between the list items and the file, without passing through the unit's
// buffer: one host call per large item, no copy.
//
// WRITE: the first large item writes a leading marker of 0 and the bytes
// buffered so far; later items are written as they come (small ones still
// gather in the buffer); the end writes the rest and the trailing marker,
// then puts the true count into the leading marker.  A WRITE that fails
// cuts the file back to where the record began, so no partial record stays.
//
// READ: a record of at least kLargeRecordBytes is checked before any item
// takes its data (both markers agree and the file holds it whole); the items
// then read from the file, and the end moves past the trailing marker.
#pragma once

#include <cstdint>

#include "vexil/io/unit_stream.h"

#include "vexil/io/io_state.h"

namespace vexil {

constexpr int64_t kLargeRecordBytes = 1 << 20;

// The large record of the running statement when one is moving (only an
// unformatted sequential statement has one), else null.
inline LargeRecord* active_large_record() {
  auto* binary = std::get_if<BinaryRecords>(&io_state.source);
  return binary && binary->large.active ? &binary->large : nullptr;
}

// Output: the bytes of the record gathered in the buffer and not yet written.
inline int32_t buffered_bytes(int32_t pos) {
  const LargeRecord* large = active_large_record();
  return large ? pos - large->written : pos;
}

// True when large items of the running WRITE may go straight to the file:
// a sequential unit on a regular file not opened for appending (the leading
// marker is patched in place at the end).
bool large_write_possible();

// A large contiguous run of BYTES at ADDRESS goes to the file; 0 or the condition.
int32_t write_large_run(const char* address, int64_t bytes);

// Ends a large WRITE record of N bytes; 0 or the condition.
int32_t finish_large_write(int32_t n);

// Reports CODE for the running WRITE, first cutting back a large record.
int32_t fail_write(int32_t code);

// Takes a READ record of N bytes, whose data starts at the stream's
// position, straight from the file when it is large and the file regular
// (*TAKEN); otherwise it is read into the buffer as usual.  0 or the condition.
int32_t take_large_read(UnitStream* stream, int32_t n, bool regular_file, bool* taken);

// Items of a large READ: BYTES from the file into ADDRESS; 0 or the condition.
int32_t read_large_run(char* address, int64_t bytes);

// Moves past the trailing marker of the large READ record of N bytes.
void finish_large_read(int32_t n);

}  // namespace vexil
