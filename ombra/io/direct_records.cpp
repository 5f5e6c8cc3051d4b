// Direct-access statements: the start of an unformatted one (RDU1#), the
// positioning at record REC shared with formatted ones (DAPOS#) and the
// transfer of one record of RECL bytes (RDU2#, WDU2#).
//
// Record n lies at (n - 1) x P, P being RECL (RECL + 2 for formatted
// records, which end in CR LF).  A WRITE more than one record past the end
// first writes filler records: P bytes of 0x80, or RECL blanks and CR LF.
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

enum Message : int {
  kFieldTooWide = 18, kIncompatible = 40, kNotConnected = 44, kBadRecord = 45, kPeripheral = 79,
};
constexpr int kSequentialFile = 7, kDirectFile = 8;
constexpr int kFormattedWrite = 12, kUnformattedRead = 13;
constexpr uint32_t kDirection = OMBRA_UNIT_READING | OMBRA_UNIT_WRITING;
// The most a direct record holds: the buffer and its spare tail.
constexpr int32_t kLongestRecord = OMBRA_RECORD_BUFFER + 1;

bool formatted_statement() { return io().statement_code == 11 || io().statement_code == kFormattedWrite; }

// One host write of N bytes from the buffer; false after the error.
bool write_block(int32_t n, const char* name) {
  auto& s = io();
  int16_t error = 0;
  WRITEF_h(s.buffer, &s.handle, &n, &error);
  if (!error) return true;
  write_failure(error, name);
  return false;
}

// COUNT filler records of P bytes from the end of the file, written as
// many to a host call as the buffer holds.
bool write_filler(int64_t count, int32_t p) {
  auto& s = io();
  int32_t end = 0;
  int16_t error = 0;
  FPOS_EOF_h(&s.handle, &end, &error);
  if (error) return host_error(error, "DAPOS@"), false;
  const int32_t per_block = std::max(OMBRA_RECORD_BUFFER / p, 1);
  for (int32_t k = 0; k < per_block; ++k) {
    char* record = s.buffer + int64_t{k} * p;
    if (formatted_statement()) {
      std::memset(record, ' ', static_cast<size_t>(p - 2));
      record[p - 2] = '\r';
      record[p - 1] = '\n';
    } else {
      std::memset(record, kFiller, static_cast<size_t>(p));
    }
  }
  while (count > 0) {
    const auto records = static_cast<int32_t>(std::min<int64_t>(count, per_block));
    if (!write_block(records * p, "DAPOS@")) return false;
    count -= records;
  }
  return true;
}

}  // namespace

void start_direct() {
  auto& s = io();
  auto& u = statement().unformatted;
  u = UnformattedState{};
  const uint32_t direction = s.statement_code == kUnformattedRead ? OMBRA_UNIT_READING : OMBRA_UNIT_WRITING;
  if (s.rec <= 0) return io_error(kBadRecord);
  s.record_start = s.position = address_of(s.buffer);
  if (!valid_unit(s.current_unit)) return io_error(kNotConnected);
  uint32_t& entry = IOF77_h_.unit_table[s.current_unit];
  if (!(entry & OMBRA_UNIT_CONNECTED)) return io_error(kNotConnected);
  if (entry & (OMBRA_UNIT_TRANSPARENT | OMBRA_UNIT_FORMATTED)) return io_error(kIncompatible);
  const int device = device_of(entry);
  if (device != kSequentialFile && device != kDirectFile) return io_error(kPeripheral);
  const int32_t recl = IOF77_h_.recl[s.current_unit];
  if (recl <= 0 || recl > kLongestRecord) return io_error(kFieldTooWide);
  entry = (entry & ~kDirection) | direction;
  position_direct();
  if (s.error_word) return;
  if (s.statement_code == kUnformattedRead) {
    direct_record();
    if (s.error_word) return;
  } else {
    // Bytes the list leaves unfilled are filler, never an earlier record's.
    std::memset(s.buffer, kFiller, static_cast<size_t>(recl));
  }
  s.position = s.record_start;
  s.record_end = s.record_start + static_cast<uint32_t>(recl) - 1;
}

void position_direct() {
  auto& s = io();
  if (!valid_unit(s.current_unit)) return io_error(kNotConnected);
  const int unit = s.current_unit;
  const int64_t recl = IOF77_h_.recl[unit];
  const int64_t p = formatted_statement() ? recl + 2 : recl;
  const int64_t rec = s.rec;
  if (rec <= 0 || p <= 0 || p > kLongestRecord + 2 || rec * p - 1 > INT32_MAX) return io_error(kBadRecord);
  const int64_t beyond = rec - IOF77_h_.record_count[unit];
  if (beyond > 0 && is_input()) return io_error(kBadRecord);
  if (beyond > 1 && !write_filler(beyond, static_cast<int32_t>(p))) {
    if (!s.error_word) io_error(kBadRecord);
    return;
  }
  const auto to = static_cast<int32_t>((rec - 1) * p);
  int32_t now = 0;
  int16_t error = 0;
  FPOS_h(&s.handle, &to, &now, &error);
  if (error) {
    host_error(error, "DAPOS@");
    return io_error(kBadRecord);
  }
  IOF77_h_.record_number[unit] = s.rec;
  IOF77_h_.record_count[unit] = std::max(IOF77_h_.record_count[unit], s.rec);
}

void direct_record() {
  auto& s = io();
  if (s.error_word || !valid_unit(s.current_unit)) return;
  const int32_t recl = IOF77_h_.recl[s.current_unit];
  s.record_length = recl;
  int16_t error = 0;
  if (s.statement_code == kUnformattedRead) {
    int32_t got = 0;
    READF_h(s.buffer, &s.handle, &recl, &got, &error);
    if (error) return host_error(error, "RDU2@ ");
    // A record the file does not hold in full is no record.
    if (got != recl) return io_error(kBadRecord);
    s.position = s.record_start;
    s.record_end = s.record_start + static_cast<uint32_t>(recl) - 1;
  } else {
    if (!write_block(recl, "WDU2@ ")) return;
    s.io_in_progress = 0;
  }
  IOF77_h_.record_number[s.current_unit] = s.rec;
}

}  // namespace ombra::io

extern "C" {
void RDU1_h() { ombra::io::start_direct(); }
void DAPOS_h() { ombra::io::position_direct(); }
void RDU2_h() { ombra::io::direct_record(); }
void WDU2_h() { ombra::io::direct_record(); }
}
