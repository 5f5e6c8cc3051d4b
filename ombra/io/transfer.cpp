// The start and end of formatted and list-directed data transfers (RSF1#,
// WSF2#) and EMPTY#.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"
#include "ombra/io/transfer.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

enum Message : int {
  kNotFormat = 33, kNotConnected = 44, kIncompatible = 40, kInternalDirect = 51, kAtEndOfFile = 54,
  kBadRecord = 45, kReadOnly = 89, kListDirect = 50,
};
constexpr uint16_t kFormatOpening = 0x00D9;
constexpr int kConsole = 1;

// start_on_unit uses this choice to decide which units have their direction tracked from the first
// transfer, and so which may be emptied.
bool is_file_device(int d) { return d == 7 || d == 8 || d == 9; }

const char* statement_name() {
  switch (io().statement_code) {
    case 1: return "RSF1@@";
    case 2: return "WSF1@@";
    case 11: return "RDF1@@";
    default: return "WDF1@@";
  }
}

// A regular file: other files (terminals, pipes, devices) are never emptied or cut.
bool regular_file(int16_t handle) {
  char path[1024];
  int16_t error = 0;
  // One byte is held back from the length so that the terminator still fits when the path fills
  // the whole field.
  GET_PATH_h(&handle, path, &error, sizeof path - 1);
  if (error) return false;
  int n = sizeof path - 1;
  while (n > 0 && path[n - 1] == ' ') --n;
  path[n] = '\0';
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The checks and the direction of an external unit; false after an error.
bool start_on_unit() {
  auto& s = io();
  // The entry is a reference, so the flags set and cleared below change the unit table itself.
  uint32_t& entry = IOF77_h_.unit_table[s.current_unit];
  const bool input = is_input();
  const int device = device_of(entry);
  if (!(entry & OMBRA_UNIT_CONNECTED)) return io_error(kNotConnected), false;
  if (!(entry & OMBRA_UNIT_FORMATTED)) return io_error(kIncompatible), false;
  if (!is_direct()) {
    if (entry & OMBRA_UNIT_DIRECT) return io_error(kIncompatible), false;
    // The console is let through for output, so a program can still write to it after its input
    // has ended.
    if ((entry & OMBRA_UNIT_AT_EOF) && (input || device != kConsole)) return io_error(kAtEndOfFile), false;
  } else {
    if (!(entry & OMBRA_UNIT_DIRECT)) return io_error(kIncompatible), false;
    if (s.rec <= 0) return io_error(kBadRecord), false;
  }
  // Taken before the flags change below; zero means that neither a read nor a write has been
  // marked in the entry yet.
  const uint32_t direction = entry & (OMBRA_UNIT_READING | OMBRA_UNIT_WRITING);
  if (!input && (entry & OMBRA_UNIT_READONLY)) return io_error(kReadOnly), false;
  if (direction == 0 && is_file_device(device)) {
    if (input) {
      // A first read leaves this flag so that a later sequential write cuts the file at its
      // position.
      entry |= OMBRA_UNIT_READ_SINCE_WRITE;
    } else if (!(entry & OMBRA_UNIT_APPEND)) {
      int32_t position = 0;
      int16_t error = 0;
      RFPOS_h(&s.handle, &position, &error);
      // A handle that cannot be positioned, such as a pipe, counts as being at 0; EMPTY_h then
      // leaves it alone because it is not a regular file.
      if (error == ESPIPE) error = 0, position = 0;
      if (error) {
        host_error(error, statement_name());
        // Closing clears the entry, so a later formatted statement on this unit stops at the
        // kNotConnected check.
        close_unit(s.current_unit);
        io_error(kNotConnected);
        return false;
      }
      if (position == 0) EMPTY_h(&s.handle, &error);
    }
  }
  // Direct units are left out because the records behind the current one must survive a write. The
  // flags go even when nothing could be cut, so consecutive writes do not cut again.
  if (!input && !is_direct() && (entry & (OMBRA_UNIT_READ_SINCE_WRITE | OMBRA_UNIT_BACKSPACED | OMBRA_UNIT_REWOUND))) {
    int16_t error = 0;
    if (regular_file(s.handle)) FILE_TRUNCATE_h(&s.handle, &error);
    entry &= ~(OMBRA_UNIT_READ_SINCE_WRITE | OMBRA_UNIT_BACKSPACED | OMBRA_UNIT_REWOUND);
  }
  // The bits accumulate: a unit both read and written carries both, and direction is no longer 0
  // at its next statement.
  entry |= input ? OMBRA_UNIT_READING : OMBRA_UNIT_WRITING;
  s.blank_mode = (entry & OMBRA_UNIT_BLANK_NULL) ? 1 : 0;
  return true;
}

void start_transfer() {
  auto& s = io();
  if (!is_input()) s.io_in_progress = 0;
  if (s.format_address == 0 && is_transparent()) return io_error(kIncompatible);
  // A format address of 0 means list-directed and 1 is passed on as it stands; a greater value is
  // the address of a format, whose first two bytes must match kFormatOpening.
  if (s.format_address > 1) {
    uint16_t first;
    std::memcpy(&first, at(s.format_address), 2);
    if (first != kFormatOpening) return io_error(kNotFormat);
    s.format_pointer = s.format_address;
  } else if (s.format_address == 1) {
    s.format_pointer = 1;
  }
  if (s.internal_file) {
    if (is_direct()) return io_error(kInternalDirect);
    s.blank_mode = 1;
  } else if (!start_on_unit()) {
    return;
  }
  if (is_input()) s.list_type = 0;
  s.end_of_file = s.data_seen = 0;
  s.sign_mode = s.scale_factor = 0;
  s.items_remain = 1;
  // This comes after the unit's checks, so a unit that is not connected reports that error first.
  if (s.format_address == 0 && is_direct()) return io_error(kListDirect);
  begin_record();
}

void end_transfer() {
  auto& s = io();
  if (s.error_word) return;
  s.items_remain = 0;
  s.no_newline = 0;
  if (s.format_address != 0) {
    // The format runs on with items_remain already 0; a false result leaves without writing the
    // record.
    if (!next_descriptor()) return;
  } else if (!(is_transparent() && is_input())) {
    s.high_water = s.position;
  }
  if (!is_input()) write_record();
}

}  // namespace ombra::io

extern "C" {

void RSF1_h() { ombra::io::start_transfer(); }
void WSF2_h() { ombra::io::end_transfer(); }

void EMPTY_h(const int16_t* handle, int16_t* error) {
  *error = 9;
  if (*handle < 0 || *handle >= OMBRA_HANDLE_COUNT || LIB_h_.handles.access_mode[*handle] != 4) return;
  char path[8];
  // The text is not used, so eight bytes are enough: the call serves for its error, and 34 is
  // accepted as success.
  GET_PATH_h(handle, path, error, sizeof path);
  if (*error && *error != 34) return;
  *error = 0;
  if (!ombra::io::regular_file(*handle)) return;
  const int32_t zero = 0;
  int32_t at = 0;
  // The file is cut at its position, so it must stand at 0 first; if the move fails, nothing is
  // cut.
  FPOS_h(handle, &zero, &at, error);
  if (!*error) FILE_TRUNCATE_h(handle, error);
}

}  // extern "C"
