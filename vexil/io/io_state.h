// The record of the one running I/O statement, shared by its routines, and
// the record sinks through which editing moves characters.
#pragma once

#include <cstdint>
#include <variant>

#include "vexil/edit/format_record.h"
#include "vexil/edit/list_reader.h"
#include "vexil/io/internal_file.h"
#include "vexil/io/unit_table.h"

namespace vexil {

using sink_putc_fn = int32_t (*)(char c);
using sink_puts_fn = int32_t (*)(const char* text, int32_t count);
using sink_getc_fn = int32_t (*)(char* c);
using sink_gets_fn = int32_t (*)(char* text, int32_t count);
using sink_endrec_fn = int32_t (*)();
// Input only, optional: the first character of the next record, without
// moving to it and without reporting anything.  True when there is one.
using sink_peek_fn = bool (*)(char* c);
// Output only, optional: the record the output sinks write into, so that
// editors write their fields in place (null: only through sink_puts).
using sink_record_fn = char* (*)();
// Input only, optional: COUNT characters of the record at pos, in place, no
// more than the record holds; pos moves past them and they count as read,
// as through sink_gets.
using sink_take_fn = int32_t (*)(int32_t count, const char** text);

// What list-directed output remembers between two values.
struct ListOutput {
  bool last_was_char = false;  // the previous value was an undelimited string
  bool in_complex = false;     // between the parts of a COMPLEX value
};

// A large unformatted sequential record moving straight between the items
// and the file (see large_record.h).
struct LargeRecord {
  bool active = false;
  int64_t start = 0;    // WRITE: offset of the leading marker; READ: of the data
  int32_t written = 0;  // WRITE: bytes of data already in the file
};

// Where the records of the statement come from, one part for each kind.
// Formatted, list-directed and NAMELIST transfers on a sequential unit.
struct TextRecords {
  UnitSlot* slot = nullptr;
  char* record = nullptr;  // the unit's buffer
  bool advancing = true;
};
// Unformatted sequential transfers.
struct BinaryRecords {
  LargeRecord large;
};
// Direct access, formatted or not: the offset of the next record.
struct DirectRecords {
  int64_t offset = 0;
};
// Internal files.
struct InternalRecords {
  InternalFile file;
};
using RecordSource = std::variant<std::monostate, TextRecords, BinaryRecords, DirectRecords, InternalRecords>;

// The common part of the statement record, with the list-directed state.
struct StatementParts : Modes {
  int32_t active = 0;
  int32_t unit = -1;
  int32_t err_handled = 0;
  int32_t end_handled = 0;
  int32_t eor_handled = 0;
  int32_t pos = 0;             // position in the record, from 0
  int32_t limit = 0;           // output capacity, or internal record length
  int32_t input_length = 0;    // length of the current input record
  int32_t scale = 0;
  int32_t plus_sign = 0;
  int32_t left_tab_limit = 0;
  int32_t formatted_read = 0;
  int32_t nonadvancing_read = 0;
  sink_putc_fn sink_putc = nullptr;
  sink_puts_fn sink_puts = nullptr;
  sink_getc_fn sink_getc = nullptr;
  sink_gets_fn sink_gets = nullptr;
  sink_endrec_fn sink_endrec = nullptr;
  int32_t iostat = 0;
  sink_peek_fn sink_peek_next = nullptr;
  sink_record_fn sink_record = nullptr;
  sink_take_fn sink_take = nullptr;
  // Input, optional: the current record's characters in memory, set when
  // sink_take does no more than hand them over from pos (moving pos and
  // counting them as transferred), so that readers may do that themselves.
  const char* input_record = nullptr;
  // Furthest position reached in the current output record; -1 during input.
  int32_t high_water = 0;
  // Formatted READ: the SIZE= variable and the characters transferred.
  int32_t* size = nullptr;
  int32_t transferred = 0;

  list_input::Reader list_reader;
  ListOutput list_output;
};

// How far into the record a statement reaches.  kStartFields: it writes
// only the modes, unit, handling flags, pos, limit, input_length, iostat and
// source, as an unformatted sequential transfer does (OPEN, CLOSE and the
// positioning statements, which run between transfers, write no more than
// these either).  kAnyField: any field, as every other transfer.
enum class Reach : uint8_t { kAnyField, kStartFields };

// The record of the running statement: the common part, the part of its
// kind and the format walk.  begin_statement resets it when a statement
// starts (lock_io), so nothing of one statement reaches the next.
struct IoState : StatementParts {
  RecordSource source;
  FormatState format;
  // How far the last statement reached: after a kStartFields statement
  // every other field is still as the last whole reset left it.
  Reach reached = Reach::kAnyField;

  // The part of kind K, which the statement's start has chosen.  Another
  // kind here is a defect of the library, and traps (cheaply: the sinks
  // that ask for their part run for every character).
  template <typename K>
  K& records() {
    K* part = std::get_if<K>(&source);
    if (!part) __builtin_trap();
    return *part;
  }
};

extern IoState io_state;

// Starts the record of a new statement: everything reset, the statement
// marked active.  KEEP_IOSTAT: the IOSTAT value of the previous statement
// stays until a condition arises.  REACH: how far the new statement writes;
// after a statement of Reach::kStartFields only those fields are reset, the
// others being as fresh as the whole reset before it left them.
void begin_statement(bool keep_iostat = false, Reach reach = Reach::kAnyField);

// The running statement's modes, taken whole from the unit or internal file.
inline void set_modes(const Modes& modes) { static_cast<Modes&>(io_state) = modes; }

// Installs the sinks of an output transfer; the input sinks are cleared, so
// no sink of an earlier statement stays reachable.
inline void install_output_sinks(sink_putc_fn putc, sink_puts_fn puts, sink_endrec_fn endrec,
                                 sink_record_fn record = nullptr) {
  io_state.sink_putc = putc;
  io_state.sink_puts = puts;
  io_state.sink_record = record;
  io_state.sink_getc = nullptr;
  io_state.sink_gets = nullptr;
  io_state.sink_take = nullptr;
  io_state.input_record = nullptr;
  io_state.sink_peek_next = nullptr;
  io_state.sink_endrec = endrec;
}

// Installs the sinks of an input transfer; the output sinks are cleared.
inline void install_input_sinks(sink_getc_fn getc, sink_gets_fn gets, sink_endrec_fn endrec,
                                sink_peek_fn peek_next = nullptr, sink_take_fn take = nullptr) {
  io_state.sink_putc = nullptr;
  io_state.sink_puts = nullptr;
  io_state.sink_record = nullptr;
  io_state.sink_getc = getc;
  io_state.sink_gets = gets;
  io_state.sink_take = take;
  io_state.input_record = nullptr;
  io_state.sink_peek_next = peek_next;
  io_state.sink_endrec = endrec;
}

// Sets the statement's handling flags (ERR=/IOSTAT=, END=, EOR=).
inline void set_handling(bool err, bool end, bool eor) {
  io_state.err_handled = err;
  io_state.end_handled = end;
  io_state.eor_handled = eor;
}

// OPEN, CLOSE, REWIND, ENDFILE and BACKSPACE call no user code: they only
// refuse to start inside a running transfer ("Recursive i/o reference").
void check_not_in_transfer();

// A condition ended a formatted sequential READ: the current input record is
// discarded and the READ is ended as its end routine would.
void abandon_formatted_read();

}  // namespace vexil
