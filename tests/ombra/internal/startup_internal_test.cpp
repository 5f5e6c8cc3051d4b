// Preconnection parsing, debugger strings and the exit sequence, seen from
// inside the library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame.h"
#include "ombra/frame/fortran_io_plug.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

using testing_support::run_in_child;

namespace {

// Runs start-up, failure reports and program exit in child processes, because they read the
// environment and may end the program. Each child sets its variables, calls the entry point and
// prints what it sees; the parent then compares output, error text and exit code. OMBRARUN77
// decides much of the path: unset, a failure exits with code 1, while with YES the report returns
// and the child carries on. The exit tests plant open units and a failing close hook in the shared
// blocks.
struct PreconCase {
  std::string value;
  std::string out;  // the units asked for, then "end" if start-up returned
  std::string err;
  int code;
};

// Trims the blanks that pad each name and flags an entry whose stored name is not exactly 256
// characters. A name of blanks only prints as empty, since npos + 1 wraps to 0.
void print_preconnections() {
  for (const auto& p : ombra::preconnections()) {
    std::string name = p.file.substr(0, p.file.find_last_not_of(' ') + 1);
    std::printf("%d %c %c [%s]%s\n", p.unit, p.read_only ? 'R' : 'W', p.formatted ? 'F' : 'U',
                name.c_str(), p.file.size() == 256 ? "" : " bad length");
  }
  std::fflush(stdout);
}

// Also expected when the digits are missing altogether, as in RF'a', not only for numbers such as
// 0 and 100.
const std::string k189 = "Error: $unused$ Preconnection unit number not in range 1-99\n";
const std::string k190 = "Error: Can't parse preconnection string\n";

TEST(Preconnection, ParsesEntriesAndReportsBadOnes) {
  // 4294967306 is 2^32 + 10, so a unit number that wrapped at 32 bits would pass as 10. The name
  // of 300 characters exceeds the 256 that an entry holds. In the case with WF6, the good entry
  // before the bad one is still listed.
  const PreconCase cases[] = {
      {"", "end\n", "", 0},
      {"    ", "end\n", "", 0},
      {"RF10'in.dat'WU11'out.bin'", "10 R F [in.dat]\n11 W U [out.bin]\nend\n", "", 0},
      {"rf5'a.txt'  ", "5 R F [a.txt]\nend\n", "", 0},
      {"wu99'x y'", "99 W U [x y]\nend\n", "", 0},
      {"RF0'a'", "", k189, 1},
      {"RF100'a'", "", k189, 1},
      {"RF'a'", "", k189, 1},
      {"RF4294967306'x'", "", k189, 1},
      {"RF5a", "", k190, 1},
      {"RF5''", "", k190, 1},
      {"XF5'a'", "", k190, 1},
      {"RX5'a'", "", k190, 1},
      {"RF5'a", "", k190, 1},
      {"RF5'a' WF6'b'", "5 R F [a]\n", k190, 1},
      {"RF5'" + std::string(300, 'n') + "'", "", k190, 1},
  };
  // The units are opened: the files read from exist in the child's directory.
  testing_support::TempDir dir;
  for (const char* name : {"in.dat", "a.txt", "a"}) testing_support::write_file(dir.file(name), "");
  for (const auto& c : cases) {
    auto r = run_in_child([&c, &dir] {
      if (::chdir(dir.path().c_str()) != 0) _exit(3);
      setenv("OMBRAPRECON", c.value.c_str(), 1);
      // Left unset so that a bad entry ends the child with code 1 instead of returning.
      unsetenv("OMBRARUN77");
      // A bad entry ends the program: the units asked for are listed at exit
      // (the list is made first, so it outlives the handler).
      ombra::preconnections();
      std::atexit(print_preconnections);
      OMBRAINIT__();
      print_preconnections();
      std::printf("end\n");
      std::fflush(stdout);
      // _exit skips the atexit handler, so a successful start-up prints its list once and not
      // twice.
      _exit(0);
    });
    EXPECT_EQ(r.out, c.out) << c.value;
    EXPECT_EQ(r.err, c.err) << c.value;
    EXPECT_TRUE(r.exited(c.code)) << c.value;
  }
}

TEST(Preconnection, StopsAfterAReturningReport) {
  testing_support::TempDir dir;
  testing_support::write_file(dir.file("a"), "");
  auto r = run_in_child([&dir] {
    if (::chdir(dir.path().c_str()) != 0) _exit(3);
    // The middle entry is the bad one: unit 0 is out of range. Unit 5 is kept, and the good entry
    // for unit 6 after it is not taken up, which leaves a list of one.
    setenv("OMBRAPRECON", "RF5'a'RF0'b'RF6'c'", 1);
    setenv("OMBRARUN77", "YES", 1);
    OMBRAINIT__();
    std::printf("%zu %d\n", ombra::preconnections().size(), LIBCOM_h_.fail_state);
  });
  EXPECT_EQ(r.out, "1 -1\n");
  EXPECT_EQ(r.err, "");
}

TEST(Preconnection, UnitsAreOpenedWithOpensErrors) {
  testing_support::TempDir dir;
  testing_support::write_file(dir.file("in.dat"), "x\r\n");
  auto r = run_in_child([&dir] {
    if (::chdir(dir.path().c_str()) != 0) _exit(3);
    setenv("OMBRAPRECON", "RF10'in.dat'WU11'out.bin'", 1);
    unsetenv("OMBRARUN77");
    OMBRAINIT__();
    const uint32_t in = IOF77_h_.unit_table[10], out = IOF77_h_.unit_table[11];
    // The mask keeps the upper half and bit 8 of each table word; the other bits are not part of
    // the check.
    std::printf("%08x %08x\n", in & 0xFFFF0100u, out & 0xFFFF0100u);
  });
  // READONLY, formatted, reading; unformatted; both sequential files opened by OPEN.
  EXPECT_EQ(r.out, "e8470100 c8070000\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(testing_support::read_file(dir.file("out.bin")), "");
  r = run_in_child([&dir] {
    if (::chdir(dir.path().c_str()) != 0) _exit(3);
    // The name is well formed but no such file exists, so the error comes from opening the unit
    // and names unit 12.
    setenv("OMBRAPRECON", "RF12'missing'", 1);
    unsetenv("OMBRARUN77");
    OMBRAINIT__();
    std::printf("returned\n");
  });
  EXPECT_EQ(r.err, "I/O error on Fortran unit 12:Error: \"missing\" - file does not exist\n");
  EXPECT_TRUE(r.exited(1));
}

TEST(DebuggerStrings, AddressesFailAndPreexit) {
  auto r = run_in_child([] {
    unsetenv("OMBRAPRECON");
    setenv("OMBRARUN77", "YES", 1);
    int32_t block[3] = {0, 0, 0};
    F77INIT_h(block);
    char expected[128];
    std::snprintf(expected, sizeof expected, "ADDRESSES 0x%08x 0x%08x 0x%08x 0x%08x\n",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&LIBCOM_h_)),
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&LIB_h_)),
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&IOF77_h_)),
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&LIB_h_.debugger_flag)));
    // Compared inside the child, where the debugger output was recorded; the parent only sees the
    // printed 1.
    std::printf("%d\n", host::last_debugger_output() == expected);
    const int16_t n = 34;
    FAIL_h(&n);
    // With the debugger flag still clear, the string is the bare marker without the message.
    std::printf("[%s]\n", host::last_debugger_output().c_str());
    // An attached debugger gets the report itself; each report starts afresh.
    LIB_h_.debugger_flag = 1;
    FAIL_h(&n);
    std::printf("[%s]\n", host::last_debugger_output().c_str());
    // A second, different error shows that the text of the previous report is not carried over.
    const int16_t m = 22;
    FAIL_h(&m);
    std::printf("[%s]\n", host::last_debugger_output().c_str());
    PREEXIT_INIT_h();
    const int16_t code = 4;
    EXIT_h(&code);
  });
  EXPECT_EQ(r.out,
            "1\n[OMBRAFAIL@]\n"
            "[OMBRAFAIL@ Error: Negative or zero argument to logarithm routine\n]\n"
            "[OMBRAFAIL@ Error: Floating point division by zero\n]\n");
  EXPECT_TRUE(r.exited(4));
}

TEST(ExitSequence, ClosesUnitsOnceEvenWhenAClosingFails) {
  auto r = run_in_child([] {
    unsetenv("OMBRAPRECON");
    unsetenv("OMBRARUN77");
    OMBRAINIT__();
    IOF77_h_.io.initialised = 1;
    // The top bit marks a unit as open for the exit sequence, so units 3 and 7 are both due for
    // closing.
    IOF77_h_.unit_table[3] = 0x80000000u;
    IOF77_h_.unit_table[7] = 0x80000000u;
    ombra::close_unit_hook = [](int unit) {
      std::printf("close %d\n", unit);
      const int16_t n = 117;
      // Failing inside the hook starts another exit while the first is still closing units. Unit 3
      // must not be closed again, and unit 7 is not reached.
      FAIL_h(&n);
    };
    // Asks for code 0, yet the child must end with 1 because the failed close takes over.
    const int16_t code = 0;
    EXIT_h(&code);
  });
  EXPECT_EQ(r.out, "close 3\n");
  EXPECT_EQ(r.err, "Error: Disk full\n");
  EXPECT_TRUE(r.exited(1));
}

}  // namespace

// STOP# and EXIT#1 close the units before they reach EXIT#: a CLOSE failing
// there is reported once and ends the program with code 1 too.
TEST(ExitSequence, StopAndExit1CloseOnceWhenAClosingFails) {
  struct Case {
    const char* name;
    void (*end)();
  } cases[] = {
      {"STOP#", [] { STOP_h("done", 4); }},
      {"EXIT#1", [] { EXIT_h1(); }},
  };
  for (const auto& c : cases) {
    auto r = run_in_child([&c] {
      unsetenv("OMBRAPRECON");
      unsetenv("OMBRARUN77");
      OMBRAINIT__();
      IOF77_h_.io.initialised = 1;
      IOF77_h_.unit_table[3] = 0x80000000u;
      ombra::close_unit_hook = [](int unit) {
        std::printf("close %d\n", unit);
        // Flushed at once, so the line does not depend on how the program ends after the failure.
        std::fflush(stdout);
        const int16_t n = 117;
        FAIL_h(&n);
      };
      c.end();
    });
    EXPECT_EQ(r.out, "close 3\n") << c.name;
    EXPECT_EQ(r.err, "Error: Disk full\n") << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}
