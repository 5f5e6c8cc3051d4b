// Beginning, ending, reading and writing the records of formatted
// statements.  Every step checks the statement's error word: after an
// error nothing more is transferred.
#include "ombra/io.h"
#include "ombra/io/records.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <emmintrin.h>

#include "host/window_printer_files.h"
#include "ombra/console.h"
#include "ombra/handles.h"
#include "ombra/io/conditions.h"
#include "ombra/io/units.h"
#include "ombra/process.h"

namespace ombra::io {

namespace {

constexpr int32_t kFillStep = 64;

// N blanks at P: up to one fill step in at most four stores, in line
// (stores from both ends, overlapping in the middle).
inline void fill_blanks(char* p, uint32_t n) {
  if (n > static_cast<uint32_t>(kFillStep)) {
    std::memset(p, ' ', n);
  } else if (n >= 16) {
    const __m128i blanks = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), blanks);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 16), blanks);
    if (n > 32) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), blanks);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 32), blanks);
    }
  } else if (n >= 8) {
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    std::memcpy(p, &kBlanks, 8);
    std::memcpy(p + n - 8, &kBlanks, 8);
  } else if (n >= 4) {
    constexpr uint32_t kBlanks = 0x20202020u;
    std::memcpy(p, &kBlanks, 4);
    std::memcpy(p + n - 4, &kBlanks, 4);
  } else {
    for (uint32_t i = 0; i < n; ++i) p[i] = ' ';
  }
}

// The N characters at FROM to TO (apart): the short records of internal
// files in two or four stores, in line.
inline void copy_record(char* to, const char* from, uint32_t n) {
  if (n >= 16 && n <= 64) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                  tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16));
    if (n > 32) {
      const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                    third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 32));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), second);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 32), third);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), head);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), tail);
  } else {
    std::memcpy(to, from, n);
  }
}

constexpr int32_t kTransparentRecord = 64;
constexpr int32_t kListRecord = 120;
constexpr int kDeviceRoutine = 0, kConsole = 1, kWindow = 2, kSequentialFile = 7, kDirectFile = 8, kPrinterFile = 9;
constexpr int kDeviceError = 105;  // message 155

// A unit's device routine: buffer, capacity, length (in/out), the
// statement code as the operation, error (out).
using DeviceRoutine = void (*)(char*, const int32_t*, int32_t*, const int16_t*, int16_t*);

// Calls the unit's device routine on the record; false after 155.
bool call_device(int32_t& length) {
  auto& s = io();
  const uint32_t routine = IOF77_h_.driver[s.current_unit];
  if (!routine) return io_error(kDeviceError), false;
  const int32_t capacity = OMBRA_RECORD_BUFFER;
  int16_t error = 0;
  reinterpret_cast<DeviceRoutine>(static_cast<uintptr_t>(routine))(at(s.record_start), &capacity, &length,
                                                                     &s.statement_code, &error);
  if (error) return io_error(kDeviceError), false;
  return true;
}

bool list_directed() { return io().format_address == 0 && io().namelist_group == 0; }

int current_device() { return device_of(unit_entry()); }

// The record's characters beyond the high-water mark, up to L, are blanks.
void pad_to_length() {
  auto& s = io();
  const uint32_t end = s.record_start + static_cast<uint32_t>(s.record_length);
  if (s.high_water < end) std::memset(at(s.high_water), ' ', end - s.high_water);
  s.high_water = std::max(s.high_water, end);
}

// The record's length without trailing blanks; a blank or empty record is
// one blank.
int32_t trimmed_length(int32_t n) {
  char* p = at(io().record_start);
  while (n > 1 && p[n - 1] == ' ') --n;
  if (n == 0) p[n++] = ' ';
  return n;
}

void report_write_error(int16_t error) { write_failure(error, "WSF3@ "); }

// One host write of N characters at the record start, with CR LF when
// LINE_END (placed in the spare bytes after the buffer or after the record).
void write_out(int32_t n, bool line_end) {
  auto& s = io();
  char* p = at(s.record_start);
  if (line_end) {
    p[n] = '\r';
    p[n + 1] = '\n';
    n += 2;
  }
  int16_t error = 0;
  WRITEF_h(p, &s.handle, &n, &error);
  if (error) report_write_error(error);
}

void write_printer_record(int32_t n) {
  auto& s = io();
  uint32_t& entry = IOF77_h_.unit_table[s.current_unit];
  const char control = n > 0 ? at(s.record_start)[0] : ' ';
  bool line_open = (entry & OMBRA_UNIT_LINE_OPEN) != 0;
  char prefix[4];
  int k = 0;
  if (control == '0') {
    if (line_open) prefix[k++] = '\n', prefix[k++] = '\r';
    else prefix[k++] = '\r', prefix[k++] = '\n';
  } else if (control == '1') {
    if (line_open) prefix[k++] = '\n';
    prefix[k++] = '\f';
    line_open = false;
  } else if (control == '+') {
    line_open = false;
  }
  if (line_open) prefix[k++] = '\n';
  // One host write: the prefix in place of the control character and the
  // bytes before it, the carriage return after the text (spare bytes).
  char* record = at(s.record_start);
  char* start = record + 1 - k;
  char saved[4];
  std::memcpy(saved, start, static_cast<size_t>(k));
  std::memcpy(start, prefix, static_cast<size_t>(k));
  const int32_t text = std::max(n - 1, 0);
  record[1 + text] = '\r';
  int32_t len = k + text + 1;
  int16_t error = 0;
  WRITEF_h(start, &s.handle, &len, &error);
  std::memcpy(start, saved, static_cast<size_t>(k));
  if (error) return report_write_error(error);
  entry |= OMBRA_UNIT_LINE_OPEN;
}

void write_console_record(int32_t n) {
  auto& s = io();
  const char* p = at(s.record_start);
  const bool error_stream = (unit_entry() & OMBRA_UNIT_HANDLE) == 2;
  if (s.no_newline) {
    (error_stream ? ERRCOUA1_h : COUA1_h)(p, &n, n);
    return;
  }
  if (!error_stream && n == 1 && p[0] == ' ') n = 0;
  (error_stream ? ERRCOU1_h : COU1_h)(p, &n, n);
}

void write_internal_record() {
  auto& s = io();
  if (s.internal_record_count <= 0) return io_error(39);
  pad_to_length();
  copy_record(at(s.internal_start), at(s.record_start), static_cast<uint32_t>(s.record_length));
  s.internal_start += static_cast<uint32_t>(s.record_length);
  --s.internal_record_count;
}

}  // namespace

bool device_transfer(int32_t& length) { return call_device(length); }

bool field_overflow() {
  if (is_direct()) io_error(18);
  else if (io().internal_file) io_error(17);
  else io_error(19);
  return false;
}

bool extend_blanks(uint32_t count) {
  auto& s = io();
  // Addresses within the record: the position never passes the end, and
  // the blanks already laid stop before it.
  const uint32_t end = s.record_end + 1, position = s.position;
  if (position > end || count > end - position) return field_overflow();
  const uint32_t want = position + count, limit = s.blank_limit;
  if (want <= limit) return true;
  const uint32_t upto = end - limit > static_cast<uint32_t>(kFillStep) ? std::max(want, limit + kFillStep) : end;
  fill_blanks(at(limit), upto - limit);
  s.blank_limit = upto;
  return true;
}

bool move_to(uint32_t target) {
  auto& s = io();
  if (target > s.position && !blank_count(target - s.position)) return false;
  s.position = target;
  return true;
}

void begin_record() {
  auto& s = io();
  const uint32_t entry = unit_entry();
  const bool input = is_input(), direct = is_direct();
  int32_t length;
  if (s.internal_file) {
    length = s.internal_record_length;
  } else if (entry & OMBRA_UNIT_TRANSPARENT) {
    length = kTransparentRecord;
  } else {
    int32_t& recl = IOF77_h_.recl[s.current_unit];
    if (recl == 0) recl = OMBRA_RECORD_BUFFER;
    length = recl;
    if (!input && list_directed()) length = (entry & OMBRA_UNIT_RECL_GIVEN) ? std::min(kListRecord, recl) : kListRecord;
  }
  if (length > OMBRA_RECORD_BUFFER || length < 0) return io_error(19);
  s.record_length = static_cast<int32_t>(length);
  s.record_start = s.position = s.high_water = s.blank_limit = address_of(s.buffer);
  s.record_end = s.record_start + static_cast<uint32_t>(length) - 1;
  s.repeat_remaining = 0;
  s.pending_skip = 0;
  if (direct && !s.internal_file) {
    position_direct();
    if (s.error_word) return;
  }
  // A fresh record: the blanks laid from its start.
  const int32_t blanks = direct || (entry & OMBRA_UNIT_RECL_GIVEN) ? length : input ? 0 : std::min(length, kFillStep);
  fill_blanks(at(s.record_start), static_cast<uint32_t>(blanks));
  s.blank_limit = s.record_start + static_cast<uint32_t>(blanks);
  if (!input) {
    if (list_directed()) ++s.position;
    return;
  }
  if (entry & OMBRA_UNIT_TRANSPARENT) return;
  read_record();
  if (s.end_of_file && !s.error_word) end_of_file();
}

void next_record() {
  auto& s = io();
  if (s.error_word) return;
  if (is_direct()) ++s.rec;
  if (!is_input()) {
    s.high_water = list_directed() ? s.position : std::max(s.high_water, s.position);
    s.no_newline = 0;
    const int32_t in_progress = s.io_in_progress;
    write_record();
    s.io_in_progress = in_progress;
    if (s.error_word) return;
  }
  begin_record();
}

void write_record() {
  auto& s = io();
  if (s.error_word) return;
  s.io_in_progress = 0;
  if (s.internal_file) return write_internal_record();
  const int unit = s.current_unit;
  if (!valid_unit(unit)) return;
  const uint32_t entry = IOF77_h_.unit_table[unit];
  if (!is_direct()) ++IOF77_h_.record_number[unit];
  int32_t n;
  if (is_direct() || (entry & OMBRA_UNIT_RECL_GIVEN)) {
    pad_to_length();
    n = s.record_length;
  } else {
    n = static_cast<int32_t>(s.high_water - s.record_start);
  }
  if (entry & OMBRA_UNIT_BACKSPACED) return io_error(87);
  const bool transparent = (entry & OMBRA_UNIT_TRANSPARENT) != 0;
  switch (device_of(entry)) {
    case kSequentialFile: return write_out(transparent ? n : trimmed_length(n), !transparent);
    case kDirectFile: return write_out(n, !transparent);
    case kPrinterFile: return write_printer_record(trimmed_length(n));
    case kConsole: return write_console_record(n);
    case kDeviceRoutine: {
      int32_t length = n;
      call_device(length);
      return;
    }
    case kWindow:
      if (!host::window_output(IOF77_h_.driver[unit], at(s.record_start), trimmed_length(n))) io_error(kDeviceError);
      return;
    default: return;
  }
}

void read_record() {
  auto& s = io();
  if (s.error_word) return;
  char* buffer = at(s.record_start);
  if (s.internal_file) {
    if (s.internal_record_count <= 0) {
      s.end_of_file = 1;
      return;
    }
    std::memcpy(buffer, at(s.internal_start), static_cast<size_t>(s.record_length));
    s.blank_limit = s.record_start + static_cast<uint32_t>(s.record_length);
    s.internal_start += static_cast<uint32_t>(s.record_length);
    --s.internal_record_count;
    return;
  }
  const int unit = s.current_unit;
  if (!valid_unit(unit)) return;
  int32_t got = -1;
  switch (current_device()) {
    case kSequentialFile:
    case kDirectFile: {
      int16_t error = 0;
      const int32_t room = s.record_length;
      READFA1_h(buffer, &room, &s.handle, &got, &error, room);
      if (error) return host_error(error, "RSF3@ ");
      break;
    }
    case kPrinterFile: return io_error(79);
    case kDeviceRoutine: {
      int32_t length = 0;
      if (!call_device(length)) return;
      // The count the routine gives must lie inside the record.
      if (length < 0 || length > s.record_length) return io_error(kDeviceError);
      got = length;
      break;
    }
    default: {
      if (s.console_prompt[0] != ' ' || s.console_prompt[1] != ' ') COUA_h(s.console_prompt, 2);
      int16_t n = 0;
      GETCL1_h(buffer, &n, s.record_length);
      got = n;
      break;
    }
  }
  if (got < 0) {
    s.end_of_file = 1;
    IOF77_h_.unit_table[unit] |= OMBRA_UNIT_AT_EOF;
    return;
  }
  s.blank_limit = s.record_start + static_cast<uint32_t>(std::min(got, s.record_length));
  // A direct record's number is REC, set when it was positioned.
  if (!is_direct()) ++IOF77_h_.record_number[unit];
}

}  // namespace ombra::io

extern "C" {
void INITL_h() { ombra::io::begin_record(); }
void FREV_h() { ombra::io::next_record(); }
void WSF3_h() { ombra::io::write_record(); }
void RSF3_h() { ombra::io::read_record(); }
void ZBUFF_h(const int16_t* n) { ombra::io::blank_fill(*n); }
}
