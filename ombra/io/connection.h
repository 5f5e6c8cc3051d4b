// Connecting units to files and devices (OPEN), letting them go (CLOSE),
// the inquiries about them (INQUIRE) and their positioning (BACKSPACE,
// ENDFILE, REWIND).  Each works on the statement's current unit.
#pragma once

#include <cstdint>

#include "ombra/io/statement.h"

namespace ombra::io {

// What an OPEN statement gives: each text with address 0 when absent.
struct OpenRequest {
  bool recl_given = false;
  int32_t recl = 0;
  Text access, blank, form, status, file, filetype;
  uint32_t device_routine = 0;  // 0 when none
};

void open_unit(const OpenRequest& r);                 // OPEN#
void close_unit_statement(Text status, Text rename);  // CLOSE#
void close_before_reconnect();                        // CLOS1#
void inquire(const Specifiers& spec);                 // INQRE#

void backspace();  // BACK#
void end_file();   // ENDF#
void rewind();     // RWIN#

// The position of T's word in LIST (blank-ended upper-case words), from 1;
// 0 when T is absent, -1 when it names no word.  Trailing blanks and the
// case of letters do not count.
int keyword(Text t, const char* list);

// Calls ROUTINE, a unit's device routine, on the record buffer: capacity,
// length (in/out), operation; false after message 155.
bool call_driver(uint32_t routine, int32_t capacity, int32_t& length, int16_t operation);

}  // namespace ombra::io
