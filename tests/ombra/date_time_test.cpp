// Dates and times: the calendar over the whole 32-bit range, the texts, the
// local date of the current time and the processor clock.
#include <gtest/gtest.h>

#include <sys/times.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

#include "ombra/date_time.h"
#include "tests/support/child.h"

using testing_support::run_in_child;

namespace {

using TextFn = char* (*)(char*, int32_t, const int32_t*);

// The '?' fill makes a place the routine left unwritten show up in the comparison. The size may be
// 0, which yields an empty string.
std::string text(TextFn fn, int32_t t, int32_t n = 30) {
  std::string out(static_cast<size_t>(n), '?');
  EXPECT_EQ(fn(out.data(), n, &t), out.data());
  return out;
}

TEST(DateTime, ConvdateOverTheWholeRange) {
  struct Case {
    int32_t t;
    // Weekdays count from Sunday as 0, so Thursday is 4; months count from 1 and years are written
    // in full. The expected dates are in UTC.
    int16_t dow, day, month, year;
  } cases[] = {
      {68169600, 2, 29, 2, 1972},       // 29 February 1972
      {951782400, 2, 29, 2, 2000},      // 29 February 2000
      {946684800, 6, 1, 1, 2000},       // 1 January 2000
      {0, 4, 1, 1, 1970},               // a Thursday
      {-1, 3, 31, 12, 1969},            // the second before
      {68169599, 1, 28, 2, 1972},       // the day before the first leap day
      {-2147483647 - 1, 5, 13, 12, 1901},
      {2147483647, 2, 19, 1, 2038},
  };
  for (const Case& c : cases) {
    // The start value -9 lies outside the results expected below, so an output left unset is
    // noticed. For t = -1 the day number must round down to -1; C++ division would truncate it to
    // 0 and give 1 January 1970.
    int16_t dow = -9, day = -9, month = -9, year = -9;
    CONVDATE_h(&c.t, &dow, &day, &month, &year);
    EXPECT_EQ(dow, c.dow) << c.t;
    EXPECT_EQ(day, c.day) << c.t;
    EXPECT_EQ(month, c.month) << c.t;
    EXPECT_EQ(year, c.year) << c.t;
  }
}

TEST(DateTime, DateTexts) {
  // TODATE_h puts the month first and TOEDATE_h the day first, which 25 December makes visible.
  EXPECT_EQ(text(TODATE_h, 946684800, 8), "01/01/00");
  EXPECT_EQ(text(TOEDATE_h, 946080000, 8), "25/12/99");  // 25 December 1999
  EXPECT_EQ(text(TODATE_h, 976838400, 10), "12/15/00  ");
  EXPECT_EQ(text(TOFDATE_h, 946684800), "Saturday, 1 January 2000      ");
  EXPECT_EQ(text(TOFDATE_h, 66096000), "Saturday, 5 February 1972     ");
  EXPECT_EQ(text(TOFDATE_h, 0, 40), "Thursday, 1 January 1970                ");
  // A text longer than the field is cut at its end, here after 12 characters, rather than replaced
  // by asterisks.
  EXPECT_EQ(text(TOFDATE_h, 1064880000, 12), "Tuesday, 30 ");  // 30 September 2003
  EXPECT_EQ(text(TOFDATE_h, -2147483647 - 1), "Friday, 13 December 1901      ");
  EXPECT_EQ(text(TODATE_h, 0, 0), "");
}

TEST(DateTime, TimesOfDayAreLocal) {
  const auto r = run_in_child([] {
    // POSIX writes zones east of UTC with a minus sign. Setting the zone in the child leaves the
    // test process unchanged.
    setenv("TZ", "XST-2", 1);  // two hours ahead of UTC
    tzset();
    std::string out(8, ' ');
    // Two hours later the local time is 00:30:05 on the next day, so the hour has to wrap past
    // midnight.
    const int32_t t = 22 * 3600 + 30 * 60 + 5;  // 22:30:05 UTC, 1 January 1970
    TOTIME_h(out.data(), 8, &t);
    std::printf("%s\n", out.c_str());
    // The current date and hour as the local calendar shows them.
    char date[10], edate[8], fdate[30], time_text[8];
    int32_t ia[3], it[3];
    const time_t now = std::time(nullptr);
    DATE_h(date, 10);
    EDATE(edate, 8);
    FDATE_(fdate, 30);
    TIME(time_text, 8);
    IDATE(ia);
    ITIME(it);
    std::tm tm{};
    localtime_r(&now, &tm);
    char expected[64];
    // The buffers carry no terminating NUL, so the precisions bound what printf reads. The line is
    // 10 + 1 + 8 + 1 + 30 = 50 characters, which is why the expected line is padded to 50.
    std::printf("%.10s|%.8s|%.30s\n", date, edate, fdate);
    std::strftime(expected, sizeof expected, "%m/%d/%y  |%d/%m/%y|%A, %-d %B %Y", &tm);
    std::printf("%-50s\n", expected);
    std::printf("%d %d %d %d %.2s\n", ia[0], ia[1], ia[2], it[0], time_text);
    // IDATE gives day, month and years since 1900, matching tm_year, so 2024 appears as 124.
    std::printf("%d %d %d %d %02d\n", tm.tm_mday, tm.tm_mon + 1, tm.tm_year, tm.tm_hour, tm.tm_hour);
  });
  std::istringstream lines(r.out);
  std::string line, got, expected;
  std::getline(lines, line);
  EXPECT_EQ(line, "00:30:05");
  // After the fixed time, the output holds pairs of lines, the runtime's first and the C library's
  // second.
  for (int i = 0; i < 2; ++i) {
    std::getline(lines, got);
    std::getline(lines, expected);
    EXPECT_EQ(got, expected);
  }
}

TEST(DateTime, ProcessorClocksAndTimes) {
  // Spend a little processor time, then compare with the kernel's count.
  volatile double sink = 0;
  // The volatile sink keeps the loop from being optimized away, so that the processor time is
  // above zero.
  for (int i = 0; i < 20000000; ++i) sink = sink + std::sqrt(static_cast<double>(i));
  float r = -1;
  double d = -1;
  CLOCK_h(&r);
  DCLOCK(&d);
  timespec used{};
  // The kernel clock is read after the runtime's two, so d cannot exceed it when both count the
  // same time.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  const double seconds = static_cast<double>(used.tv_sec) + used.tv_nsec / 1e9;
  EXPECT_GT(d, 0.0);
  EXPECT_LE(d, seconds);
  EXPECT_NEAR(r, d, 0.01);
  EXPECT_EQ(d * 1000, std::round(d * 1000));  // whole milliseconds

  struct tms t{};
  const clock_t ticks = times(&t);
  EXPECT_GT(ticks, 0);
  // times() counts in coarse clock ticks, so its total may lag slightly; the 0.05 seconds allow
  // for that.
  EXPECT_GE(static_cast<double>(t.tms_utime + t.tms_stime) / sysconf(_SC_CLK_TCK), d - 0.05);
}

}  // namespace
