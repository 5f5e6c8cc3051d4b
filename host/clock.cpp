#include "host/clock.h"

namespace host {

int64_t current_time() { return static_cast<int64_t>(std::time(nullptr)); }

bool local_time(int64_t t, std::tm& out) {
  std::time_t when = static_cast<std::time_t>(t);
  return localtime_r(&when, &out) != nullptr;
}

bool utc_time(int64_t t, std::tm& out) {
  std::time_t when = static_cast<std::time_t>(t);
  return gmtime_r(&when, &out) != nullptr;
}

// Taken afresh for every instant, so a change to or from summer time during
// the run shows at once.
bool zone_difference_minutes(int64_t t, int32_t& minutes) {
  std::tm local{}, utc{};
  if (t == -1 || !utc_time(t, utc) || !local_time(t, local)) return false;
  minutes = static_cast<int32_t>(local.tm_gmtoff / 60);
  return true;
}

int32_t milliseconds_after_midnight() {
  constexpr int32_t last = 86399999;
  timespec now{};
  std::tm local{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || !local_time(now.tv_sec, local)) return 0;
  int64_t ms = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * int64_t{1000} +
               now.tv_nsec / 1000000;
  return static_cast<int32_t>(ms > last ? last : ms);  // a leap second stays inside the day
}

int32_t time32() { return static_cast<int32_t>(current_time()); }

int32_t processor_milliseconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(used.tv_sec) * 1000 + used.tv_nsec / 1000000);
}

}  // namespace host
