// STOP, PAUSE, crash and unhandled I/O conditions, seen from a compiled
// program: exact standard error and the way the process ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/child.h"
#include "vexil/frame.h"
#include "vexil/internal_io.h"
#include "vexil/units.h"

using testing_support::run_in_child;

namespace {

// The leading newline ends the report line of a plain fatal error. An I/O report brings its own
// newline as well, so there it becomes the blank line before the closing text.
const std::string kIoTail = "\nProgram terminated by fatal I/O error\n\n";
const std::string kFatalTail = "\nProgram terminated by fatal error\n\n";

TEST(Stop, WritesItsTextAndExitsZero) {
  auto plain = run_in_child([] { f90_init1(0, nullptr); stop(nullptr); });
  EXPECT_EQ(plain.err, "Fortran-90 STOP\n");
  EXPECT_TRUE(plain.exited(0));

  auto text = run_in_child([] { f90_init1(0, nullptr); stop("1"); });
  EXPECT_EQ(text.err, "STOP: 1\n");
  EXPECT_TRUE(text.exited(0));
}

TEST(Stop, StandardStreamsStayUsableAfterTheEnd) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // The handler runs inside exit, after f90_finish has been called. Its text reaches r.out only
    // if f90_finish leaves stdout open and ends the process through exit, which runs handlers and
    // flushes streams.
    std::atexit([] { std::fputs("after the end\n", stdout); });
    f90_finish(3);
  });
  EXPECT_TRUE(r.exited(3));
  EXPECT_EQ(r.out, "after the end\n");
}

TEST(Pause, WaitsForOneLine) {
  auto r = run_in_child(
      [] {
        f90_init1(0, nullptr);
        f90_pause("wait");
        // The pause must take exactly the first line from stdin; a program that reads on
        // afterwards still finds "next line".
        std::fputs(std::fgets(new char[80], 80, stdin), stdout);
      },
      "ignored line\nnext line\n");
  EXPECT_EQ(r.err,
            "PAUSE: wait\n\nType carriage return to continue\n"
            "Fortran-90 execution continues...\n");
  EXPECT_EQ(r.out, "next line\n");
}

TEST(Pause, EndOfInputEndsTheWait) {
  auto r = run_in_child([] { f90_init1(0, nullptr); f90_pause(nullptr); });
  EXPECT_EQ(r.err,
            "Fortran-90 PAUSE\n\nType carriage return to continue\n"
            "Fortran-90 execution continues...\n");
  EXPECT_TRUE(r.exited(0));
}

TEST(Crash, ReportsAndAborts) {
  auto r = run_in_child([] { f90_init1(0, nullptr); crash("Bad value %d", 5); });
  EXPECT_EQ(r.err, "Error: Bad value 5" + kFatalTail);
  EXPECT_TRUE(r.aborted());
}

TEST(Crash, LongMessageIsCutButTheClosingLinesStay) {
  // The limit of 120 characters applies to the message alone, not to the "Error: " prefix or the
  // closing lines. f90_init1 is not called first, so the report must not depend on it.
  auto r = run_in_child([] { crash("%s", std::string(300, 'x').c_str()); });
  EXPECT_EQ(r.err, "Error: " + std::string(120, 'x') + kFatalTail);
  EXPECT_TRUE(r.aborted());
}

TEST(Crash, RecursiveStatementStartIsFatal) {
  // Nothing releases the first lock, so the second call looks like I/O started from within an I/O
  // statement.
  auto r = run_in_child([] { f90_init1(0, nullptr); lock_io(); lock_io(); });
  EXPECT_EQ(r.err, "Error: Recursive I/O reference" + kFatalTail);
  EXPECT_TRUE(r.aborted());
}

// Conditions are raised inside a statement; this one handles none, whatever
// statements ran before it in this process.
void start_statement_without_handlers() {
  // The statement is not ended here, so an ioerr raised by the caller still falls inside it.
  char record[8];
  f90_iwrites(record, sizeof record, "(A)", 3, 0);
}

TEST(UnhandledCondition, NotConnectedUnitIsAFatalIoError) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    start_statement_without_handlers();
    ioerr(148, 12);
  });
  EXPECT_EQ(r.err, "Error: Unit 12 is not connected\n" + kIoTail);
  EXPECT_TRUE(r.aborted());
}

TEST(UnhandledCondition, LongReportKeepsTheFourIoLines) {
  // Two names of 100 characters push the text well past the 120-character limit, so the cut falls
  // inside the inserted names.
  std::string name(100, 'N');
  auto r = run_in_child([&] {
    start_statement_without_handlers();
    ioerr(199, 1, 5, name.c_str(), name.c_str());
  });
  ASSERT_GE(r.err.size(), kIoTail.size());
  EXPECT_EQ(r.err.substr(r.err.size() - kIoTail.size()), kIoTail);
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(r.err.rfind("Error: Substring (1:5) out of bounds in input for object NNN", 0), 0u);
  // 7 for "Error: ", 120 for the cut message, 1 for the newline and 40 for the closing text give
  // 168.
  EXPECT_EQ(r.err.size(), 7 + 120 + 1 + kIoTail.size());
}

TEST(Iostat, SetAndRead) {
  SET_IOSTAT(42);
  EXPECT_EQ(_iostat(), 42);
  SET_IOSTAT(0);
  EXPECT_EQ(_iostat(), 0);
}

TEST(WindowsMode, PlainStandardOutputIsNoWindow) { EXPECT_EQ(windows_mode(), 0); }

TEST(WindowsErrors, MessageBoxGoesToStandardError) {
  // The format is filled in before the text is quoted, and both calls abort instead of returning
  // to the program.
  auto r = run_in_child([] { windows_ioerr(0, "Unit %d is not connected", 4); });
  EXPECT_EQ(r.err,
            "VEXIL I/O Error\nThe following VEXIL I/O error has occured:\n"
            "'Unit 4 is not connected'.\n\nThis VEXIL program will terminate when you press "
            "the OK button.\n");
  EXPECT_TRUE(r.aborted());

  auto box = run_in_child([] { windows_crash("boom"); });
  EXPECT_EQ(box.err, "VEXIL run-time error\nboom\n");
  EXPECT_TRUE(box.aborted());
}

TEST(LibraryEntry, AttachAndDetachSucceed) {
  EXPECT_EQ(TARRStartup(nullptr, 2, nullptr), 1);
  EXPECT_EQ(TARRStartup(nullptr, 3, nullptr), 1);
  EXPECT_EQ(LibMain(nullptr, 1, nullptr), 1);
}

}  // namespace
