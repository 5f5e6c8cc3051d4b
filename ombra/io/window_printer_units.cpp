// Units connected to a window of the host or to the printer.
#include "host/window_printer_files.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/connection.h"
#include "ombra/io/units.h"

namespace {

constexpr uint32_t kWindowEntry = 0xE0C20000u;  // connected, BLANK=NULL, formatted, both directions, device 2
constexpr int kBadUnit = 10;                    // message 60
constexpr int16_t kFormattedWrite = 2, kDirectWrite = 12, kClose = 7;

}  // namespace

extern "C" {

void OPEN_TO_WINDOW_h(const int16_t* unit, const int32_t* window) {
  using namespace ombra::io;
  auto& s = io();
  // The previous statement's error and its IOSTAT and ERR settings are dropped before the first
  // check can report anything.
  s.error_word = 0;
  s.iostat_address = 0;
  s.err_label = 0;
  s.internal_file = 0;  // an internal statement before this one names no file here
  s.current_unit = valid_unit(*unit) ? *unit : int16_t{0};
  if (!valid_unit(*unit)) return io_error(kBadUnit);
  // The handle comes from the old entry, so it must be read before that entry is closed and
  // overwritten.
  s.handle = static_cast<int16_t>(IOF77_h_.unit_table[*unit] & OMBRA_UNIT_HANDLE);
  close_before_reconnect();
  if (s.error_word) return;
  IOF77_h_.unit_table[*unit] = kWindowEntry;
  // For a window unit the driver slot holds the window value passed in.
  IOF77_h_.driver[*unit] = static_cast<uint32_t>(*window);
  IOF77_h_.recl[*unit] = OMBRA_RECORD_BUFFER;
  IOF77_h_.record_number[*unit] = 0;
}

void OPEN_TO_PRINTER_h(const int32_t* unit) {
  const uint16_t unit_code = 22 | (2 << 8), routine_code = 37;
  // Counts the arguments that follow it: two pairs of a code and its value, the unit and then the
  // device routine.
  const int16_t count = 4;
  OPEN_hh(&count, &unit_code, unit, &routine_code, &OPEN_TO_PRINTER1_h);
}

// The unit is taken from the statement in progress, as no argument supplies it here. Operations
// other than the two writes and the close do nothing and succeed.
void OPEN_TO_PRINTER1_h(char* buffer, const int32_t*, int32_t* length, const int16_t* operation, int16_t* error) {
  const int32_t unit = ombra::io::io().current_unit;
  if (*operation == kFormattedWrite || *operation == kDirectWrite) {
    host::print_string(unit, buffer, static_cast<int16_t>(*length));
  } else if (*operation == kClose) {
    host::printer_close(unit);
  }
  *error = 0;
}

}  // extern "C"
