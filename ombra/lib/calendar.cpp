// CONVDATE# and the date and time texts.
#include "ombra/lib/calendar.h"

#include <cstring>
#include <ctime>
#include <string>

#include "host/clock.h"
#include "ombra/date_time.h"
#include "ombra/lib/alias.h"
#include "ombra/lib/fortran_string.h"

namespace {

// Each name takes exactly nine characters, padded with blanks: fields 0 to 6 are the days from
// Sunday, 7 to 18 the months, so month m is field 6 + m.
constexpr std::string_view kNames =
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday January  February March    April    May      "
    "June     July     August   SeptemberOctober  November December";
// Years are counted from March, which puts the leap day last. February needs no entry: it takes
// what is left after these eleven months, 365 - 337 = 28 days.
constexpr int kMonthLengths[11] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};  // March to January

// Division in C++ rounds towards zero, which would put times before 1970 in the wrong day: -1 /
// 86400 is 0, while the floor is -1.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int64_t floor_mod(int64_t a, int64_t b) { return a - b * floor_div(a, b); }

std::string_view name_field(int index) { return ombra::trim_right(kNames.substr(static_cast<size_t>(index) * 9, 9)); }

// Keeps the last two digits of a value that must not be negative.
void two_digits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10 % 10);
  at[1] = static_cast<char>('0' + value % 10);
}

// "MM/DD/YY", or "DD/MM/YY" day first.
std::string numeric_date(const ombra::CalendarDate& d, bool day_first) {
  char text[] = "00/00/00";
  two_digits(text, day_first ? d.day : d.month);
  two_digits(text + 3, day_first ? d.month : d.day);
  two_digits(text + 6, static_cast<int>(floor_mod(d.year, 100)));
  return text;
}

// "Tuesday, 5 February 1972".
std::string full_date(const ombra::CalendarDate& d) {
  std::string text(name_field(d.dow));
  text += ", ";
  text += std::to_string(d.day);
  text += ' ';
  text += name_field(6 + d.month);
  text += ' ';
  // Two centuries suffice, since 32-bit times run from 1901 to 2038.
  text += d.year < 2000 ? "19" : "20";
  const int yy = static_cast<int>(floor_mod(d.year, 100));
  text += static_cast<char>('0' + yy / 10);
  text += static_cast<char>('0' + yy % 10);
  return text;
}

std::string time_of_day(int64_t t) {
  std::tm tm{};
  char text[] = "00:00:00";
  // If the conversion fails, the text stays 00:00:00.
  if (host::local_time(t, tm)) {
    two_digits(text, tm.tm_hour);
    two_digits(text + 3, tm.tm_min);
    two_digits(text + 6, tm.tm_sec);
  }
  return text;
}

// The date of T as the local calendar shows it.
ombra::CalendarDate local_date(int64_t t) {
  std::tm tm{};
  const int64_t offset = host::local_time(t, tm) ? tm.tm_gmtoff : 0;
  // Adding the offset makes the day change at local midnight: with -18000, time 0 falls on 31
  // December 1969.
  return ombra::calendar_date(t + offset);
}

char* put(char* result, int32_t result_len, const std::string& text) {
  ombra::assign(result, result_len, text);
  return result;
}

}  // namespace

namespace ombra {

CalendarDate calendar_date(int64_t t) {
  // Example: t = 0 gives d = -789, and floor_mod(-787, 7) = 4 is Thursday.
  int64_t d = floor_div(t, 86400) - 789;  // days since 29 February 1972, a Tuesday
  CalendarDate out{};
  out.dow = static_cast<int32_t>(floor_mod(d + 2, 7));
  // A cycle of 1461 days is four years with one leap day. The floor keeps d within 0 to 1460
  // before 1972 as well: -789 gives cycle -1, d = 672 and year 1968.
  const int64_t cycles = floor_div(d, 1461);
  d -= 1461 * cycles;
  int64_t year = 1972 + 4 * cycles;
  // Day 0 of a cycle is its 29 February; it is taken out here because the division below counts
  // from 1 March.
  if (d == 0) {
    out.day = 29;
    out.month = 2;
    out.year = static_cast<int32_t>(year);
    return out;
  }
  const int64_t y = (d - 1) / 365;
  year += y;
  d -= 365 * y;  // 1 to 365, day 1 being 1 March
  int month = 3;
  // For t = 0, d is now 307 in the year from March 1969. Ten months are taken off, leaving d = 1
  // and month 13, which the next step turns into January.
  for (int length : kMonthLengths) {
    if (length >= d) break;
    ++month;
    d -= length;
  }
  month = (month - 1) % 12 + 1;
  // January and February belong to the year that began the March before, so 1969 becomes 1970 in
  // the example.
  if (month <= 2) ++year;
  out.day = static_cast<int32_t>(d);
  out.month = month;
  out.year = static_cast<int32_t>(year);
  return out;
}

}  // namespace ombra

extern "C" {

RT_API void CONVDATE_h(const int32_t* t, int16_t* dow, int16_t* day, int16_t* month, int16_t* year) {
  const ombra::CalendarDate d = ombra::calendar_date(*t);
  *dow = static_cast<int16_t>(d.dow);
  *day = static_cast<int16_t>(d.day);
  *month = static_cast<int16_t>(d.month);
  *year = static_cast<int16_t>(d.year);
}

// T is split into days as it stands, without the local offset that DATE_h applies through
// local_date.
RT_API char* TODATE_h(char* result, int32_t result_len, const int32_t* t) {
  return put(result, result_len, numeric_date(ombra::calendar_date(*t), false));
}
RT_API char* TOEDATE_h(char* result, int32_t result_len, const int32_t* t) {
  return put(result, result_len, numeric_date(ombra::calendar_date(*t), true));
}
RT_API char* TOFDATE_h(char* result, int32_t result_len, const int32_t* t) {
  return put(result, result_len, full_date(ombra::calendar_date(*t)));
}
RT_API char* TOTIME_h(char* result, int32_t result_len, const int32_t* t) {
  return put(result, result_len, time_of_day(*t));
}

RT_API char* DATE_h(char* result, int32_t result_len) {
  return put(result, result_len, numeric_date(local_date(host::time32()), false));
}
RT_API char* DATE(char*, int32_t) OMBRA_ALIAS("DATE#");
RT_API char* DATE_(char*, int32_t) OMBRA_ALIAS("DATE#");

RT_API char* EDATE_h(char* result, int32_t result_len) {
  return put(result, result_len, numeric_date(local_date(host::time32()), true));
}
RT_API char* EDATE(char*, int32_t) OMBRA_ALIAS("EDATE#");
RT_API char* EDATE_(char*, int32_t) OMBRA_ALIAS("EDATE#");

RT_API char* FDATE_h(char* result, int32_t result_len) {
  return put(result, result_len, full_date(local_date(host::time32())));
}
RT_API char* FDATE(char*, int32_t) OMBRA_ALIAS("FDATE#");
RT_API char* FDATE_(char*, int32_t) OMBRA_ALIAS("FDATE#");

RT_API char* TIME_h(char* result, int32_t result_len) { return put(result, result_len, time_of_day(host::time32())); }
RT_API char* TIME(char*, int32_t) OMBRA_ALIAS("TIME#");
RT_API char* TIME_(char*, int32_t) OMBRA_ALIAS("TIME#");

RT_API void ITIME(int32_t ia[3]) {
  std::tm tm{};
  // A failed conversion gives three zeros, whatever it may have left in tm.
  if (!host::local_time(host::time32(), tm)) tm = std::tm{};
  ia[0] = tm.tm_hour;
  ia[1] = tm.tm_min;
  ia[2] = tm.tm_sec;
}

RT_API void IDATE(int32_t ia[3]) {
  const ombra::CalendarDate d = local_date(host::time32());
  ia[0] = d.day;
  ia[1] = d.month;
  // Years since 1900, not two digits: 2024 gives 124.
  ia[2] = d.year - 1900;
}

}  // extern "C"
