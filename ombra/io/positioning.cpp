// BACKSPACE, ENDFILE and REWIND of the current unit.  A unit is left as it
// was when a statement is refused; host errors are reported with the
// statement's operation name.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "host/window_printer_files.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/connection.h"
#include "ombra/io/units.h"
#include "ombra/lib/file_handles.h"

namespace ombra::io {

namespace {

enum Error : int {
  kIncompatible = 40, kNotConnected = 44, kDirectUnit = 46, kAtEndOfFile = 54, kReadOnly = 89, kCorrupt = 60,  // message 110
};
enum Device { kRoutine = 0, kConsole = 1, kWindow = 2, kSequentialFile = 7, kDirectFile = 8, kPrinterFile = 9 };
constexpr uint32_t kDirection = OMBRA_UNIT_READING | OMBRA_UNIT_WRITING;
constexpr int32_t kScanBlock = 4096;
constexpr uint8_t kLongMarker = 255, kShortLimit = 240;

bool is_file_device(int d) { return d == kSequentialFile || d == kDirectFile || d == kPrinterFile; }

// The checks every positioning statement makes; the unit's entry, or null
// after an error.
uint32_t* positioned_unit() {
  const int unit = io().current_unit;
  if (!valid_unit(unit) || !(IOF77_h_.unit_table[unit] & OMBRA_UNIT_CONNECTED)) return io_error(kNotConnected), nullptr;
  uint32_t& entry = IOF77_h_.unit_table[unit];
  if (entry & OMBRA_UNIT_DIRECT) return io_error(kDirectUnit), nullptr;
  return &entry;
}

// Ends an open printer line; false after a host error.
bool end_printer_line(uint32_t& entry, const char* name) {
  if (device_of(entry) != kPrinterFile || !(entry & OMBRA_UNIT_LINE_OPEN)) return true;
  int16_t error = 0;
  const int32_t one = 1;
  WRITEF_h("\n", &io().handle, &one, &error);
  if (error) return host_error(error, name), false;
  entry &= ~OMBRA_UNIT_LINE_OPEN;
  return true;
}

bool drive(int16_t operation) {
  int32_t length = 0;
  return call_driver(IOF77_h_.driver[io().current_unit], OMBRA_RECORD_BUFFER, length, operation);
}

// Reads COUNT bytes at AT; false after a host error or a short read
// (ERROR 0 then).
bool read_at(int64_t at, void* out, int32_t count, int16_t* error) {
  return ombra::read_at(io().handle, at, out, count, error) == count && !*error;
}

// Steps back over the formatted record before position P, to just after
// the line end before it (0 at the start of the file).  Outside printer
// files a record ends with a line feed (a carriage return before it
// belongs to the line end); printer records end with a carriage return.
// A line end counts for the stepped-over record only when it stands just
// before P.  The file is read backwards in blocks.
bool back_formatted(int64_t p, bool printer, int64_t* target, int16_t* error) {
  const char mark = printer ? '\r' : '\n';
  std::array<char, kScanBlock> block;
  bool first = true;
  for (int64_t end = p; end > 0;) {
    const int64_t from = std::max<int64_t>(0, end - kScanBlock);
    auto n = static_cast<int32_t>(end - from);
    if (!read_at(from, block.data(), n, error)) return false;
    if (first) {
      first = false;
      if (!printer && n > 0 && block[static_cast<size_t>(n - 1)] == '\n') --n;
      else if (n > 0 && block[static_cast<size_t>(n - 1)] == '\r') --n;
    }
    if (const void* found = n > 0 ? ::memrchr(block.data(), mark, static_cast<size_t>(n)) : nullptr) {
      const int64_t c = from + (static_cast<const char*>(found) - block.data());
      *target = c + 1;
      if (printer) {
        char next = 0;
        if (!read_at(c + 1, &next, 1, error) && *error) return false;
        if (next == '\n') *target = c + 2;
      }
      return true;
    }
    end = from;
  }
  *target = 0;
  return true;
}

// Steps back over the unformatted record before position P, trusting its
// trailing marker only when the leading one agrees.
bool back_unformatted(int64_t p, int64_t* target, int16_t* error) {
  uint8_t last = 0;
  if (p < 2 || !read_at(p - 1, &last, 1, error)) return false;
  if (last == kLongMarker) {
    int32_t n = 0;
    if (p < 10 || !read_at(p - 5, &n, 4, error) || n < 0) return false;
    *target = p - 10 - n;
    uint8_t head[5];
    int32_t lead = 0;
    if (*target < 0 || !read_at(*target, head, 5, error)) return false;
    std::memcpy(&lead, head + 1, 4);
    return head[0] == kLongMarker && lead == n;
  }
  if (last >= kShortLimit) return false;
  *target = p - 2 - last;
  uint8_t lead = 0;
  if (*target < 0 || !read_at(*target, &lead, 1, error)) return false;
  return lead == last;
}

void step_back(uint32_t& entry) {
  const int unit = io().current_unit;
  if (!end_printer_line(entry, "BACK@ ")) return;
  int32_t p = 0;
  int16_t error = 0;
  RFPOS_h(&io().handle, &p, &error);
  if (error) return host_error(error, "BACK@ ");
  int64_t target = 0;
  const bool ok = (entry & OMBRA_UNIT_FORMATTED)
                      ? back_formatted(p, device_of(entry) == kPrinterFile, &target, &error)
                      : back_unformatted(p, &target, &error);
  if (!ok) {
    // The unit stays where it was.
    int32_t moved = 0;
    int16_t ignored = 0;
    FPOS_h(&io().handle, &p, &moved, &ignored);
    if (error) return host_error(error, "BACK@ ");
    return io_error(kCorrupt);
  }
  const auto to = static_cast<int32_t>(target);
  int32_t moved = 0;
  FPOS_h(&io().handle, &to, &moved, &error);
  if (error) return host_error(error, "BACK@ ");
  IOF77_h_.record_number[unit] = std::max(IOF77_h_.record_number[unit] - 1, 0);
  entry = (entry | OMBRA_UNIT_BACKSPACED) & ~OMBRA_UNIT_AT_EOF;
}

}  // namespace

void backspace() {
  uint32_t* e = positioned_unit();
  if (!e) return;
  uint32_t& entry = *e;
  const int unit = io().current_unit;
  const int device = device_of(entry);
  if ((entry & OMBRA_UNIT_TRANSPARENT) || !(device == kRoutine || device == kConsole || is_file_device(device)))
    return io_error(kIncompatible);
  if (device == kRoutine) {
    if (!drive(5)) return;
    IOF77_h_.record_number[unit] = std::max(IOF77_h_.record_number[unit] - 1, 0);
    entry &= ~(kDirection | OMBRA_UNIT_AT_EOF);
    return;
  }
  if (!(entry & kDirection)) {
    entry &= ~OMBRA_UNIT_AT_EOF;
    return;
  }
  if (device == kConsole || (entry & OMBRA_UNIT_AT_EOF)) {
    entry &= ~OMBRA_UNIT_AT_EOF;
    return;
  }
  if (IOF77_h_.record_number[unit] == 0) {
    entry |= OMBRA_UNIT_BACKSPACED;
    return;
  }
  step_back(entry);
}

void end_file() {
  uint32_t* e = positioned_unit();
  if (!e) return;
  uint32_t& entry = *e;
  const int device = device_of(entry);
  if (entry & OMBRA_UNIT_AT_EOF) return io_error(kAtEndOfFile);
  const int refusal = (entry & OMBRA_UNIT_READONLY) ? kReadOnly : kIncompatible;
  if (!(device == kRoutine || is_file_device(device))) return io_error(refusal);
  if ((entry & kDirection) == OMBRA_UNIT_READING || (entry & OMBRA_UNIT_READONLY)) return io_error(refusal);
  if (device == kRoutine) {
    if (!drive(3)) return;
  } else {
    if (!end_printer_line(entry, "ENDF@ ")) return;
    int16_t error = 0;
    FILE_TRUNCATE_h(&io().handle, &error);
    // Terminals and pipes have no end to cut.
    if (error && error != EINVAL) return host_error(error, "ENDF@ ");
  }
  entry |= OMBRA_UNIT_AT_EOF;
}

void rewind() {
  uint32_t* e = positioned_unit();
  if (!e) return;
  uint32_t& entry = *e;
  const int unit = io().current_unit;
  const int device = device_of(entry);
  if (!(device == kRoutine || device == kConsole || device == kWindow || is_file_device(device)))
    return io_error(kIncompatible);
  if (device == kWindow) return void(host::clear_window(IOF77_h_.driver[unit]));
  if (device == kRoutine) {
    if (!drive(4)) return;
  } else if (device != kConsole) {
    if (!end_printer_line(entry, "RWIN@ ")) return;
    const int32_t start = 0;
    int32_t moved = 0;
    int16_t error = 0;
    FPOS_h(&io().handle, &start, &moved, &error);
    if (error) return host_error(error, "RWIN@ ");
    entry = (entry | OMBRA_UNIT_REWOUND) & ~(kDirection | OMBRA_UNIT_AT_EOF | OMBRA_UNIT_BACKSPACED);
  }
  IOF77_h_.record_number[unit] = 0;
}

}  // namespace ombra::io

extern "C" {
void BACK_h() { ombra::io::backspace(); }
void ENDF_h() { ombra::io::end_file(); }
void RWIN_h() { ombra::io::rewind(); }
}
