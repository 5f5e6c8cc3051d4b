// The current-statement record shared by the routines of the one running I/O
// statement, and the record sinks through which editing moves characters.
#pragma once

#include <cstdint>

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

struct IoState {
  int32_t active = 0;
  int32_t unit = -1;
  int32_t err_handled = 0;
  int32_t end_handled = 0;
  int32_t eor_handled = 0;
  int32_t pos = 0;             // position in the record, from 0
  int32_t limit = 0;           // output capacity, or internal record length
  int32_t input_length = 0;    // length of the current input record
  int32_t delim = 0;
  int32_t blank = 0;
  int32_t pad = 0;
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
};

extern IoState io_state;

// Furthest position reached in the current output record; -1 during input.
extern int32_t high_water;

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
