// Internal files: a CHARACTER variable is one record, a CHARACTER array a
// sequence of records in array element order, whatever its strides.
#include "vexil/internal_io.h"
#include "vexil/array/array_walk.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/units.h"

#include <cstring>
#include <memory>

namespace vexil {

namespace {

// The records of one internal statement, and where it stands in them.
struct InternalFile {
  arr::Cursor records;      // one record per element, in array element order
  int32_t record_length = 0;
  char* current = nullptr;
  bool exhausted = false;   // moved past the last record (or there is none)
  int32_t* size = nullptr;  // READ: the SIZE= variable
  int32_t count = 0;        // READ: characters transferred

  void describe_scalar(char* record, int32_t length) {
    std::construct_at(&records, record, nullptr, 0);
    describe(length);
  }

  void describe_array(int32_t rank, const cptr_desc* array) {
    if (arr::walked_rank(rank) != rank) crash("Invalid rank %d for internal file", rank);
    std::construct_at(&records, array->address, array->dim, rank);
    describe(array->char_len);
  }

  // The records are built in place above (a cursor is large, and this runs
  // at every statement); an empty array has no record at all.
  void describe(int32_t length) {
    record_length = length < 0 ? 0 : length;
    current = records.here();
    exhausted = records.done();
    size = nullptr;
    count = 0;
  }

  // Moves to the next record in array element order; false when there is none.
  bool advance() {
    if (exhausted) return false;
    records.advance(1);
    current = records.here();
    exhausted = records.done();
    return !exhausted;
  }

  void blank_rest(int32_t from) {
    if (!exhausted && from < record_length) std::memset(current + from, ' ', record_length - from);
  }
};

InternalFile output;
InternalFile input;

int32_t iputc(char c) {
  if (output.exhausted) return ioerr(101);
  if (io_state.pos < 0 || io_state.pos >= io_state.limit) return ioerr(100);
  output.current[io_state.pos++] = c;
  return 0;
}

int32_t iputs(const char* text, int32_t n) {
  if (n <= 0) return 0;
  if (output.exhausted) return ioerr(101);
  if (io_state.pos < 0) return ioerr(100);
  int32_t room = io_state.limit - io_state.pos;
  int32_t fits = n < room ? n : (room > 0 ? room : 0);
  std::memcpy(output.current + io_state.pos, text, fits);
  io_state.pos += fits;
  return fits < n ? ioerr(100) : 0;
}

int32_t iendrec_write() {
  if (output.exhausted) return ioerr(101);
  output.blank_rest(io_state.pos);
  output.advance();
  io_state.pos = 0;
  return 0;
}

int32_t igetc(char* c) {
  if (input.exhausted) return ioerr(-1, -1);
  if (io_state.pos < 0 || io_state.pos >= io_state.input_length) return ioerr(-2, -1);
  *c = input.current[io_state.pos++];
  ++input.count;
  return 0;
}

int32_t igets(char* text, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (int32_t code = igetc(text + i)) return code;
  return 0;
}

int32_t iendrec_read() {
  if (input.exhausted || !input.advance()) return ioerr(-1, -1);
  io_state.pos = 0;
  return 0;
}

void set_internal_modes(int32_t record_length) {
  io_state.limit = record_length;
  io_state.input_length = record_length;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  io_state.delim = 0;
  io_state.blank = 0;
  io_state.pad = 1;
}

int32_t start_write(const char* format, int32_t format_length, int32_t error_flag) {
  set_handling(error_flag != 0, false, false);
  install_output_sinks(iputc, iputs, iendrec_write);
  set_internal_modes(output.record_length);
  return format ? establish_format(format, format_length, kOutput) : init_loutput();
}

int32_t start_read(const char* format, int32_t format_length, int32_t* size, int32_t flags) {
  set_handling(flags == -1, flags == -1 || (flags & 1), flags == -1 || (flags & 2));
  input.size = size;
  input.count = 0;
  // Internal WRITE never delimits character values, so no doubled delimiter
  // is ever split between two records of an internal file: array elements
  // that each hold a quoted value stay separate values (no look-ahead).
  install_input_sinks(igetc, igets, iendrec_read);
  set_internal_modes(input.record_length);
  return format ? establish_format(format, format_length, kInput) : init_linput();
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_iwrites(char* record, int32_t length, const char* format,
                           int32_t format_length, int32_t error_flag) {
  lock_io();
  output.describe_scalar(record, length);
  return start_write(format, format_length, error_flag);
}

RT_API int32_t f90_iwritea(int32_t rank, const cptr_desc* array, const char* format,
                           int32_t format_length, int32_t error_flag) {
  lock_io();
  output.describe_array(rank, array);
  return start_write(format, format_length, error_flag);
}

RT_API int32_t f90_endiwrite(void) {
  if (high_water > io_state.pos) io_state.pos = high_water;
  output.blank_rest(io_state.pos);
  io_state.active = 0;
  return 0;
}

RT_API int32_t f90_ireads(const char* record, int32_t length, const char* format,
                          int32_t format_length, int32_t* size, int32_t flags) {
  lock_io();
  input.describe_scalar(const_cast<char*>(record), length);
  return start_read(format, format_length, size, flags);
}

// Unlike the other statements, an array READ keeps the IOSTAT value of the
// statement before it until a condition arises.
RT_API int32_t f90_ireada(int32_t rank, const cptr_desc* array, const char* format,
                          int32_t format_length, int32_t* size, int32_t flags) {
  if (io_state.active) crash("Recursive I/O reference");
  io_state.active = 1;
  input.describe_array(rank, array);
  return start_read(format, format_length, size, flags);
}

RT_API int32_t f90_endiread(void) {
  if (input.size) *input.size = input.count;
  io_state.active = 0;
  return 0;
}

}  // extern "C"
