// The unit table's set-up, the closing of units at the end of the program
// and the inquiries about the statement in progress.
#include "ombra/io/units.h"

#include <cstddef>
#include <cstring>

#include "ombra/frame/fortran_io_plug.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/statement.h"

namespace ombra::io {

namespace {

constexpr uint32_t kConsoleInput = 0xE0410000u;      // handle 0, console, reading
constexpr uint32_t kConsoleOutput = 0xE0810001u;     // handle 1, console, writing
constexpr uint32_t kConsoleError = 0xE0810002u;      // handle 2, console, writing
constexpr int kPrinter = 9;
constexpr int kFileDevices[] = {7, 8, kPrinter};

bool is_file(uint32_t entry) {
  const int device = device_of(entry);
  for (int d : kFileDevices)
    if (device == d) return true;
  return false;
}

// Keeps the low 32 bits, so the result is the full address only for storage below 4 GB.
uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void initialise_units(bool keep_statement) {
  auto& s = io();
  const int16_t code = s.statement_code;
  uint32_t saved[3];
  std::memcpy(saved, IOF77_h_.saved_caller, sizeof saved);
  // Clears the members before properties, which is why the statement code and the saved caller
  // state are copied out first and put back afterwards.
  std::memset(&IOF77_h_, 0, offsetof(ombra_iof77_block, properties));
  if (keep_statement) {
    s.statement_code = code;
    std::memcpy(IOF77_h_.saved_caller, saved, sizeof saved);
  }
  auto& units = IOF77_h_.unit_table;
  units[1] = units[5] = kConsoleInput;
  units[2] = units[6] = kConsoleOutput;
  units[3] = units[7] = kConsoleError;
  s.console_prompt[0] = s.console_prompt[1] = ' ';
  s.initialised = 1;
  close_unit_hook = close_unit_at_exit;
}

// An unusable unit number counts as nothing to close and gives 0, as does a unit whose entry is
// already clear.
int16_t close_unit(int unit) {
  if (!valid_unit(unit)) return 0;
  uint32_t& entry = IOF77_h_.unit_table[unit];
  const auto handle = static_cast<int16_t>(entry & OMBRA_UNIT_HANDLE);
  int16_t error = 0;
  // Handles 0 to 2 are the ones the console units share, so they stay open and just the entry is
  // cleared.
  if (is_file(entry) && handle > 2) {
    // A printer line still open gets its newline before the file closes.
    if (device_of(entry) == kPrinter && (entry & OMBRA_UNIT_LINE_OPEN)) {
      const int32_t one = 1;
      WRITEF_h("\n", &handle, &one, &error);
    }
    int16_t closed = 0;
    CLOSEF_h(&handle, &closed);
    // The file is closed even after a failed newline, and the earlier error is the one returned.
    if (!error) error = closed;
  }
  // The entry is cleared after an error too, so closing the same unit again returns 0.
  entry = 0;
  return error;
}

void close_unit_at_exit(int unit) {
  const int16_t error = close_unit(unit);
  if (!error) return;
  // No statement is in progress: the report is the unit's, fatal.
  auto& s = io();
  // The IOSTAT address and labels may be left from the last statement; they are cleared before
  // write_failure so that the error does not go to them.
  s.iostat_address = 0;
  s.err_label = s.end_label = 0;
  s.current_unit = static_cast<int16_t>(unit);
  write_failure(error, "CLOSE@");
}

}  // namespace ombra::io

using namespace ombra::io;

extern "C" {

void INITIO_h() { initialise_units(false); }

void CLOSE_UNITS_h() { ombra::close_connected_units(); }

void GET_CURRENT_FORTRAN_UNIT_h(int16_t* unit) { *unit = io().current_unit; }

// The flags add up 1 for formatted, 2 for direct and 4 for read since write, so a formatted direct
// unit gives 3. An unusable unit gives 0 and the statement's own record length. The position
// counts from 0 at the record's start.
void GET_CURRENT_FORTRAN_IO_h(int16_t* unit, int32_t* rec, int32_t* recl, int16_t* flags, int32_t* pos) {
  const auto& s = io();
  *unit = s.current_unit;
  *rec = s.rec;
  const uint32_t entry = valid_unit(s.current_unit) ? IOF77_h_.unit_table[s.current_unit] : 0;
  *recl = valid_unit(s.current_unit) ? IOF77_h_.recl[s.current_unit] : s.record_length;
  *flags = static_cast<int16_t>(((entry & OMBRA_UNIT_FORMATTED) ? 1 : 0) + ((entry & OMBRA_UNIT_DIRECT) ? 2 : 0) +
                                ((entry & OMBRA_UNIT_READ_SINCE_WRITE) ? 4 : 0));
  *pos = s.record_start ? static_cast<int32_t>(s.position - s.record_start) : 0;
}

void GET_IOBUFFER_ADDRESS_h(int32_t* address, int32_t* len) {
  *address = static_cast<int32_t>(address_of(io().buffer));
  *len = OMBRA_RECORD_BUFFER;
}

}  // extern "C"
