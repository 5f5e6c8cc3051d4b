// Internal files: a CHARACTER variable is one record, a CHARACTER array a
// sequence of records in array element order, whatever its strides.
#include "vexil/internal_io.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/units.h"

#include <cstring>

namespace vexil {

namespace {

// The records of the running internal statement.
InternalFile& records() { return io_state.records<InternalRecords>().file; }

// A new internal statement's walker.
InternalFile& new_records() { return io_state.source.emplace<InternalRecords>().file; }

int32_t iputc(char c) {
  InternalFile& output = records();
  if (output.exhausted) return ioerr(101);
  if (io_state.pos < 0 || io_state.pos >= io_state.limit) return ioerr(100);
  output.current[io_state.pos++] = c;
  return 0;
}

int32_t iputs(const char* text, int32_t n) {
  if (n <= 0) return 0;
  InternalFile& output = records();
  if (output.exhausted) return ioerr(101);
  if (io_state.pos < 0) return ioerr(100);
  int32_t room = io_state.limit - io_state.pos;
  int32_t fits = n < room ? n : (room > 0 ? room : 0);
  std::memcpy(output.current + io_state.pos, text, fits);
  io_state.pos += fits;
  return fits < n ? ioerr(100) : 0;
}

char* irecord() {
  InternalFile& output = records();
  return output.exhausted ? nullptr : output.current;
}

int32_t iendrec_write() {
  InternalFile& output = records();
  if (output.exhausted) return ioerr(101);
  output.blank_rest(io_state.pos);
  output.advance();
  io_state.pos = 0;
  return 0;
}

int32_t igetc(char* c) {
  InternalFile& input = records();
  if (input.exhausted) return ioerr(-1, -1);
  if (io_state.pos < 0 || io_state.pos >= io_state.input_length) return ioerr(-2, -1);
  *c = input.current[io_state.pos++];
  ++io_state.transferred;
  return 0;
}

int32_t igets(char* text, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (int32_t code = igetc(text + i)) return code;
  return 0;
}

// The record's characters in place for a field, as igets takes them.
int32_t itake(int32_t n, const char** text) {
  InternalFile& input = records();
  *text = input.current + (io_state.pos > 0 ? io_state.pos : 0);
  if (n <= 0) return 0;
  if (input.exhausted) return ioerr(-1, -1);
  const int32_t left = io_state.pos < 0 || io_state.pos >= io_state.input_length ? 0 : io_state.input_length - io_state.pos;
  const int32_t k = n < left ? n : left;
  io_state.pos += k;
  io_state.transferred += k;
  return k < n ? ioerr(-2, -1) : 0;
}

int32_t iendrec_read() {
  InternalFile& input = records();
  if (input.exhausted || !input.advance()) return ioerr(-1, -1);
  io_state.pos = 0;
  return 0;
}

void set_internal_modes(int32_t record_length) {
  io_state.limit = record_length;
  io_state.input_length = record_length;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  // No delimiters, blanks are null, short records are padded.
  set_modes(Modes{.delim = kDelimNone, .blank = kBlankNull, .pad = kPadYes});
}

int32_t start_write(const char* format, int32_t format_length, int32_t error_flag) {
  set_handling(error_flag != 0, false, false);
  install_output_sinks(iputc, iputs, iendrec_write, irecord);
  set_internal_modes(records().record_length);
  return format ? establish_format(format, format_length, kOutput) : init_loutput();
}

int32_t start_read(const char* format, int32_t format_length, int32_t* size, int32_t flags) {
  set_handling(flags == -1, flags == -1 || (flags & 1), flags == -1 || (flags & 2));
  io_state.size = size;
  // Internal WRITE never delimits character values, so no doubled delimiter
  // is ever split between two records of an internal file: array elements
  // that each hold a quoted value stay separate values (no look-ahead).
  install_input_sinks(igetc, igets, iendrec_read, nullptr, itake);
  set_internal_modes(records().record_length);
  return format ? establish_format(format, format_length, kInput) : init_linput();
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_iwrites(char* record, int32_t length, const char* format,
                           int32_t format_length, int32_t error_flag) {
  lock_io();
  new_records().describe_scalar(record, length);
  return start_write(format, format_length, error_flag);
}

RT_API int32_t f90_iwritea(int32_t rank, const cptr_desc* array, const char* format,
                           int32_t format_length, int32_t error_flag) {
  lock_io();
  new_records().describe_array(rank, array);
  return start_write(format, format_length, error_flag);
}

RT_API int32_t f90_endiwrite(void) {
  if (io_state.high_water > io_state.pos) io_state.pos = io_state.high_water;
  records().blank_rest(io_state.pos);
  io_state.active = 0;
  return 0;
}

RT_API int32_t f90_ireads(const char* record, int32_t length, const char* format,
                          int32_t format_length, int32_t* size, int32_t flags) {
  lock_io();
  new_records().describe_scalar(const_cast<char*>(record), length);
  return start_read(format, format_length, size, flags);
}

// Unlike the other statements, an array READ keeps the IOSTAT value of the
// statement before it until a condition arises.
RT_API int32_t f90_ireada(int32_t rank, const cptr_desc* array, const char* format,
                          int32_t format_length, int32_t* size, int32_t flags) {
  begin_statement(true);
  new_records().describe_array(rank, array);
  return start_read(format, format_length, size, flags);
}

RT_API int32_t f90_endiread(void) {
  if (io_state.size) *io_state.size = io_state.transferred;
  io_state.active = 0;
  return 0;
}

}  // extern "C"
