// The record layer of formatted statements: the current record lives in
// the record buffer of IOF77#_ (or is copied to and from an internal
// file); positions are addresses into the buffer.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ombra/io/statement.h"
#include "ombra/io/units.h"

namespace ombra::io {

inline char* at(uint32_t address) { return reinterpret_cast<char*>(static_cast<uintptr_t>(address)); }
inline uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Properties of the statement in progress, from its code.
inline bool statement_property(int table) {
  return IOF77_h_.properties[table][std::clamp<int>(io().statement_code, 0, 16)] != 0;
}
inline bool is_input() { return statement_property(0); }
inline bool is_direct() { return statement_property(4); }
// The unit's entry, 0 for an internal file or no unit.
inline uint32_t unit_entry() {
  const auto& s = io();
  return !s.internal_file && valid_unit(s.current_unit) ? IOF77_h_.unit_table[s.current_unit] : 0;
}
inline bool is_transparent() { return (unit_entry() & OMBRA_UNIT_TRANSPARENT) != 0; }

// The error of a field reaching past the record area: 68 direct access,
// 67 internal file, 69 otherwise.  Returns false (the error is raised).
bool field_overflow();

// ZBUFF#: the buffer is blank up to N characters past the current
// position (none for N below 1); false after the field-overflow error.
// The characters are mostly blank already: only the rest is out of line.
// Counts are 32-bit: a field is at most a record long.
bool extend_blanks(uint32_t count);
// The COUNT characters at the position are blank already, within the record.
inline bool blank_already(uint32_t count) {
  const auto& s = io();
  const uint32_t limit = std::min(s.blank_limit, s.record_end + 1);
  return s.position <= limit && count <= limit - s.position;
}
inline bool blank_count(uint32_t count) { return blank_already(count) || extend_blanks(count); }
inline bool blank_fill(int32_t n) { return blank_count(n < 0 ? 0 : static_cast<uint32_t>(n)); }

// Moves the current position to TARGET (blank-filling on the way); false
// after an error.
bool move_to(uint32_t target);

void begin_record();  // INITL#
void next_record();   // FREV#
void write_record();  // WSF3#
void read_record();   // RSF3#

// Calls the unit's device routine on the record buffer with LENGTH and the
// statement code as the operation; false after 155.
bool device_transfer(int32_t& length);

}  // namespace ombra::io
