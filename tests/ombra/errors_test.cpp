// Run-time errors: the message table, the exact report on standard error,
// the debugger path, the reporting routines and the checks.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ombra/blocks.h"
#include "ombra/character.h"
#include "ombra/errors.h"
#include "ombra/frame.h"
#include "tests/support/child.h"

using testing_support::run_in_child;

namespace {

// A child that initialised the library as a Fortran 77 program does.
template <typename F>
testing_support::ChildResult in_program(F body, const char* ombrarun77 = nullptr) {
  // Everything here runs in the child, so the changes to the environment never reach the test
  // process. They have to come before OMBRAINIT__, because the cases expect the library to work
  // under the settings in force when it starts.
  return run_in_child([=] {
    if (ombrarun77) setenv("OMBRARUN77", ombrarun77, 1);
    else unsetenv("OMBRARUN77");
    // Removed so that a value inherited from the shell cannot change how the library starts.
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    body();
  });
}

// The library fills all 130 characters and pads with blanks, without a NUL, so the string is built
// from the full buffer and then cut after the last non-blank. For an all-blank buffer
// find_last_not_of gives npos, npos + 1 wraps to 0, and the result is empty.
std::string message_of(int16_t n) {
  char text[130];
  FORTRAN_ERROR_MESSAGE_h(&n, text, sizeof text);
  std::string s(text, sizeof text);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Entry 0 of the index holds the number of the last entry, 191. Entries 1 to 191 hold positions in
// the text that count from 1, hence the "- 1" when they are used as offsets. Message n sits at
// entry n + 1: message 0 starts at position 1, and message 190 is found through entry 191. Each
// text ends with '#'.
TEST(MessageTable, LayoutInTheControlBlock) {
  EXPECT_EQ(IOF77_h_.message_index[0], 191);
  EXPECT_EQ(IOF77_h_.message_index[1], 1);
  EXPECT_EQ(std::string(IOF77_h_.message_text, 16), "Undefined error#");
  const int16_t last = IOF77_h_.message_index[191];
  // The length runs to the very end of the table, so this also checks that nothing follows the
  // last '#'.
  EXPECT_EQ(std::string(IOF77_h_.message_text + last - 1, OMBRA_MESSAGE_TEXT - (last - 1)),
            "Can't parse preconnection string#");
}

// Numbers run from 0 to 190. Both 191 and -5 lie outside and fall back to text 0. A "%1" comes
// back unfilled here; only a report puts a name in its place.
TEST(MessageTable, TextsAsStored) {
  struct Case {
    int16_t n;
    const char* text;
  } cases[] = {
      {0, "Undefined error"},
      {34, "Negative or zero argument to logarithm routine"},
      {39, "$unused$ Illegal window"},
      {107, "\"%1\" - STATUS=NEW must not be used with an existing file"},
      {157, "$unused$Do-loop will never be executed (-docheck)"},
      {186, "$unused$ Unknown vector"},
      {190, "Can't parse preconnection string"},
      {191, "Undefined error"},
      {-5, "Undefined error"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(c.n), c.text) << c.n;
}

// The unit is stored in the library's block before the failure: 0 means no I/O header, a positive
// number names a Fortran unit, and -1 stands for an internal file.
struct FatalCase {
  const char* name;
  int16_t n;
  int16_t unit;
  const char* err;
};

TEST(Fail, ReportsAndExitsOne) {
  const FatalCase cases[] = {
      {"log", 34, 0, "Error: Negative or zero argument to logarithm routine\n"},
      {"zero", 0, 0, "Error: Undefined error\n"},
      {"negative", -5, 0, "Error: Undefined error\n"},
      {"large", 500, 0, "Error: Undefined error\n"},
      {"unused row", 41, 0, "Error: $unused$ Maximum number of breakpoints already set\n"},
      {"unit", 51, 5, "I/O error on Fortran unit 5:Error: Format/data mismatch\n"},
      {"internal", 57, -1, "I/O error on internal file:Error: Attempt to read past end-of-file\n"},
  };
  for (const auto& c : cases) {
    auto r = in_program([c] {
      // Must precede FAIL_h, which takes the header from this field. With 5 the report begins "I/O
      // error on Fortran unit 5:", and the message follows the colon with no blank between.
      LIB_h_.error_unit = c.unit;
      FAIL_h(&c.n);
    });
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}

// Goes through run_in_child rather than in_program, so OMBRAINIT__ has not run. FAIL_h must still
// find its message text and exit with 1.
TEST(Fail, BeforeInitialisationThereIsNoHeader) {
  auto r = run_in_child([] {
    const int16_t n = 2;
    FAIL_h(&n);
  });
  EXPECT_EQ(r.err, "Error: Integer arithmetic overflow\n");
  EXPECT_TRUE(r.exited(1));
}

TEST(Fail, ErrorStringFillsPercentOne) {
  auto r = in_program([] {
    const char name[] = "data/input.txt          ";
    // The length leaves out the NUL, so the library receives a blank-padded Fortran string. The
    // trailing blanks must be dropped before the name replaces %1, or the closing quote would not
    // follow "txt" directly.
    SET_ERRSTRG_h(name, sizeof name - 1);
    const int16_t n = 128;
    FAIL_h(&n);
  });
  EXPECT_EQ(r.err, "Error: \"data/input.txt\" - file does not exist\n");
  EXPECT_TRUE(r.exited(1));
}

// The arguments a and b mean something different for each number. For 6 the report shows each
// count less one, so 3 and 5 appear as 2 and 4. For 19, a is the argument's position. For 114, a
// is a length and b the address of the text, which fits uint32_t only in a 32-bit process; its
// runs of blanks shrink to one. Number 22 uses neither and gives the plain message.
TEST(Fail, SpecialReports) {
  const char text[] = "disk   on   fire";
  struct Case {
    const char* name;
    int32_t n;
    uint32_t a, b;
    const char* err;
  } cases[] = {
      {"counts", 6, 3, 5, "Error: Attempt to call a routine with 2 arguments when 4 were expected\n"},
      {"array", 19, 4, 0, "Error: Attempt to call a routine with argument number 4 containing too few array elements\n"},
      {"user", 114, sizeof text - 1, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text)),
       "User defined error: disk on fire\n"},
      {"other", 22, 0, 0, "Error: Floating point division by zero\n"},
  };
  for (const auto& c : cases) {
    auto r = in_program([c] { FAIL_hh(c.n, c.a, c.b, 0, 0); });
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}

// A run of blanks becomes one, and that one is dropped after ':', '(' or ',' and before ')'. In
// "f( a , b )" the blanks after '(' and ',' and before ')' go, but the one before ',' stays,
// giving "f(a ,b)". Leading blanks shrink to one rather than vanish.
TEST(Neaten, TidiesBlanksAndStops) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Error:   a   b", "Error: a b"},
      {"unit 5: x", "unit 5:x"},
      {"f( a , b )", "f(a ,b)"},
      {"  lead", " lead"},
      {"", ""},
  };
  for (const auto& c : cases) {
    char out[20];
    NEATEN_h(c.in.data(), out, static_cast<int32_t>(c.in.size()), sizeof out);
    std::string expected = c.out;
    // The output is padded to its full length, so the expected text is too; empty input must
    // therefore give 20 blanks.
    expected.resize(sizeof out, ' ');
    EXPECT_EQ(std::string(out, sizeof out), expected) << "[" << c.in << "]";
  }
}

// With OMBRARUN77 set to "YES" a report is not written to standard error and does not end the
// program. FAIL_h returns with fail_state at 1 and its buffer blanked again, whereas the non-fatal
// ERRTEXT_h leaves its text and a newline in the buffer.
TEST(ErrText, DebuggerPathReturnsAndClearsTheBuffer) {
  auto r = in_program(
      [] {
        const int16_t n = 34;
        FAIL_h(&n);
        // The report returned: the mailbox says a report waited, the buffer is clear.
        std::printf("returned %d %u [%s]\n", LIBCOM_h_.fail_state, LIBCOM_h_.fail_message,
                    std::string(LIB_h_.report_buffer, 160).find_first_not_of(' ') == std::string::npos
                        ? "blank" : "kept");
        const int32_t not_fatal = 0;
        ERRTEXT_h("note", &not_fatal, 4);
        // The precision limits the print to the four letters and the newline, since the buffer is
        // a fixed-length field.
        std::printf("[%.5s]\n", LIB_h_.report_buffer);
      },
      "YES");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "returned 1 0 [blank]\n[note\n]\n");
  EXPECT_TRUE(r.exited(0));
}

// The setting is case-sensitive: "yes" does not select the debugger path. The first call is not
// fatal and returns, so both lines appear before the second call exits with 1. The trailing blanks
// of "first   " are dropped.
TEST(ErrText, OtherSettingsReportToStandardError) {
  auto r = in_program(
      [] {
        const int32_t not_fatal = 0, fatal = 1;
        ERRTEXT_h("first   ", &not_fatal, 8);
        ERRTEXT_h("second", &fatal, 6);
      },
      "yes");
  EXPECT_EQ(r.err, "first\nsecond\n");
  EXPECT_TRUE(r.exited(1));
}

TEST(Reports, UserCallableRoutines) {
  // Copied into strings at once, because a later strerror call may overwrite the text it returned
  // earlier. Taking the wording from strerror also keeps the test independent of the C library's
  // phrasing.
  const std::string enoent = std::strerror(ENOENT);
  const std::string unknown = std::strerror(256);
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas that capture nothing, so each case declares
    // its own arguments.
    void (*body)();
    std::string out, err;
    int code;
  } cases[] = {
      {"RUNERR# returns", [] { const int16_t n = 7; RUNERR_h(&n); }, "", "Error: DO-loop has zero increment\n", 0},
      {"ERROR#", [] { ERROR_h("bad  input   ", 13); }, "", "Error: bad  input\n", 1},
      {"ERR77# zero", [] { const int16_t c = 0; ERR77_h("x", &c, 1); }, "", "", 0},
      {"ERR77#", [] { const int16_t c = ENOENT; ERR77("opening  ", &c, 9); }, "opening: " + enoent + "\n", "", 1},
      {"PRERR# -1", [] { const int16_t c = -1; PRERR_h(&c, "   ", 3); }, "System error (-1): OMBRA library error.\n", "", 0},
      {"PRERR# text", [] { const int16_t c = ENOENT; PRERR_h(&c, "f.dat", 5); }, "f.dat: " + enoent + "\n", "", 0},
      {"UNIXERR#", [] { const int16_t c = ENOENT; UNIXERR_h(&c, "", 0); },
       "System error (2): " + enoent + "\n", "", 1},
      {"DOSERR#", [] { const int16_t c = ENOENT; DOSERR_h(&c); }, enoent + std::string(120 - enoent.size(), ' ') + "\n", "", ENOENT},
      {"DOSERR# 256", [] { const int16_t c = 256; DOSERR_h(&c); }, unknown + std::string(120 - unknown.size(), ' ') + "\n", "", 1},
  };
  // DOSERR# exits with the error code itself, so ENOENT gives 2. An exit status keeps only the low
  // eight bits, so 256 would read as 0, a success; the case expects 1 instead. ERR77# with code 0
  // neither prints nor exits, and ERROR# keeps inner blanks that a FAIL report would squeeze.
  for (const auto& c : cases) {
    auto r = in_program(c.body);
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_TRUE(r.exited(c.code)) << c.name << " exit " << r.exit_code;
  }
}

TEST(Reports, MessagesAndErrno) {
  char text[40];
  int16_t code = ENOENT;
  UNIX_ERROR_MESSAGE_h(&code, text, sizeof text);
  std::string expected = std::strerror(ENOENT);
  // The Fortran routines pad with blanks to the length given, while get_errtext below returns the
  // caller's buffer holding a NUL-terminated string.
  expected.resize(sizeof text, ' ');
  EXPECT_EQ(std::string(text, sizeof text), expected);
  DOS_ERROR_MESSAGE_h(&code, text, sizeof text);
  EXPECT_EQ(std::string(text, sizeof text), expected);
  char buf[256];
  EXPECT_EQ(get_errtext(ENOENT, buf), buf);
  EXPECT_STREQ(buf, std::strerror(ENOENT));

  // A code of 10000 plus an errno value is reported as "NT ERROR: " and the system text for the
  // remainder. The prefix takes 10 of the 12 characters, so just two letters of the text fit and
  // the rest is cut.
  int16_t nt = 10000 + ENOENT;
  char msg[12];
  FORTRAN_ERROR_MESSAGE_h(&nt, msg, sizeof msg);
  EXPECT_EQ(std::string(msg, sizeof msg), std::string("NT ERROR: ") + std::string(std::strerror(ENOENT)).substr(0, 2));

  const int16_t set = 13;
  SET_ERRNO_h(&set);
  int16_t got = 0;
  GET_ERRNO_h(&got);
  EXPECT_EQ(got, 13);
}

// Addresses are passed as numbers and only computed with, so nothing needs to exist at 1000. The
// limit is the first address past the array: 1000 + 10 * 4 = 1040 fits exactly. The outputs start
// at -7 so that one left unwritten would show.
TEST(Checks, ArraySizes) {
  const uint32_t p = 1000;
  int32_t total = -7, high = -7;
  const int16_t k = 3, s4 = 4, s0 = 0;
  const int32_t low = 1, n10 = 10, n0 = 0;
  uint32_t limit = 1040;
  ARR1_h(p, &n10, &limit, &s4, &k);  // exactly fits
  ARR2_h(p, &n10, &limit, &s4, &low, &total, &high, &k);
  EXPECT_EQ(total, 10);
  EXPECT_EQ(high, 1);
  limit = 1100;
  // Now (1100 - 1000) / 4 = 25 elements are available. They hold two whole groups of 10, so the
  // total is 20 and the upper bound is 1 + 2 - 1 = 2. The incomplete third group is not counted.
  ARR2_h(p, &n10, &limit, &s4, &low, &total, &high, &k);
  EXPECT_EQ(total, 20);
  EXPECT_EQ(high, 2);
  // ARR3_h works without a count or a lower bound, so null is accepted for both, and every one of
  // the 25 elements counts.
  ARR3_h(p, nullptr, &limit, &s4, nullptr, &total, &high, &k);
  EXPECT_EQ(total, 25);
  EXPECT_EQ(high, 25);
  // Zero elements or size ask for nothing.
  ARR2_h(p, &n0, &limit, &s4, &low, &total, &high, &k);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(high, 0);
  ARR2_h(p, &n10, &limit, &s0, &low, &total, &high, &k);
  EXPECT_EQ(total, 0);
  ARR3_h(p, nullptr, &limit, &s0, nullptr, &total, &high, &k);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(high, 0);

  // The 3 in the text comes from k, the argument position that each case passes.
  const std::string too_few = "Error: Attempt to call a routine with argument number 3 containing too few array elements\n";
  struct Case {
    const char* name;
    void (*body)();
  } cases[] = {
      {"ARR1# short", [] { const int32_t n = 11; const uint32_t l = 1040; const int16_t s = 4, k = 3; ARR1_h(1000, &n, &l, &s, &k); }},
      // N*S and P + N*S beyond 32 bits are still too large.
      {"ARR1# wrap", [] { const int32_t n = 0x40000000; const uint32_t l = 0xFFFFFFF0u; const int16_t s = 8, k = 3; ARR1_h(16, &n, &l, &s, &k); }},
      {"ARR2# short", [] { const int32_t n = 11, low = 1; const uint32_t l = 1040; const int16_t s = 4, k = 3; int32_t t, h; ARR2_h(1000, &n, &l, &s, &low, &t, &h, &k); }},
      {"ARR2# below", [] { const int32_t n = 1, low = 1; const uint32_t l = 900; const int16_t s = 4, k = 3; int32_t t, h; ARR2_h(1000, &n, &l, &s, &low, &t, &h, &k); }},
      {"ARR3# short", [] { const uint32_t l = 1003; const int16_t s = 4, k = 3; int32_t t, h; ARR3_h(1000, nullptr, &l, &s, nullptr, &t, &h, &k); }},
  };
  // In the wrap case 0x40000000 * 8 is 2^33, which is 0 in 32 bits and would seem to fit. In
  // "ARR2# below" the limit lies under the array's start, where an unsigned difference would turn
  // huge. In "ARR3# short" 3 bytes remain, less than one element of 4.
  for (const auto& c : cases) {
    auto r = in_program(c.body);
    EXPECT_EQ(r.err, too_few) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}

TEST(Checks, OverlappingAssignment) {
  char d[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  char s[4] = {'w', 'x', 'y', 'z'};
  // The target takes 6 characters: the 4 of the source and 2 blanks. G and H lie beyond that
  // length and must stay.
  CHECK_CCOPY_h(s, 4, d, 6);
  EXPECT_EQ(std::string(d, 8), "wxyz  GH");
  auto r = in_program([] {
    char area[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    // The source covers positions 2 to 5 and the target 0 to 3, so they share 2 and 3 and the
    // assignment is refused.
    CHECK_CCOPY_h(area + 2, 4, area, 4);
  });
  EXPECT_EQ(r.err, "Error: Illegal character assignment\n");
  EXPECT_TRUE(r.exited(1));
  // Under a debugger the report returns and nothing is copied.
  auto dbg = in_program(
      [] {
        // One character longer than the text, so that the NUL is there for the %s below.
        char area[9] = "ABCDEFGH";
        CHECK_CCOPY_h(area + 2, 4, area, 4);
        std::printf("%s\n", area);
      },
      "YES");
  EXPECT_EQ(dbg.out, "ABCDEFGH\n");
}

}  // namespace
