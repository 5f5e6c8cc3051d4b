// What the I/O system knows of the statement in progress.  The fields
// compiled code and debuggers see are in IOF77#_ (`io()`); what the block
// has no room for (the specifiers OPEN, CLOSE and INQUIRE act on, the unit
// as given) is in the one statement record, reset when a statement starts.
#pragma once

#include <cstdint>

#include "ombra/blocks.h"
#include "ombra/io/unformatted.h"

namespace ombra::io {

inline ombra_io_statement& io() { return IOF77_h_.io; }

// Element size of a kind code 1-11 (11 is LOGICAL*1); 4 for anything else.
int32_t kind_size(int kind);

// A CHARACTER specifier: address and length, address 0 when absent.
struct Text {
  uint32_t address = 0;
  int32_t length = 0;
};

// A variable the statement answers in (INQUIRE, IOSTAT=).
struct Answer {
  uint32_t address = 0;
  int16_t kind = 0;
};

// Every specifier of the statement, as decoded from its list.  The
// conditions found while decoding are reported after the whole list is
// known, in this order, so that IOSTAT= and ERR= take them wherever they
// stand in the list.
struct Specifiers {
  int32_t count_error = 0;   // 150 (beyond 32767) or 87 (below 1): ENCODE/DECODE count
  int32_t bad_specifier = 0; // a specifier number no entry may pass
  bool unit_given = false;
  int32_t unit = 0;          // UNIT= in its kind's full width
  bool file_given = false;   // FILE= or NAME= (INQUIRE by file)
  bool rec_given = false;
  bool recl_given = false;
  int32_t recl = 0;
  Text access, blank, direct, file, form, formatted, name, sequential, status, unformatted, filetype,
      rename, transparent;
  Answer exist, named, nextrec, number, opened, handle;
  uint32_t device_routine = 0;
  Answer recl_answer;        // RECL= as an INQUIRE answer
};

// What a format held as text needs beyond its fields in the block.
struct TextFormatState {
  bool after_item = false;   // the next token must be a separator
  bool after_scale = false;  // ... or D, E, F, G right after kP
  bool dollar_seen = false;
  int16_t next_walk = 0;     // where the kept walks are searched first
  int16_t kept_format = 0;   // the kept format the text was found in (index + 1), 0 before
  int16_t group_total[OMBRA_TEXT_LEVELS + 1] = {};  // each open group's own repeat count
};

// The list-directed value state of an input statement (LSTIN#).
struct ListInput {
  int kind = 0;              // 0 null, 1 text, 4 typeless, 8 quoted; negative: a repetition
  uint32_t start = 0;        // first character of the value (a quoted one's quote for a character item)
  int32_t length = 0;
  uint32_t resume = 0;       // where the scan goes on after the value
  int32_t repeat = 0;        // repetitions still to be given
  int32_t repeat_record = 0; // the record the repeated value was found in
  int32_t records = 0;       // records read by the statement
  int64_t typeless = 0;
  double complex_value[2] = {};
  bool slash = false;
  bool taken = false;        // a value or null since the last separator
  int complex_state = 0;     // 1 after "(", 2 after its ","
  bool complex_item = false;
  bool character_item = false;
};

struct Statement {
  Specifiers spec;
  TextFormatState text;
  UnformattedState unformatted;
  ListInput list;
};

// The statement record; `begin_statement` resets it.
inline Statement& statement() {
  constinit static Statement record;
  return record;
}

}  // namespace ombra::io
