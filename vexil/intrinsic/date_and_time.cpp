/*
 * Turns one instant into the DATE, TIME and ZONE texts and the eight VALUES integers. The entry
 * point first checks the size of each argument that is present, then reads the clock and passes
 * the instant on, so a size error is raised before any output is written. A null argument is
 * skipped throughout. When no local time can be had, the texts are blanked and every value is set
 * to the unknown marker.
 */
#include "vexil/intrinsic/date_and_time.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/clock.h"
#include "vexil/frame.h"
#include "vexil/random_clock.h"

namespace vexil {
namespace {

// This is -HUGE(0) for a 32-bit INTEGER, the value Fortran prescribes for VALUES entries that are
// not available.
constexpr int32_t kUnknown = -2147483647;
constexpr int kValues = 8;

// Copies exactly WIDTH characters of TEXT; the rest of the argument is kept.
void put_field(char* field, const char* text, size_t width) {
  if (field) std::memcpy(field, text, width);
}

void put_values(const ptr_desc* values, const int32_t (&v)[kValues]) {
  if (!values) return;
  auto* base = static_cast<char*>(values->address);
  // The multiplier is used as a byte distance between elements, so a section with gaps is filled
  // without touching what lies between. The index is widened before the multiplication.
  int32_t step = values->dim[0].multiplier;
  for (int i = 0; i < kValues; ++i)
    std::memcpy(base + static_cast<std::ptrdiff_t>(i) * step, &v[i], sizeof v[i]);
}

void check_lengths(const char* date, const char* time, const char* zone, const ptr_desc* values,
                   int32_t date_len, int32_t time_len, int32_t zone_len) {
  if (date && date_len < 8) crash("DATE argument to DATE_AND_TIME is too short (LEN=%d)", date_len);
  if (time && time_len < 10) crash("TIME argument to DATE_AND_TIME is too short (LEN=%d)", time_len);
  if (zone && zone_len < 5) crash("ZONE argument to DATE_AND_TIME is too short (LEN=%d)", zone_len);
  if (values && values->dim[0].extent < kValues)
    crash("VALUES argument to DATE_AND_TIME is too small (%d elements)", values->dim[0].extent);
}

}  // namespace

void date_and_time_at(int64_t now, char* date, char* time, char* zone, const ptr_desc* values) {
  std::tm local{};
  if (now == -1 || !host::local_time(now, local)) {
    put_field(date, "        ", 8);
    put_field(time, "          ", 10);
    put_field(zone, "     ", 5);
    put_values(values, {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown});
    return;
  }
  int32_t d = 0;
  // The zone can be unknown while the local time is known; then only ZONE and the fourth value are
  // marked as missing.
  bool zone_known = host::zone_difference_minutes(now, d);
  // Each text is formatted into a buffer large enough for any int, then
  // exactly its field width is copied.
  char text[48];
  int year = local.tm_year + 1900, month = local.tm_mon + 1;
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, local.tm_mday);
  put_field(date, text, 8);
  // The instant has whole seconds only, so the milliseconds are a fixed .000 here and 0 in VALUES.
  std::snprintf(text, sizeof text, "%02d%02d%02d.000", local.tm_hour, local.tm_min, local.tm_sec);
  put_field(time, text, 10);
  // The sign is written apart from the digits because -30 / 60 is 0 and would lose it: d = -30
  // gives "-0030", d = 330 gives "+0530".
  if (zone_known)
    std::snprintf(text, sizeof text, "%c%02d%02d", d >= 0 ? '+' : '-', std::abs(d) / 60,
                  std::abs(d) % 60);
  else
    std::snprintf(text, sizeof text, "     ");
  put_field(zone, text, 5);
  put_values(values, {year, month, local.tm_mday, zone_known ? d : kUnknown, local.tm_hour,
                      local.tm_min, local.tm_sec, 0});
}

}  // namespace vexil

extern "C" void date_and_time(char* date, char* time, char* zone, const ptr_desc* values,
                              int32_t date_len, int32_t time_len, int32_t zone_len) {
  vexil::check_lengths(date, time, zone, values, date_len, time_len, zone_len);
  vexil::date_and_time_at(host::current_time(), date, time, zone, values);
}
