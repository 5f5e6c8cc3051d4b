// Units connected to windows (a window is the file window-H.txt of the
// current directory and reads come from standard input), the string and
// colour helpers of window programs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include <string>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/read_items.h"
#include "vexil/sequential.h"
#include "vexil/string_pool.h"
#include "vexil/windows.h"
#include "vexil/write_items.h"

using namespace testing_support;

namespace {

const std::string kIoTail = "\nProgram terminated by fatal I/O error\n\n";

void open_window(int32_t unit, uint32_t handle) { f90_open_to_window(&unit, &handle); }

void write_text(int32_t unit, const char* text, const char* advance = nullptr) {
  f90_write(unit, "(A)", 3, advance, length_of(advance), 0);
  write_ch(text, length_of(text));
  f90_endwrite();
}

// Runs BODY in a child whose current directory is DIR.
ChildResult in_directory(const TempDir& dir, const std::function<void()>& body, const std::string& input = "") {
  return run_in_child(
      [&] {
        if (chdir(dir.path().c_str()) != 0) _exit(99);
        f90_init1(0, nullptr);
        body();
      },
      input);
}

TEST(WindowUnit, RecordsReachTheWindowAtOnce) {
  TempDir dir;
  write_file(dir.file("window-4000000000.txt"), "old contents\n");
  auto r = in_directory(dir, [&] {
    open_window(7, 4000000000u);
    write_text(7, "first");
    write_text(7, "prompt: ", "NO");
    // Both are in the window before the unit is closed or the program ends.
    std::printf("[%s]", read_file("window-4000000000.txt").c_str());
    write_text(7, "rest");
    // A second open of the same window appends to it.
    open_window(8, 4000000000u);
    write_text(8, "again");
  });
  EXPECT_EQ(r.out, "[first\nprompt: ]") << r.err;
  EXPECT_TRUE(r.exited(0));
  EXPECT_EQ(read_file(dir.file("window-4000000000.txt")), "first\nprompt: rest\nagain\n");
}

TEST(WindowUnit, ReadsComeFromStandardInput) {
  TempDir dir;
  auto r = in_directory(
      dir,
      [&] {
        open_window(3, 1);
        int32_t a = 0, b = 0;
        f90_read(3, "(I4)", 4, nullptr, 0, nullptr, 0);
        read_i(&a);
        f90_endread();
        f90_read(3, "(I4)", 4, nullptr, 0, nullptr, 0);
        read_i(&b);
        f90_endread();
        write_text(3, "done");
        std::printf("%d %d", a, b);
      },
      "  12\n  34\n");
  EXPECT_EQ(r.out, "12 34") << r.err;
  // A WRITE after the READs needs no positioning of the window's stream.
  EXPECT_EQ(read_file(dir.file("window-1.txt")), "done\n");
}

// A connected unit is closed first: its file keeps what was written, the
// pending partial record included, and the unit becomes the window.
TEST(WindowUnit, EarlierConnectionIsClosedFirst) {
  TempDir dir;
  auto r = in_directory(dir, [&] {
    Open o;
    o.file = "data";
    o();
    write_text(10, "kept", "NO");
    open_window(10, 2);
    write_text(10, "shown");
    // Standard output is detached, not closed: C code still writes to it.
    open_window(6, 3);
    write_text(6, "in window 3");
    std::printf("stdout");
  });
  EXPECT_EQ(r.out, "stdout") << r.err;
  EXPECT_EQ(read_file(dir.file("data")), "kept\n");
  EXPECT_EQ(read_file(dir.file("window-2.txt")), "shown\n");
  EXPECT_EQ(read_file(dir.file("window-3.txt")), "in window 3\n");
}

TEST(WindowUnit, UnitOutOfRangeIsFatal) {
  TempDir dir;
  for (int32_t unit : {200, -1, 100}) {
    auto r = in_directory(dir, [&] { open_window(unit, 1); });
    EXPECT_EQ(r.err, "Error: Unit number " + std::to_string(unit) + " out of range\n" + kIoTail);
    EXPECT_TRUE(r.aborted());
  }
  EXPECT_EQ(read_file(dir.file("window-1.txt")), "");
}

// Nothing is connected or allocated: the report ends the program.
TEST(WindowUnit, WindowThatCannotBeCreatedIsFatal) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.file("window-5.txt").c_str(), 0700), 0);
  auto r = in_directory(dir, [&] { open_window(9, 5); });
  EXPECT_EQ(r.err, "Error: I/O error on unit 9: Is a directory\n" + kIoTail);
  EXPECT_TRUE(r.aborted());
}

TEST(WindowHelpers, Colours) {
  EXPECT_EQ(RGB_FN(255, 0, 0), 255u);
  EXPECT_EQ(RGB_FN(0, 0, 255), 16711680u);
  EXPECT_EQ(RGB_FN(0x1FF, -1, 0x302), 0x02FFFFu);  // the low byte of each
  EXPECT_EQ(GETGVALUE(65280), 255u);
  EXPECT_EQ(GETRVALUE(0xFF123456), 0x56u);
  EXPECT_EQ(GETGVALUE(0xFF123456), 0x34u);
  EXPECT_EQ(GETBVALUE(0xFF123456), 0x12u);
  EXPECT_EQ(winref(-5), -5);
}

TEST(WindowHelpers, StringsAreThoseOfThePool) {
  char value[] = "AB  ";
  char* in = winstring(value, 4, 0);
  ASSERT_NE(in, nullptr);
  EXPECT_STREQ(in, "AB");
  destroystring(value);
  char out[] = "xxxxx";
  char* buffer = wmkstring(out, 5, 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "hi");
  outstring(out);
  EXPECT_EQ(std::string(out, 5), "hi   ");
}

}  // namespace
