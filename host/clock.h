// Host clock services: the current time and its breakdown, and the time of
// day in milliseconds.
#pragma once

#include <cstdint>
#include <ctime>

namespace host {

// Seconds since 1970 (UTC), or -1 when no time is available.
int64_t current_time();

// The local and UTC breakdowns of T; false when the host cannot give them.
bool local_time(int64_t t, std::tm& out);
bool utc_time(int64_t t, std::tm& out);

// Local time minus UTC at instant T, in minutes (60 in Central European
// winter time, 330 in India, -210 in Newfoundland winter); false when it
// cannot be known.
bool zone_difference_minutes(int64_t t, int32_t& minutes);

// Milliseconds since local midnight, 0 to 86399999.
int32_t milliseconds_after_midnight();

// The host's 32-bit time: seconds since 1970 cut to 32 bits.
int32_t time32();

// Processor time of the process in milliseconds (cut to 32 bits).
int32_t processor_milliseconds();

}  // namespace host
