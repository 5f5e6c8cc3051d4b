// Unformatted sequential statements: the start (RSU1#), the reading of one
// record (RSU2#) and the writing of the record at the end (WSU2#).
//
// A record is N data bytes between two length markers: one byte N in the
// short form (N below 240), or 255, N in four bytes, the data, N again and
// 255 in the long form.  A record larger than the buffer is written in
// pieces behind a five-byte placeholder that its head replaces at the end.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/records.h"
#include "ombra/io/statement.h"
#include "ombra/io/unformatted.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

enum Message : int {
  kIncompatible = 40, kNotConnected = 44, kAtEndOfFile = 54, kCorrupt = 60, kPeripheral = 79,
  kReadOnly = 89, kDeviceError = 105, kDiskFull = 67,
};
constexpr int kDeviceRoutine = 0, kConsole = 1, kSequentialFile = 7, kDirectFile = 8, kPrinterFile = 9;
constexpr uint32_t kDirection = OMBRA_UNIT_READING | OMBRA_UNIT_WRITING;

UnformattedState& state() { return statement().unformatted; }

uint32_t& current_entry() { return IOF77_h_.unit_table[io().current_unit]; }

// Reads exactly N bytes; false (with the corrupt-record error) when the
// file holds fewer, or after a host error.
bool read_exact(void* into, int32_t n) {
  int32_t got = 0;
  int16_t error = 0;
  READF_h(into, &io().handle, &n, &got, &error);
  if (error) return host_error(error, "RSU2@ "), false;
  if (n > 0 && got != n) return io_error(kCorrupt), false;
  return true;
}

bool write_bytes(const void* from, int64_t n, const char* name) {
  int16_t error = 0;
  const auto count = static_cast<int32_t>(n);
  WRITEF_h(from, &io().handle, &count, &error);
  if (!error) return true;
  write_failure(error, name);
  return false;
}

void put_long(uint8_t* p, int32_t n) { std::memcpy(p, &n, sizeof n); }
int32_t get_long(const uint8_t* p) {
  int32_t n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

// The refusals of step 3 of the start, in their order; false after one.
bool accepted(uint32_t entry, bool input) {
  if (!(entry & OMBRA_UNIT_CONNECTED)) return io_error(kNotConnected), false;
  const int device = device_of(entry);
  if (entry & (OMBRA_UNIT_FORMATTED | OMBRA_UNIT_DIRECT))
    return io_error(!input && (entry & OMBRA_UNIT_READONLY) ? kReadOnly : kIncompatible), false;
  if (device == kPrinterFile) return io_error(kPeripheral), false;
  if (entry & OMBRA_UNIT_AT_EOF) return io_error(kAtEndOfFile), false;
  if (device != kDeviceRoutine && device != kConsole && device != kSequentialFile && device != kDirectFile)
    return io_error(kIncompatible), false;
  if (!input && (entry & OMBRA_UNIT_READONLY)) return io_error(kReadOnly), false;
  return true;
}

// The first WRITE after OPEN, a READ or a BACKSPACE discards the rest of
// the file; an APPEND unit first moves to the end.  Units that are not
// files have nothing to cut.
void prepare_output(uint32_t& entry) {
  const int device = device_of(entry);
  if (device != kSequentialFile && device != kDirectFile) return;
  const uint32_t direction = entry & kDirection;
  int16_t error = 0;
  if ((direction == 0 || direction == kDirection) && (entry & OMBRA_UNIT_APPEND)) {
    int32_t end = 0;
    FPOS_EOF_h(&io().handle, &end, &error);
    entry &= ~OMBRA_UNIT_APPEND;
  } else if (direction != OMBRA_UNIT_WRITING || (entry & OMBRA_UNIT_BACKSPACED)) {
    FILE_TRUNCATE_h(&io().handle, &error);
  }
  if (error) return host_error(error, "WSU1@@");
  entry &= ~OMBRA_UNIT_BACKSPACED;
}

// The long form's body: N + 5 bytes into the buffer, or the first piece
// of a spanning record and its trailing marker.
void read_long_body(int32_t n) {
  auto& s = io();
  auto& u = state();
  char* buffer = at(s.record_start);
  if (n < 0) return io_error(kCorrupt);
  u.spanning = n > OMBRA_RECORD_BUFFER;
  uint8_t tail[kMarkerBytes];
  if (!u.spanning) {
    if (!read_exact(buffer, n + kMarkerBytes)) return;
    std::memcpy(tail, buffer + n, sizeof tail);
  } else {
    int64_t first = 0;
    if (!tell(first, "RSU2@ ")) return;
    u.next_piece = first + OMBRA_RECORD_BUFFER;
    u.after_record = first + n + kMarkerBytes;
    if (!read_exact(buffer, OMBRA_RECORD_BUFFER)) return;
    if (u.after_record > INT32_MAX) return io_error(kCorrupt);
    if (!seek_to(u.after_record - kMarkerBytes, "RSU2@ ") || !read_exact(tail, kMarkerBytes)) return;
  }
  if (get_long(tail) != n || tail[4] != kLongMark) return io_error(kCorrupt);
  s.record_length = n;
}

// The record from the unit's device routine: its count must lie in the buffer.
void read_device_record() {
  auto& s = io();
  int32_t length = 0;
  if (!device_transfer(length)) return;
  if (length < 0 || length > OMBRA_RECORD_BUFFER) return io_error(kDeviceError);
  s.record_length = length;
}

void read_marked_record() {
  auto& s = io();
  uint8_t lead = 0;
  int32_t got = 0;
  int16_t error = 0;
  const int32_t one = 1;
  READF_h(&lead, &s.handle, &one, &got, &error);
  if (error) return host_error(error, "RSU2@ ");
  if (got != 1) return end_of_file();
  if (lead < kShortLimit) {
    char* buffer = at(s.record_start);
    if (!read_exact(buffer, lead + 1)) return;
    if (static_cast<uint8_t>(buffer[lead]) != lead) return io_error(kCorrupt);
    s.record_length = lead;
    return;
  }
  if (lead != kLongMark) return io_error(kCorrupt);
  uint8_t length[4];
  if (read_exact(length, sizeof length)) read_long_body(get_long(length));
}

// The record as the unit's device routine takes it: the bytes in the buffer.
void write_device_record(int32_t in_buffer) {
  int32_t length = in_buffer;
  device_transfer(length);
}

// Markers around the buffer's IN_BUFFER bytes for a record of N bytes:
// the head in the five bytes before the buffer, the tail after the data.
void mark_long(int32_t n, int32_t in_buffer) {
  uint8_t* head = record_head();
  head[0] = kLongMark;
  put_long(head + 1, n);
  uint8_t* tail = head + kMarkerBytes + in_buffer;
  put_long(tail, n);
  tail[4] = kLongMark;
}

void write_marked_record(int32_t in_buffer) {
  auto& s = io();
  auto& u = state();
  uint8_t* head = record_head();
  const int64_t n = int64_t{s.record_length} + in_buffer;
  if (n > INT32_MAX) return io_error(kDiskFull);
  const auto n32 = static_cast<int32_t>(n);
  if (!u.spanning && n < kShortLimit && !(long_records_flag() & 1)) {
    head[kMarkerBytes - 1] = static_cast<uint8_t>(n);
    head[kMarkerBytes + in_buffer] = static_cast<uint8_t>(n);
    write_bytes(head + kMarkerBytes - 1, n + 2, "WSU2@ ");
    return;
  }
  mark_long(n32, in_buffer);
  if (!u.spanning) {
    write_bytes(head, n + 2 * kMarkerBytes, "WSU2@ ");
    return;
  }
  int64_t end = 0;
  if (!tell(end, "WSU2@ ")) return;
  const int64_t placeholder = end - s.record_length - kMarkerBytes;
  if (!seek_to(placeholder, "WSU2@ ") || !write_bytes(head, kMarkerBytes, "WSU2@ ") || !seek_to(end, "WSU2@ "))
    return;
  write_bytes(head + kMarkerBytes, int64_t{in_buffer} + kMarkerBytes, "WSU2@ ");
}

}  // namespace

uint8_t* record_head() {
  return reinterpret_cast<uint8_t*>(&io()) + offsetof(ombra_io_statement, spare_before);
}

int16_t& long_records_flag() {
  static int16_t flag = 0;
  return flag;
}

bool seek_to(int64_t position, const char* name) {
  if (position < 0 || position > INT32_MAX) return io_error(kCorrupt), false;
  const auto to = static_cast<int32_t>(position);
  int32_t now = 0;
  int16_t error = 0;
  FPOS_h(&io().handle, &to, &now, &error);
  if (error) return host_error(error, name), false;
  return true;
}

bool tell(int64_t& position, const char* name) {
  int32_t now = 0;
  int16_t error = 0;
  RFPOS_h(&io().handle, &now, &error);
  if (error) return host_error(error, name), false;
  position = now;
  return true;
}

void start_unformatted() {
  auto& s = io();
  auto& u = state();
  s.record_start = s.position = address_of(s.buffer);
  s.record_end = s.record_start + OMBRA_RECORD_BUFFER - 1;
  u = UnformattedState{};
  if (!valid_unit(s.current_unit)) return io_error(kNotConnected);
  const bool input = is_input();
  uint32_t& entry = current_entry();
  if (!accepted(entry, input)) return;
  if (input) {
    read_unformatted_record();
    if (s.error_word) return;
    entry = (entry & ~(kDirection | OMBRA_UNIT_AT_EOF)) | OMBRA_UNIT_READING;
    return;
  }
  s.record_length = 0;
  prepare_output(entry);
  if (s.error_word) return;
  entry = (entry & ~(kDirection | OMBRA_UNIT_AT_EOF)) | OMBRA_UNIT_WRITING;
}

void read_unformatted_record() {
  auto& s = io();
  const uint32_t entry = current_entry();
  s.record_length = 0;
  if (device_of(entry) == kDeviceRoutine) {
    read_device_record();
  } else {
    if (entry & OMBRA_UNIT_TRANSPARENT) return;
    read_marked_record();
  }
  if (s.error_word) return;
  ++IOF77_h_.record_number[s.current_unit];
  s.position = s.record_start;
  s.record_end = s.record_start + static_cast<uint32_t>(std::min(s.record_length, OMBRA_RECORD_BUFFER)) - 1;
}

void end_unformatted() {
  auto& s = io();
  if (s.error_word || !valid_unit(s.current_unit)) return;
  const uint32_t entry = current_entry();
  const auto in_buffer = static_cast<int32_t>(s.position - s.record_start);
  if (device_of(entry) == kDeviceRoutine) write_device_record(in_buffer);
  else if (entry & OMBRA_UNIT_TRANSPARENT) write_bytes(at(s.record_start), in_buffer, "WSU2@ ");
  else write_marked_record(in_buffer);
  if (s.error_word) return;
  ++IOF77_h_.record_number[s.current_unit];
  s.io_in_progress = 0;
}

}  // namespace ombra::io

extern "C" {
void RSU1_h() { ombra::io::start_unformatted(); }
void RSU2_h() { ombra::io::read_unformatted_record(); }
void WSU2_h() { ombra::io::end_unformatted(); }
void LONG_UNF_RECORDS_h(const int16_t* flag) { ombra::io::long_records_flag() = *flag; }
}
