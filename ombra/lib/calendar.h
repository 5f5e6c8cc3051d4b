// Calendar dates from seconds since 1970, every fourth year a leap year.
#pragma once

#include <cstdint>

namespace ombra {

struct CalendarDate {
  int32_t dow;    // 0 Sunday to 6 Saturday
  int32_t day;    // 1-31
  int32_t month;  // 1-12
  int32_t year;
};

// Floor division throughout: right for every T, 0 being Thursday, 1 January 1970.
CalendarDate calendar_date(int64_t t);

}  // namespace ombra
