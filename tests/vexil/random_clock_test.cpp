// RANDOM_NUMBER, RANDOM_SEED, DATE_AND_TIME and SYSTEM_CLOCK as compiled code
// calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/random_clock.h"

using testing_support::run_in_child;

namespace {

// The generator's modulus, 2**31 - 1. A random number is the new seed divided by it.
constexpr double kModulus = 2147483647.0;

// A rank-1 INTEGER array of EXTENT elements STRIDE elements apart.
ptr_desc integer_array(int32_t* first, int32_t extent, int32_t stride = 1) {
  ptr_desc d{};
  d.address = first;
  d.dim[0] = {extent, static_cast<int32_t>(stride * sizeof(int32_t)), 1};
  // Cancels the one multiplier that subscript 1 adds: with stride 2 the multiplier is 8 bytes, and
  // -8 + 1 * 8 leads back to the first element.
  d.offset = -d.dim[0].multiplier;
  return d;
}

void put(int32_t seed) {
  auto d = integer_array(&seed, 1);
  put_random_seed(&d);
}
int32_t get() {
  // A value the tests never put, so a GET that stores nothing is noticed.
  int32_t seed = -99;
  auto d = integer_array(&seed, 1);
  get_random_seed(&d);
  return seed;
}

// ---------------------------------------------------------------- generator

TEST(Random, MinimalStandardSequence) {
  put(1);
  EXPECT_EQ(random90(), 16807 / kModulus);
  EXPECT_EQ(random90(), 282475249 / kModulus);
  // Two numbers were drawn above and 9998 follow here, so the seed read next is the one after
  // 10000 steps from 1.
  for (int i = 2; i < 10000; ++i) random90();
  EXPECT_EQ(get(), 1043618065);  // the generator's published check value
}

TEST(Random, GetReturnsTheSeedAndSizeIsOne) {
  put(1);
  EXPECT_EQ(get(), 1);
  random90();
  EXPECT_EQ(get(), 16807);
  int32_t size = 0;
  random_seed_size(&size);
  EXPECT_EQ(size, 1);

  // An array longer than needed is accepted, and only its first element becomes the seed.
  int32_t longer[3] = {5, 6, 7};
  auto d = integer_array(longer, 3);
  put_random_seed(&d);
  EXPECT_EQ(get(), 5);
}

struct SeedCase {
  int32_t put;
  int32_t next;  // the seed after one number
};

class RandomSeed : public testing::TestWithParam<SeedCase> {};

// Multiples of the modulus go on as a seed of 1 instead of repeating 1.0 for
// ever; every other seed, negative ones included, keeps the recurrence.
TEST_P(RandomSeed, NextSeed) {
  put(GetParam().put);
  // A seed is given back exactly as it was put, even 0 or INT32_MIN; it is brought into range only
  // when the next number is drawn.
  EXPECT_EQ(get(), GetParam().put);
  double first = random90();
  EXPECT_EQ(get(), GetParam().next);
  EXPECT_EQ(first, GetParam().next / kModulus);
  EXPECT_LT(random90(), 1.0);
}

// Seeds are equivalent modulo 2147483647. -1, 2147483646 and INT32_MIN all act as -1, so the next
// seed is 2147483647 - 16807 = 2147466840. The last case steps to the largest possible seed.
INSTANTIATE_TEST_SUITE_P(Values, RandomSeed,
                         testing::Values(SeedCase{1, 16807}, SeedCase{0, 16807}, SeedCase{2147483647, 16807},
                                         SeedCase{-2147483647, 16807}, SeedCase{-1, 2147466840},
                                         SeedCase{2147483646, 2147466840}, SeedCase{INT32_MIN, 2147466840},
                                         SeedCase{739806647, 2147483646}));

using testing_support::FatalCase;

class Fatal : public testing_support::StopsWithMessage {};

TEST_P(Fatal, StopsWithItsMessage) { check(); }

// At namespace scope so that the lambdas in the table can use them without a capture.
int32_t storage[8];
char text[16];

// The last three arguments of date_and_time are the lengths of DATE, TIME and ZONE. Several cases
// make a later argument too short as well, which fixes the order of the checks: DATE, TIME, ZONE,
// then VALUES. The "zone" case, for one, also passes only 7 elements for VALUES.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Fatal,
    testing::Values(
        FatalCase{"put", [] { auto d = integer_array(storage, 0); put_random_seed(&d); },
                  "PUT argument to RANDOM_SEED is too small"},
        FatalCase{"get", [] { auto d = integer_array(storage, -1); get_random_seed(&d); },
                  "GET argument to RANDOM_SEED is too small"},
        FatalCase{"date", [] { date_and_time(text, text, nullptr, nullptr, 7, 9, 0); },
                  "DATE argument to DATE_AND_TIME is too short (LEN=7)"},
        FatalCase{"time", [] { date_and_time(nullptr, text, text, nullptr, 0, 9, 4); },
                  "TIME argument to DATE_AND_TIME is too short (LEN=9)"},
        FatalCase{"zone", [] {
                    auto d = integer_array(storage, 7);
                    date_and_time(nullptr, nullptr, text, &d, 0, 0, 4);
                  }, "ZONE argument to DATE_AND_TIME is too short (LEN=4)"},
        FatalCase{"values", [] {
                    auto d = integer_array(storage, 7);
                    date_and_time(text, nullptr, nullptr, &d, 8, 0, 0);
                  }, "VALUES argument to DATE_AND_TIME is too small (7 elements)"}),
    testing_support::fatal_case_name);

// ---------------------------------------------------------------- DATE_AND_TIME

TEST(DateAndTime, FieldsAgreeAndNothingBeyondThemIsWritten) {
  // Each buffer is longer than its field of 8, 10 or 5 characters, so the filler shows anything
  // written past the end, blanks included.
  char date[12], time[11], zone[6];
  std::memset(date, '#', sizeof date);
  std::memset(time, '#', sizeof time);
  std::memset(zone, '#', sizeof zone);
  int32_t v[16];
  for (auto& x : v) x = -5;
  // With stride 2 the eight values land in v[0], v[2] up to v[14]; the odd elements must keep
  // their -5.
  auto values = integer_array(v, 8, 2);  // every other element
  date_and_time(date, time, zone, &values, 12, 11, 6);

  EXPECT_EQ(std::string(date + 8, 4), "####");
  EXPECT_EQ(time[10], '#');
  EXPECT_EQ(zone[5], '#');
  EXPECT_EQ(std::string(time + 6, 4), ".000");
  char expected_date[16];
  // Compares the text with the numbers from the same call, so the clock may tick without upsetting
  // the test.
  std::snprintf(expected_date, sizeof expected_date, "%04d%02d%02d", v[0], v[2], v[4]);
  EXPECT_EQ(std::string(date, 8), expected_date);
  char expected_time[16];
  std::snprintf(expected_time, sizeof expected_time, "%02d%02d", v[8], v[10]);
  EXPECT_EQ(std::string(time, 4), expected_time);
  // The milliseconds are 0, in agreement with the ".000" in TIME.
  EXPECT_EQ(v[14], 0);
  for (int i = 1; i < 16; i += 2) EXPECT_EQ(v[i], -5) << i;
}

TEST(DateAndTime, ZoneFollowsTheLocalClock) {
  auto child = run_in_child([] {
    // POSIX TZ strings count westward, so -5:30 means 5 hours 30 minutes ahead of UTC, or 330
    // minutes. It is set in a child to leave the time zone of the other tests alone.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    char zone[5];
    int32_t v[8];
    auto values = integer_array(v, 8);
    date_and_time(nullptr, nullptr, zone, &values, 0, 0, 5);
    // ZONE fills all five characters without a terminating null, hence the precision in the
    // format.
    std::printf("%.5s %d\n", zone, v[3]);
  });
  EXPECT_EQ(child.out, "+0530 330\n");
}

// ---------------------------------------------------------------- SYSTEM_CLOCK

TEST(SystemClock, OnlyPresentArgumentsAreStored) {
  int32_t rate = 0;
  system_clock(nullptr, &rate, nullptr);
  EXPECT_EQ(rate, 1000);
  int32_t count = -1, max = 0;
  system_clock(&count, nullptr, &max);
  // One less than the milliseconds of a day, 24 * 60 * 60 * 1000.
  EXPECT_EQ(max, 86399999);
  EXPECT_GE(count, 0);
  EXPECT_LE(count, 86399999);
}

TEST(SystemClock, CountsMillisecondsSinceLocalMidnight) {
  int32_t first = 0, second = 0;
  std::time_t now = std::time(nullptr);
  system_clock(&first, nullptr, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  system_clock(&second, nullptr, nullptr);
  // Allows for midnight between the two readings: from 86399990 to 20 the difference is -86399970,
  // and adding a day gives 30.
  int32_t step = (second - first + 86400000) % 86400000;
  // Whole seconds times 1000 would step by 0 or 1000.
  EXPECT_GE(step, 25);
  EXPECT_LT(step, 900);

  std::tm local{};
  localtime_r(&now, &local);
  int32_t seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  // now was read just before the first count; two seconds of slack cover a tick between the two
  // readings.
  EXPECT_NEAR(first / 1000, seconds, 2);
}

}  // namespace
