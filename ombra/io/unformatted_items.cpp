// XSUX#: the items of unformatted statements, moved between the program's
// storage and the record buffer; records larger than the buffer go to and
// come from the file in pieces of 32767 bytes.
#include <algorithm>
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

enum Message : int { kFieldTooWide = 18, kTooLong = 80, kTooShort = 108 };
constexpr int kDeviceRoutine = 0;
constexpr int32_t kPiece = 1 << 30;  // the most one host call moves

UnformattedState& state() { return statement().unformatted; }

// TRANSPARENT input: the bytes straight from the file; fewer is end of file.
void read_transparent(uint8_t* item, int64_t bytes) {
  while (bytes > 0) {
    const auto n = static_cast<int32_t>(std::min<int64_t>(bytes, kPiece));
    int32_t got = 0;
    int16_t error = 0;
    READF_h(item, &io().handle, &n, &got, &error);
    if (error) return host_error(error, "XSUX@ ");
    if (got != n) return end_of_file();
    item += n;
    bytes -= n;
  }
}

// The next piece of a spanning record into the buffer; the file goes back
// to the position after the record.
bool next_piece() {
  auto& s = io();
  auto& u = state();
  const int64_t left = u.after_record - kMarkerBytes - u.next_piece;
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(left, 0, OMBRA_RECORD_BUFFER));
  if (!seek_to(u.next_piece, "XSUX@ ")) return false;
  int32_t got = 0;
  int16_t error = 0;
  READF_h(at(s.record_start), &s.handle, &n, &got, &error);
  if (error) return host_error(error, "XSUX@ "), false;
  if (got != n) return io_error(60), false;
  u.next_piece += n;
  s.position = s.record_start;
  s.record_end = s.record_start + static_cast<uint32_t>(n) - 1;
  return seek_to(u.after_record, "XSUX@ ");
}

// Whole pieces of a spanning record straight into an item wanting at
// least a buffer's worth: the bytes read, -1 after an error.
int64_t read_straight(uint8_t* item, int64_t bytes) {
  auto& u = state();
  const int64_t left = u.after_record - kMarkerBytes - u.next_piece;
  const int64_t wanted = std::min({bytes - bytes % OMBRA_RECORD_BUFFER, left, int64_t{kPiece}});
  if (wanted <= 0) return next_piece() ? 0 : -1;
  if (!seek_to(u.next_piece, "XSUX@ ")) return -1;
  const auto n = static_cast<int32_t>(wanted);
  int32_t got = 0;
  int16_t error = 0;
  READF_h(item, &io().handle, &n, &got, &error);
  if (error) return host_error(error, "XSUX@ "), -1;
  if (got != n) return io_error(60), -1;
  u.next_piece += n;
  return seek_to(u.after_record, "XSUX@ ") ? n : -1;
}

void read_items(uint8_t* item, int64_t bytes) {
  auto& s = io();
  auto& u = state();
  if (is_transparent() && !is_direct()) return read_transparent(item, bytes);
  u.byte_count += bytes;
  if (u.byte_count > s.record_length) return io_error(is_direct() ? kFieldTooWide : kTooShort);
  while (bytes > 0) {
    if (s.position > s.record_end && bytes >= OMBRA_RECORD_BUFFER) {
      const int64_t n = read_straight(item, bytes);
      if (n < 0) return;
      item += n;
      bytes -= n;
      continue;
    }
    if (s.position > s.record_end && !next_piece()) return;
    const int64_t n = std::min<int64_t>(bytes, int64_t{s.record_end} + 1 - s.position);
    std::memcpy(item, at(s.position), static_cast<size_t>(n));
    s.position += static_cast<uint32_t>(n);
    item += n;
    bytes -= n;
  }
}

// A full buffer goes to the file behind the placeholder of the record's
// head (not for a TRANSPARENT unit, which has none).
bool flush_buffer() {
  auto& s = io();
  auto& u = state();
  const uint32_t entry = unit_entry();
  if (device_of(entry) == kDeviceRoutine) return io_error(kTooLong), false;
  int16_t error = 0;
  if (!(entry & OMBRA_UNIT_TRANSPARENT) && !u.spanning) {
    const uint8_t placeholder[kMarkerBytes] = {};
    const int32_t n = kMarkerBytes;
    WRITEF_h(placeholder, &s.handle, &n, &error);
    u.spanning = true;
  }
  const int32_t n = OMBRA_RECORD_BUFFER;
  if (!error) WRITEF_h(at(s.record_start), &s.handle, &n, &error);
  if (error) return write_failure(error, "XSUX@ "), false;
  s.record_length += n;
  s.position = s.record_start;
  return true;
}

// After a full buffer went out, whole buffers' worth of the item go to the
// file straight from it: the bytes written, -1 after an error.
int64_t write_straight(const uint8_t* item, int64_t bytes) {
  auto& s = io();
  const auto n = static_cast<int32_t>(std::min<int64_t>(bytes - bytes % OMBRA_RECORD_BUFFER, kPiece));
  if (n <= 0) return 0;
  int16_t error = 0;
  WRITEF_h(item, &s.handle, &n, &error);
  if (error) return write_failure(error, "XSUX@ "), -1;
  s.record_length += n;
  return n;
}

void write_items(const uint8_t* item, int64_t bytes) {
  auto& s = io();
  auto& u = state();
  u.byte_count += bytes;
  if (is_direct() && u.byte_count > IOF77_h_.recl[s.current_unit]) return io_error(kFieldTooWide);
  while (bytes > 0) {
    if (s.position > s.record_end) {
      if (!flush_buffer()) return;
      const int64_t n = write_straight(item, bytes);
      if (n < 0) return;
      item += n;
      bytes -= n;
      if (bytes == 0) break;
    }
    const int64_t n = std::min<int64_t>(bytes, int64_t{s.record_end} + 1 - s.position);
    std::memcpy(at(s.position), item, static_cast<size_t>(n));
    s.position += static_cast<uint32_t>(n);
    item += n;
    bytes -= n;
  }
}

}  // namespace

void unformatted_items(void* item, int32_t n, int16_t size, int32_t len) {
  const auto& s = io();
  if (s.error_word || !valid_unit(s.current_unit)) return;
  const int64_t element = size == 1 ? std::max(len, 0) : std::abs(int32_t{size});
  const int64_t bytes = element * std::max(n, 0);
  if (is_input()) read_items(static_cast<uint8_t*>(item), bytes);
  else write_items(static_cast<const uint8_t*>(item), bytes);
}

}  // namespace ombra::io

extern "C" void XSUX_h(void* item, const int32_t* n, const int16_t* size, int32_t len) {
  ombra::io::unformatted_items(item, *n, *size, len);
}
