// The record buffer of a unit: its growth, and the unit of the running
// statement.
#pragma once

#include <cstdint>

#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"

namespace vexil {

// The largest record a buffer can hold (the buffer keeps one byte more).
constexpr int64_t kMaxRecordBytes = INT32_MAX - 1;

// Grows the buffer of REC to SIZE bytes (plus one) and makes SIZE its recl
// and the statement's limit.  SIZE above kMaxRecordBytes, or exhaustion, is
// fatal ("Out of memory").
void grow_record_buffer(UnitRecord& rec, int64_t size);

// The unit record of the running statement (its unit is in io_state).
inline UnitRecord& statement_record() {
  // A statement only starts on a unit of the table, so the index is in range.
  return unit_table[unit_in_range(io_state.unit) ? io_state.unit : 0].rec;
}

}  // namespace vexil
