// Which conditions a statement's END=, EOR=, ERR= and IOSTAT= catch, and what
// a handled condition leaves behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>

#include "tests/support/child.h"
#include "host/host.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/units.h"

using testing_support::run_in_child;
using vexil::io_state;

namespace {

// The three flags are the specifiers the statement is given, code is the condition raised, and
// caught says whether ioerr should return to the caller instead of ending the process.
struct Case {
  bool err, end, eor;
  int32_t code;
  bool caught;
};

// GoogleTest finds this overload by argument type and prints a failing case with it, so a failure
// names the code and its specifiers.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "code " << c.code << (c.err ? " ERR" : "") << (c.end ? " END" : "") << (c.eor ? " EOR" : "");
}

class Handling : public ::testing::TestWithParam<Case> {};

// Each case runs in a child because a condition that is not caught aborts the process, which would
// take the whole test program with it.
TEST_P(Handling, CatchesExactlyItsConditions) {
  const Case& c = GetParam();
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    lock_io();
    vexil::set_handling(c.err, c.end, c.eor);
    int32_t got = ioerr(c.code, 4);
    // Only a handled condition returns here.
    std::printf("%d %d %d", got, _iostat(), io_state.active);
  });
  // A caught code must come back both as the return value and through _iostat, with active
  // cleared: code -1 under END= prints "-1 -1 0". An uncaught one must never reach the printf, so
  // the output stays empty.
  if (c.caught) {
    EXPECT_EQ(r.out, std::to_string(c.code) + " " + std::to_string(c.code) + " 0");
    EXPECT_TRUE(r.exited(0));
  } else {
    EXPECT_TRUE(r.aborted());
    EXPECT_EQ(r.out, "");
  }
}

// END= takes -1 but not -2, EOR= takes -2 but not -1, and ERR= alone takes both as well as the
// positive codes. Code 207 is an error to EOR= even though its message reads the same as that of
// -2.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, Handling,
    ::testing::Values(Case{false, true, false, -1, true}, Case{false, true, false, -2, false},
                      Case{false, false, true, -2, true}, Case{false, false, true, -1, false},
                      Case{false, false, true, 207, false}, Case{false, true, true, 148, false},
                      Case{true, false, false, -1, true}, Case{true, false, false, -2, true},
                      Case{true, false, false, 207, true}, Case{true, false, false, 215, true},
                      Case{true, false, false, 5, true}, Case{false, false, false, -1, false}));

TEST(Handling, HandledConditionEndsTheStatement) {
  f90_init1(0, nullptr);
  lock_io();
  vexil::set_handling(false, true, false);
  EXPECT_EQ(ioerr(-1, 5), -1);
  // The next statement starts without a recursion report.
  lock_io();
  EXPECT_EQ(_iostat(), 0);
  // Nothing ends this second statement, so the flag is cleared by hand and not left set for later
  // tests in the same process.
  io_state.active = 0;
}

TEST(Handling, ConditionDiscardsTheRecordOfAFormattedRead) {
  f90_init1(0, nullptr);
  lock_io();
  // These fields imitate a formatted READ stopped part way, at position 7 of a 12-character
  // record. All three must be reset by the handled error, or the next statement on the unit would
  // start with leftovers of this one.
  io_state.unit = 5;
  io_state.pos = 7;
  io_state.formatted_read = 1;
  vexil::unit_table[5].rec.record_length = 12;
  vexil::set_handling(true, false, false);
  EXPECT_EQ(ioerr(141), 141);
  EXPECT_EQ(io_state.pos, 0);
  EXPECT_EQ(io_state.formatted_read, 0);
  EXPECT_EQ(vexil::unit_table[5].rec.record_length, 0);
}

// ESTALE is 116 on Linux, among the numbers ioerr uses for its own conditions, such as 115 and
// 148, yet it must reach IOSTAT= unchanged. A host number of 0 becomes EIO, since an IOSTAT of 0
// would tell the program that nothing failed.
TEST(HostError, IostatGetsTheNumberAndZeroIsNeverSuccess) {
  f90_init1(0, nullptr);
  lock_io();
  vexil::set_handling(true, false, false);
  EXPECT_EQ(vexil::host_error(3, ESTALE), ESTALE);
  lock_io();
  vexil::set_handling(true, false, false);
  EXPECT_EQ(vexil::host_error(3, 0), EIO);
  EXPECT_EQ(_iostat(), EIO);
}

TEST(HostError, NumbersInsideTheTableStillGetTheHostText) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    vexil::set_handling(false, false, false);
    vexil::host_error(12, ESTALE);
  });
  EXPECT_EQ(r.err,
            "Error: I/O error on unit 12: Stale file handle\n"
            "\nProgram terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

TEST(Finish, UnitsAreFlushedNotClosedAndPartialRecordsWritten) {
  testing_support::ChildResult r = run_in_child([] {
    f90_init1(0, nullptr);
    // The buffer is filled directly, as if a nonadvancing WRITE had left 8 characters waiting. The
    // exit handler's text must follow the finished record, which shows that standard output still
    // accepts writes after the units are flushed.
    auto& six = vexil::unit_table[6].rec;
    std::snprintf(six.buffer, 10, "prompt> ");
    six.record_length = 8;
    six.set(vexil::kNonadvancingPending, true);
    std::atexit([] { std::fputs("|still open", stdout); });
    f90_finish(0);
  });
  EXPECT_EQ(r.out, "prompt> \n|still open");
  EXPECT_TRUE(r.exited(0));
}

TEST(Crash, UnitsClosedDuringACrashReportNothing) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // A unit whose stream cannot be written: closing it fails quietly.
    auto* full = vexil::UnitStream::over_descriptor(open("/dev/full", O_WRONLY));
    // The slot is put together by hand as a sequential unit with 4 characters pending. Closing it
    // has to write them, and /dev/full refuses every write, so a second report would show up after
    // "first".
    auto& slot = vexil::unit_table[9];
    slot.stream = full;
    slot.rec.buffer = static_cast<char*>(std::malloc(8));
    std::memcpy(slot.rec.buffer, "data", 4);
    slot.rec.record_length = 4;
    slot.rec.access = vexil::kSequential;
    slot.rec.set(vexil::kNonadvancingPending, true);
    crash("first");
  });
  EXPECT_EQ(r.err, "Error: first\nProgram terminated by fatal error\n\n");
  EXPECT_TRUE(r.aborted());
}

// When standard output is a window, a fatal error is only the message box:
// its text cut to the 127 characters the box holds, nothing else on
// standard error, no unit closed (a pending partial record stays unwritten).
TEST(Crash, InWindowsModeOnlyTheBoxIsShown) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    auto& six = vexil::unit_table[6].rec;
    std::memcpy(six.buffer, "pending", 7);
    six.record_length = 7;
    six.set(vexil::kNonadvancingPending, true);
    host::register_window(host::standard_output());
    // Returning here makes the test fail on the missing abort if registering the window did not
    // switch the mode.
    if (windows_mode() == 0) return;
    // The full text is 202 characters, 200 times w and then " 5", so the cut at 127 drops the
    // number.
    crash("%s %d", std::string(200, 'w').c_str(), 5);
  });
  EXPECT_EQ(r.err, "VEXIL run-time error\n" + std::string(127, 'w') + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.aborted());
}

// The call is a closure because ioerr takes different arguments for different codes. The message
// is only the middle of the report; the test adds the "Error: " prefix and the closing lines.
struct Unhandled {
  std::function<void()> call;
  std::string message;
};

void PrintTo(const Unhandled& u, std::ostream* os) { *os << '"' << u.message << '"'; }

class UnhandledCondition : public ::testing::TestWithParam<Unhandled> {};

TEST_P(UnhandledCondition, IsReportedAsAFatalIoError) {
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    vexil::set_handling(false, false, false);
    GetParam().call();
  });
  EXPECT_EQ(r.err, "Error: " + GetParam().message + "\n\nProgram terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

// A unit of -1 selects the internal file wording, and the further arguments fill the message in
// order, as 9 and 2 do for code 102.
INSTANTIATE_TEST_SUITE_P(
    Codes, UnhandledCondition,
    ::testing::Values(
        Unhandled{[] { ioerr(148, 12); }, "Unit 12 is not connected"},
        Unhandled{[] { ioerr(-1, 3); }, "End of file on unit 3"},
        Unhandled{[] { ioerr(-1, -1); }, "End of internal file"},
        Unhandled{[] { ioerr(-2, 7); }, "End of record on unit 7"},
        Unhandled{[] { ioerr(207, 7); }, "End of record on unit 7"},
        Unhandled{[] { ioerr(-2, -1); }, "End of record on internal file"},
        Unhandled{[] { ioerr(102, 9, 2); }, "Scale factor 9 out of range for d=2"},
        // A NUL character value is dropped, so the report stays whole.
        Unhandled{[] { ioerr(115, '\0'); },
                  "Format specification begins with '' instead of left parenthesis"},
        // Values are substituted literally.
        Unhandled{[] { ioerr(186, "A%dB", "%s"); }, "Expected NAMELIST group /A%dB/ but found /%s/"},
        // Host error numbers and codes beyond the table take the host's text.
        Unhandled{[] { ioerr(2, 10); }, "I/O error on unit 10: No such file or directory"},
        Unhandled{[] { ioerr(300, 10); }, "I/O error on unit 10: Unknown error 300"}));

}  // namespace
