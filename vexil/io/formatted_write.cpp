// Formatted and list-directed WRITE on external sequential units: the record
// is assembled in the unit's buffer and written as one line of text.
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/sequential.h"
#include "vexil/units.h"
#include "host/host.h"

#include <cerrno>
#include <cstring>

namespace vexil {

namespace {

TextRecords& text() { return io_state.records<TextRecords>(); }

UnitSlot& current() { return *text().slot; }

// Room left in the record at pos (0 when pos is outside it).
int32_t room() {
  return io_state.pos < 0 || io_state.pos >= io_state.limit ? 0 : io_state.limit - io_state.pos;
}

// Writes the first COUNT characters of the record, up to its first NUL, and
// a newline when asked; the newline joins the text in one host write.
int32_t emit(int32_t count, bool newline) {
  UnitStream* stream = current().stream;
  char* record = text().record;
  const void* nul = std::memchr(record, 0, static_cast<size_t>(count));
  const size_t text = nul ? static_cast<size_t>(static_cast<const char*>(nul) - record)
                          : static_cast<size_t>(count);
  // The buffer holds recl + 1 characters: the newline joins the text.
  if (newline) record[text] = '\n';
  const int failed = newline ? stream->put_record(record, text + 1) : stream->put(record, text);
  return failed ? host_error(io_state.unit, failed) : 0;
}

char* output_record() { return text().record; }

// A record end beyond the record (position editing past its capacity).
bool end_outside_record() { return io_state.pos < 0 || io_state.pos > io_state.limit; }

// The record leaves with any partial text a non-advancing WRITE had left.
int32_t end_output_record() {
  if (end_outside_record()) return ioerr(100);
  int32_t result = emit(io_state.pos, true);
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  UnitRecord& rec = current().rec;
  rec.record_length = 0;
  rec.set(kNonadvancingPending, false);
  return result;
}

// Standard output, standard error and windows show a non-advancing text at
// once, so a prompt is on the screen before the next READ waits.
bool shows_at_once(const UnitStream* stream) {
  FILE* file = stream->c_stream();
  return file && (file == host::standard_output() || file == host::standard_error() ||
                  stream->is_window());
}

int32_t show_partial_record() {
  if (int32_t r = emit(io_state.pos, false)) return r;
  io_state.pos = 0;
  if (int failed = current().stream->flush()) return host_error(io_state.unit, failed);
  return 0;
}

}  // namespace

int32_t begin_formatted_write(int32_t unit, Specifier advance, int32_t err_flag) {
  lock_io();
  io_state.err_handled = err_flag != 0;
  if (int32_t r = start_sequential_output(unit, advance)) return r;
  install_output_sinks(f90_putc, f90_puts, end_output_record, output_record);
  return 0;
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_write(int32_t unit, const char* format, int32_t format_len,
                         const char* advance, int32_t advance_len, int32_t err_flag) {
  if (int32_t r = begin_formatted_write(unit, {advance, advance_len}, err_flag)) return r;
  if (format) return establish_format(format, format_len, kOutput) ? io_state.iostat : 0;
  return init_loutput() ? io_state.iostat : 0;
}

RT_API int32_t f90_putc(char c) {
  if (room() == 0) return ioerr(100);
  text().record[io_state.pos++] = c;
  return 0;
}

RT_API int32_t f90_puts(const char* text, int32_t count) {
  if (count <= 0) return 0;
  const int32_t n = count < room() ? count : room();
  std::memcpy(vexil::text().record + io_state.pos, text, static_cast<size_t>(n));
  io_state.pos += n;
  return n == count ? 0 : ioerr(100);
}

RT_API int32_t f90_endwrite(void) {
  if (io_state.high_water > io_state.pos) io_state.pos = io_state.high_water;
  if (end_outside_record()) return ioerr(100);
  const bool advancing = text().advancing;
  if (advancing) {
    if (end_output_record()) return io_state.iostat;
  } else if (io_state.pos != 0 && shows_at_once(current().stream)) {
    if (show_partial_record()) return io_state.iostat;
  }
  current().rec.record_length = io_state.pos;
  current().rec.set(kNonadvancingPending, !advancing);
  io_state.active = 0;
  return 0;
}

}  // extern "C"
