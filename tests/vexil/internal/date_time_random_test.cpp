// DATE_AND_TIME at fixed instants under fixed time zones, the clock giving
// no time, and the REAL form of the random numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/child.h"
#include "vexil/intrinsic/date_and_time.h"
#include "vexil/intrinsic/random.h"
#include "vexil/random_clock.h"

namespace {

struct ZoneCase {
  const char* name;
  const char* tz;
  int64_t instant;
  std::string expected;  // DATE TIME ZONE and the eight VALUES
};

class DateAndTimeAt : public testing::TestWithParam<ZoneCase> {};

// Formatted in a child: the time zone is set for that process only.
TEST_P(DateAndTimeAt, GivesLocalDateTimeAndZone) {
  const ZoneCase& c = GetParam();
  auto child = testing_support::run_in_child([&c] {
    setenv("TZ", c.tz, 1);
    tzset();
    char date[8], time[10], zone[5];
    int32_t v[8];
    ptr_desc values{};
    values.address = v;
    values.dim[0] = {8, 4, 1};
    vexil::date_and_time_at(c.instant, date, time, zone, &values);
    std::printf("%.8s %.10s %.5s", date, time, zone);
    for (int32_t x : v) std::printf(" %d", x);
  });
  EXPECT_EQ(child.out, c.expected);
}

// 1768480496 is 2026-01-15 12:34:56 UTC, 1784118896 2026-07-15 12:34:56 UTC,
// 1767232800 2026-01-01 02:00:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateAndTimeAt,
    testing::Values(
        ZoneCase{"central_europe_winter", "CET-1CEST,M3.5.0,M10.5.0/3", 1768480496,
                 "20260115 133456.000 +0100 2026 1 15 60 13 34 56 0"},
        ZoneCase{"central_europe_summer", "CET-1CEST,M3.5.0,M10.5.0/3", 1784118896,
                 "20260715 143456.000 +0200 2026 7 15 120 14 34 56 0"},
        ZoneCase{"india", "IST-5:30", 1768480496, "20260115 180456.000 +0530 2026 1 15 330 18 4 56 0"},
        ZoneCase{"newfoundland_year_behind", "NST3:30NDT,M3.2.0,M11.1.0", 1767232800,
                 "20251231 223000.000 -0330 2025 12 31 -210 22 30 0 0"},
        ZoneCase{"utc", "UTC0", 1768480496, "20260115 123456.000 +0000 2026 1 15 0 12 34 56 0"},
        ZoneCase{"no_time", "UTC0", -1,
                 "                          -2147483647 -2147483647 -2147483647 -2147483647 "
                 "-2147483647 -2147483647 -2147483647 -2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

int32_t get_seed() {
  int32_t seed = 0;
  ptr_desc d{};
  d.address = &seed;
  d.dim[0] = {1, 4, 1};
  get_random_seed(&d);
  return seed;
}

TEST(Random, FirstUseSeedsFromTheClock) {
  auto child = testing_support::run_in_child([] {
    vexil::generator() = {};
    uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    int32_t seed = get_seed();
    uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    bool from_clock = false;
    for (uint32_t t = before; t <= after; ++t)
      from_clock |= seed == static_cast<int32_t>((t * 16807u + 1u) & 0x7fffffffu);
    // A second seeding in the same second differs: it mixes in the count.
    init_random();
    std::printf("%d %d\n", from_clock, get_seed() != seed);
  });
  EXPECT_EQ(child.out, "1 1\n");
}

// The 64 seeds 2147483583 to 2147483646 give a double that rounds to 1.0 in
// REAL; stored as REAL they become the largest REAL below 1.0.
TEST(RandomReal, NeverOne) {
  int32_t seed = 739806647;  // next seed 2147483646
  ptr_desc d{};
  d.address = &seed;
  d.dim[0] = {1, 4, 1};
  put_random_seed(&d);
  EXPECT_EQ(static_cast<float>(2147483646 / 2147483647.0), 1.0f);
  EXPECT_EQ(vexil::random_real(), 0.99999994f);
  put_random_seed(&d);
  EXPECT_EQ(random90(), 2147483646 / 2147483647.0);  // the double is unchanged
  EXPECT_EQ(vexil::random_real(), static_cast<float>(2147466840 / 2147483647.0));
}

}  // namespace
