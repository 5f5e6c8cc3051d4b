// Formatted sequential READ and WRITE on external units, driven through the
// statement starts and the record sinks as the editing routines drive them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/namelist.h"
#include "vexil/io/io_state.h"
#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

using testing_support::close_unit;
using testing_support::length_of;
using testing_support::Open;
using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::TempDir;
using testing_support::write_file;
using vexil::io_state;

namespace {

// The runtime messages end in a newline, so the leading newline here leaves a blank line before
// the closing text. The ADVANCE= and SIZE= errors end differently and spell out their own tail.
const std::string kIoTail = "\nProgram terminated by fatal I/O error\n\n";

// WRITE (unit, ADVANCE=advance) text, with IOSTAT= unless ERR is 0.
int32_t put(int32_t unit, const std::string& text, const char* advance = nullptr, int32_t err = 1) {
  // The first nonzero code ends the helper, so after a failed start or transfer f90_endwrite is
  // not reached. Tests of failing WRITEs rely on the failure itself having closed the statement.
  if (int32_t r = vexil::begin_formatted_write(unit, {advance, length_of(advance)}, err)) return r;
  if (int32_t r = io_state.sink_puts(text.data(), static_cast<int32_t>(text.size()))) return r;
  return f90_endwrite();
}

// The text is empty when the start or the transfer failed. A code from f90_endread comes together
// with the characters that were read.
struct Got {
  int32_t code;
  std::string text;
};

// READ (unit, ADVANCE=advance, SIZE=size) of COUNT characters (-1: the rest
// of the record); FLAGS as compiled code passes them.
Got get(int32_t unit, int32_t count = -1, const char* advance = nullptr, int32_t* size = nullptr,
        int32_t flags = -1) {
  // FLAGS tells which conditions the caller handles: with 0 an error is fatal, 1 lets end of file
  // come back as -1, and 2 lets end of record come back as -2. The default -1 has both bits set.
  if (int32_t r = vexil::begin_formatted_read(unit, {advance, length_of(advance)}, size, flags))
    return {r, ""};
  // The length is known only once the start has loaded the record. Subtracting pos matters after a
  // non-advancing READ: with "abc" loaded and two characters taken, one is left.
  if (count < 0) count = io_state.input_length - io_state.pos;
  // The filler is a visible character, so positions the sink did not write would show up in the
  // compared text.
  std::string text(static_cast<size_t>(count), '?');
  if (int32_t r = io_state.sink_gets(text.data(), count)) return {r, ""};
  return {f90_endread(), text};
}

// Code and text in one string let a single comparison check both, as in "0:ab" or "-1:".
std::string show(const Got& g) { return std::to_string(g.code) + ":" + g.text; }

// A null STATUS leaves the specifier out. The path is passed as a pointer into the caller's
// string, which outlives the call to o().
int32_t open_file(const std::string& path, int32_t unit = 10, const char* status = nullptr) {
  Open o;
  o.unit = unit;
  o.file = path.c_str();
  o.status = status;
  return o();
}

class Sequential : public ::testing::Test {
 protected:
  // The tests that expect the process to die, or that look at its standard streams, call f90_init1
  // again inside their child.
  void SetUp() override { f90_init1(0, nullptr); }
  void TearDown() override {
    // Some tests leave a statement begun but not ended, such as the WRITE on unit 6 in
    // EndOfRecordInTheSinks. The flag is cleared first so that the closes do not run inside it.
    io_state.active = 0;
    // Units 10 to 12 are the ones the fixture's tests connect. The results are ignored because a
    // test may have closed its unit already.
    for (int32_t unit = 10; unit < 13; ++unit) close_unit(unit);
  }
  // The directory must be declared before path, whose initializer uses it; members are initialized
  // in order of declaration.
  TempDir dir;
  std::string path = dir.file("data");
};

TEST_F(Sequential, RecordsRoundTripAndLinesEndAtLfOrCrLf) {
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(put(10, "first"), 0);
  EXPECT_EQ(put(10, ""), 0);
  // The explicit length 13 keeps the NUL and what follows it in the string. On output the record
  // ends at the NUL, so the file gets "up to"; the reads below show that on input a NUL stays in
  // the text.
  EXPECT_EQ(put(10, std::string("up to\0the NUL", 13)), 0);
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "first\n\nup to\n");

  // The 25 bytes are four records: CR LF counts as one line end, a NUL and a CR without LF are
  // data, and the last line has no newline.
  write_file(path, std::string("crlf\r\nnul\0in\nlone\rcr\nlast", 25));
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(show(get(10)), "0:crlf");
  EXPECT_EQ(show(get(10)), std::string("0:nul\0in", 8));
  EXPECT_EQ(show(get(10)), "0:lone\rcr");
  EXPECT_EQ(show(get(10)), "0:last");  // no newline at the end
  EXPECT_EQ(show(get(10, -1, nullptr, nullptr, 1)), "-1:");
  // The code the READ returned can also be fetched afterwards through _iostat().
  EXPECT_EQ(_iostat(), -1);
}

TEST_F(Sequential, RecordLimitOnOutputAndOnInput) {
  ASSERT_EQ(open_file(path), 0);
  // 1024 characters is the longest record accepted. One more gives 100, and the comparison with
  // the file shows that nothing of the rejected record was written.
  EXPECT_EQ(put(10, std::string(1024, 'w')), 0);
  EXPECT_EQ(put(10, std::string(1025, 'w')), 100);
  close_unit(10);
  EXPECT_EQ(read_file(path), std::string(1024, 'w') + "\n");

  // A full line with CR LF fits; a longer one is consumed whole, then 104.
  write_file(path, std::string(1024, 'a') + "\r\n" + std::string(1025, 'b') + "\nnext\n");
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(get(10).text.size(), 1024u);
  // The 1025 characters are one past the limit. Had the rest of the line stayed unread, the next
  // READ would return its tail instead of "next".
  EXPECT_EQ(get(10).code, 104);
  EXPECT_EQ(show(get(10)), "0:next");
}

TEST_F(Sequential, RecordTooLongIsFatalWithoutIostat) {
  write_file(path, std::string(1025, 'b') + "\n");
  // A fatal error aborts the process, so the READ runs in a child and the test inspects its
  // standard error and the way it ended.
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    open_file(path);
    get(10, -1, nullptr, nullptr, 0);
  });
  EXPECT_EQ(r.err, "Error: Record too long for input buffer\n" + kIoTail);
  EXPECT_TRUE(r.aborted());
}

TEST_F(Sequential, NonAdvancingWritesMakeOneLineAndCloseFinishesIt) {
  ASSERT_EQ(open_file(path), 0);
  // ADVANCE= is accepted in either case. The first three WRITEs share one line, which the
  // advancing "three" ends; "tail" has no such WRITE after it and gets its newline from CLOSE.
  EXPECT_EQ(put(10, "one ", "NO"), 0);
  EXPECT_EQ(put(10, "two ", "no"), 0);
  EXPECT_EQ(put(10, "three"), 0);
  EXPECT_EQ(put(10, "tail", "NO"), 0);
  EXPECT_EQ(close_unit(10, "KEEP"), 0);
  EXPECT_EQ(read_file(path), "one two three\ntail\n");

  ASSERT_EQ(open_file(path, 10, "REPLACE"), 0);
  EXPECT_EQ(put(10, "lost", "NO"), 0);
  EXPECT_EQ(close_unit(10, "DELETE"), 0);
  // A nonzero result from access means the file is gone, and the pending text with it.
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

// A WRITE that fails does not take the text of the non-advancing WRITE
// before it down with it; once that text has left in a record it is not
// written twice.
TEST_F(Sequential, FailedWriteKeepsTheTextLeftBeforeIt) {
  // 1100 characters exceed the 1024 a record can hold, with or without pending text before them.
  const std::string too_long(1100, 'x');
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(put(10, "abc", "NO"), 0);
  EXPECT_EQ(put(10, too_long), 100);
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "abc\n");

  ASSERT_EQ(open_file(path, 10, "REPLACE"), 0);
  EXPECT_EQ(put(10, "abc", "NO"), 0);
  // The failed WRITE is itself non-advancing here, and still "abc" stays pending, so the following
  // "def" completes the line "abcdef".
  EXPECT_EQ(put(10, too_long, "NO"), 100);
  EXPECT_EQ(put(10, "def"), 0);
  EXPECT_EQ(put(10, "ghi", "NO"), 0);
  // The statement is driven by hand because put() cannot end a record halfway. "ghi" is pending,
  // "jk" joins it, and sink_endrec writes the line. When the next transfer fails, nothing is left
  // to restore, so CLOSE must not write "ghi" again.
  ASSERT_EQ(vexil::begin_formatted_write(10, {nullptr, 0}, 1), 0);
  ASSERT_EQ(io_state.sink_puts("jk", 2), 0);
  ASSERT_EQ(io_state.sink_endrec(), 0);  // a slash: "ghijk" is out
  EXPECT_EQ(io_state.sink_puts(too_long.data(), 1100), 100);
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "abcdef\nghijk\n");
}

TEST_F(Sequential, NonAdvancingReadWithSizeAndEor) {
  write_file(path, "abc\nnext\n");
  ASSERT_EQ(open_file(path), 0);
  // A value no READ would store, so the 2 checked below must come from the statement.
  int32_t size = -7;
  EXPECT_EQ(show(get(10, 2, "NO", &size)), "0:ab");
  EXPECT_EQ(size, 2);
  // The record has one character left: EOR after it, SIZE= holds it.
  EXPECT_EQ(get(10, 5, "NO", &size, 2).code, -2);
  // Five characters were asked for and one was left, so SIZE= gets 1. Meeting the end of the
  // record also finishes it: the next READ starts at "next" rather than at an empty rest.
  EXPECT_EQ(size, 1);
  EXPECT_EQ(show(get(10)), "0:next");
}

TEST_F(Sequential, NonAdvancingReadPadsOnlyWithEor) {
  write_file(path, "a\nb\nc\nd\n");
  ASSERT_EQ(open_file(path), 0);  // PAD='YES'
  // An advancing READ pads whatever the flags are. With ADVANCE='NO' the unit's PAD='YES' takes
  // effect only when flag 2 says that end of record is handled; flag 1, for end of file, is not
  // enough.
  struct { const char* advance; int32_t flags; int32_t pad; } cases[] = {
      {nullptr, 0, 1}, {"NO", 0, 0}, {"NO", 1, 0}, {"NO", 2, 1}};
  for (const auto& c : cases) {
    vexil::Specifier advance{c.advance, length_of(c.advance)};
    ASSERT_EQ(vexil::begin_formatted_read(10, advance, nullptr, c.flags), 0);
    EXPECT_EQ(io_state.pad, c.pad) << (c.advance ? c.advance : "") << " " << c.flags;
    f90_endread();
    // The non-advancing cases may leave their record current. Clearing its length makes the next
    // case start from a fresh record.
    vexil::unit_table[10].rec.record_length = 0;
  }
}

// Every sequential WRITE (formatted, list-directed or NAMELIST) takes the
// unit the same way after a non-advancing READ: the input record is dropped
// whole, its length and the position the READ had reached.
TEST_F(Sequential, WritesAfterANonAdvancingReadDropTheInputRecord) {
  int32_t i = 5;
  namelist_object obj{"I", &i, nullptr, NML_INTEGER, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group nl{"NL", list, 1};
  // Kind 0 is a formatted WRITE and kind 1 a NAMELIST WRITE. Both must leave the same state
  // behind.
  for (int kind = 0; kind < 2; ++kind) {
    write_file(path, "abc\ndef\n");
    ASSERT_EQ(open_file(path), 0);
    EXPECT_EQ(show(get(10, 2, "NO")), "0:ab");
    // This is a reference into the unit table, so the checks after the WRITE see the live record
    // and not a copy made before it.
    const vexil::UnitRecord& rec = vexil::unit_table[10].rec;
    ASSERT_EQ(rec.record_pos, 2);
    if (kind == 0) {
      ASSERT_EQ(put(10, "x"), 0);
    } else {
      ASSERT_EQ(f90_writen(10, &nl, 1), 0);
    }
    EXPECT_EQ(rec.record_length, 0) << kind;
    EXPECT_EQ(rec.record_pos, 0) << kind;
    close_unit(10);
  }
}

TEST_F(Sequential, EndOfRecordInTheSinks) {
  // There are three equal records because three READs are started below, and none of them is ended
  // with f90_endread.
  write_file(path, "ab\nab\nab\n");
  Open o;
  o.file = path.c_str();
  o.pad = "NO";
  ASSERT_EQ(o(), 0);
  ASSERT_EQ(vexil::begin_formatted_read(10, {nullptr, 0}, nullptr, -1), 0);
  EXPECT_EQ(io_state.pad, 0);
  // Position 2 is just past "ab", so the next character would have to come from padding, which
  // PAD='NO' rules out.
  io_state.pos = 2;
  char c;
  EXPECT_EQ(io_state.sink_getc(&c), 207);  // short record, PAD='NO'
  // Non-advancing: the end of the record, wherever pos went.
  ASSERT_EQ(vexil::begin_formatted_read(10, {"NO", 2}, nullptr, -1), 0);
  // Positions before the start and past the end are forced by hand. Both must give end of record
  // instead of reading outside the buffer.
  io_state.pos = -1;
  EXPECT_EQ(io_state.sink_getc(&c), -2);
  ASSERT_EQ(vexil::begin_formatted_read(10, {"NO", 2}, nullptr, -1), 0);
  io_state.pos = 5;
  EXPECT_EQ(io_state.sink_getc(&c), -2);
  close_unit(10);
  ASSERT_EQ(vexil::begin_formatted_write(6, {nullptr, 0}, 1), 0);
  // The output side has the same guard: a position before the start of the record gives 100. This
  // statement is left open, and TearDown clears it.
  io_state.pos = -2;
  EXPECT_EQ(io_state.sink_putc('x'), 100);
}

TEST_F(Sequential, FailedStartDiscardsTheRecordItLoaded) {
  write_file(path, "AAA\nBBB\nCCC\n");
  ASSERT_EQ(open_file(path), 0);
  // This READ is advancing, so the rest of "AAA" is skipped and the next start loads "BBB".
  EXPECT_EQ(show(get(10, 1)), "0:A");
  // A READ whose format turns out faulty after its record was loaded.
  ASSERT_EQ(vexil::begin_formatted_read(10, {nullptr, 0}, nullptr, -1), 0);
  // The error is raised between the start and the first transfer. "BBB" goes with the failed
  // statement, which is why the next READ returns "CCC".
  EXPECT_EQ(ioerr(115, '*'), 115);
  EXPECT_EQ(show(get(10)), "0:CCC");
}

TEST_F(Sequential, WriteAfterNonAdvancingReadStartsItsOwnRecord) {
  write_file(path, "abc\ndef\n");
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(show(get(10, 1, "NO")), "0:a");
  EXPECT_EQ(put(10, "X"), 0);
  EXPECT_EQ(close_unit(10), 0);
  // The READ had taken the whole line "abc" from the file, so "X" is written after it, not at the
  // second character. "def" disappears because CLOSE cuts the file after the last record written.
  EXPECT_EQ(read_file(path), "abc\nX\n");
}

TEST_F(Sequential, StateChecks) {
  write_file(path, "r\n");
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(put(10, "w"), 0);
  // A READ directly after a WRITE on the same unit is refused with 146.
  EXPECT_EQ(get(10).code, 146);
  // The state is set by hand. After an endfile both directions are refused with 210.
  vexil::unit_table[10].rec.last_op = vexil::kEndfile;
  EXPECT_EQ(get(10).code, 210);
  EXPECT_EQ(put(10, "w"), 210);
  // The standard units have one direction each: reading unit 6 gives 151 and writing unit 5 gives
  // 153.
  EXPECT_EQ(get(6).code, 151);
  EXPECT_EQ(put(5, "w"), 153);
  // Never connected, even when another test of this process connected it.
  vexil::unit_table[11].rec.access = vexil::kNeverConnected;
  EXPECT_EQ(put(11, "w"), 150);
  // Unit 100 is refused for its number with 147, unlike unit 11 above, which is a valid number
  // without a connection.
  EXPECT_EQ(put(100, "w"), 147);
  Open u;
  u.unit = 11;
  std::string name = dir.file("u");
  u.file = name.c_str();
  u.form = "UNFORMATTED";
  ASSERT_EQ(u(), 0);
  EXPECT_EQ(put(11, "w"), 152);
  Open d;
  d.unit = 12;
  d.file = name.c_str();
  d.access = "DIRECT";
  // RECL= is passed by address, so the value needs storage that lasts through the call.
  static const int32_t recl = 8;
  d.recl = &recl;
  d.form = "FORMATTED";
  ASSERT_EQ(d(), 0);
  // The form is right here and the access is not: a sequential READ on a direct access unit gives
  // 150.
  EXPECT_EQ(get(12).code, 150);
}

TEST_F(Sequential, CloseCutsARewrittenFileAfterItsLastRecord) {
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "record " + std::to_string(i) + "\n";
  write_file(path, ten);
  ASSERT_EQ(open_file(path), 0);
  // Three new records of 6 bytes replace the start of a 90-byte file. Without the cut at byte 18
  // the old text would follow them.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(put(10, "new " + std::to_string(i)), 0);
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "new 0\nnew 1\nnew 2\n");

  // Reading only leaves the file as it is.
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(show(get(10)), "0:new 0");
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "new 0\nnew 1\nnew 2\n");
}

TEST_F(Sequential, AppendWritesAfterTheLastRecord) {
  write_file(path, "old\n");
  Open o;
  o.file = path.c_str();
  o.position = "APPEND";
  ASSERT_EQ(o(), 0);
  EXPECT_EQ(put(10, "added"), 0);
  EXPECT_EQ(close_unit(10), 0);
  EXPECT_EQ(read_file(path), "old\nadded\n");
}

TEST_F(Sequential, StandardOutputOnARegularFileIsNeverCut) {
  write_file(path, "0123456789\n");
  auto r = run_in_child([&] {
    // The file is opened without O_TRUNC and put on descriptor 1 before f90_init1, so the runtime
    // starts with a regular file as its standard output.
    int fd = ::open(path.c_str(), O_RDWR);  // as a shell's 1<>log
    dup2(fd, 1);
    f90_init1(0, nullptr);
    put(6, "ab");
    std::printf("%d", close_unit(6));
  });
  // "ab" and its newline cover bytes 0 to 2 and the printed close code covers byte 3. The old
  // bytes from "4" on survive, so closing unit 6 did not cut the file, and C output still worked
  // afterwards.
  EXPECT_EQ(read_file(path), "ab\n0456789\n");  // "0" from the printf after it
  EXPECT_TRUE(r.exited(0));
}

TEST_F(Sequential, OpeningAnotherFileClosesTheFirstWithItsPartialRecord) {
  std::string second = dir.file("second");
  ASSERT_EQ(open_file(path), 0);
  EXPECT_EQ(put(10, "kept", "NO"), 0);
  // Unit 10 is opened again without a CLOSE. The first file is complete before the test closes
  // anything.
  ASSERT_EQ(open_file(second), 0);
  EXPECT_EQ(read_file(path), "kept\n");
}

TEST_F(Sequential, PromptsOnStandardStreamsShowAtOnce) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // The prompt must reach the stream when its statement ends, yet not be written again when
    // "answer" completes the line.
    put(6, "name? ", "NO");
    std::fputs("|", stdout);  // C output after it lands after the prompt
    put(6, "answer");
    put(0, "err> ", "NO");
    put(6, "pending", "NO");
    f90_finish(0);  // a pending text on standard output gets its newline
  });
  EXPECT_EQ(r.out, "name? |answer\npending\n");
  // Standard error gets no closing newline, unlike the pending text on standard output.
  EXPECT_EQ(r.err, "err> ");
}

TEST_F(Sequential, FullDiskIsReportedByTheStatementThatMeetsIt) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    open_file("/dev/full");
    int32_t code = 0;
    // The first records may only fill a buffer, so the loop goes on until a WRITE meets the full
    // device. The bound keeps the test finite should no error come.
    for (int i = 0; i < 100 && code == 0; ++i) code = put(10, std::string(1000, 'x'));
    std::printf("%d", code);
  });
  EXPECT_EQ(r.out, std::to_string(ENOSPC));

  auto at_close = run_in_child([] {
    f90_init1(0, nullptr);
    open_file("/dev/full");
    put(10, "lost");
    // One short record fits the buffer, so the WRITE succeeds and CLOSE is the statement that
    // meets the error. The unit is disconnected all the same, hence 148 from the next WRITE.
    std::printf("%d", close_unit(10));
    std::printf(" %d", put(10, "w"));  // the slot is free again
  });
  EXPECT_EQ(at_close.out, std::to_string(ENOSPC) + " 148");

  auto fatal = run_in_child([] {
    f90_init1(0, nullptr);
    open_file("/dev/full");
    put(10, "lost");
    // The 0 stands for a CLOSE without IOSTAT=, which turns the same error into a fatal one.
    close_unit(10, nullptr, 0);
  });
  EXPECT_EQ(fatal.err, "Error: I/O error on unit 10: No space left on device\n" + kIoTail);
  EXPECT_TRUE(fatal.aborted());
}

TEST_F(Sequential, BadAdvanceAndSizeWithoutNoAreFatal) {
  auto advance = run_in_child([] {
    f90_init1(0, nullptr);
    // put() passes a nonzero ERR here, and the faulty specifier is fatal even so.
    put(6, "x", "MAYBE");
  });
  EXPECT_EQ(advance.err,
            "Error: ADVANCE= specifier must be 'YES' or 'NO'\nProgram terminated by fatal error\n\n");
  EXPECT_TRUE(advance.aborted());
  auto size = run_in_child([] {
    f90_init1(0, nullptr);
    int32_t n = 0;
    get(5, 1, nullptr, &n);
  });
  EXPECT_EQ(size.err,
            "Error: SIZE= is not valid without ADVANCE='NO'\nProgram terminated by fatal error\n\n");
}

TEST_F(Sequential, StandardInputLinesAndEndOfFile) {
  auto r = run_in_child(
      [] {
        f90_init1(0, nullptr);
        std::printf("%s|", show(get(5)).c_str());
        std::printf("%s|", show(get(5)).c_str());
        // "last" counted as a full record although no newline followed it; end of file is reported
        // by the READ after it.
        std::printf("%s", show(get(5, -1, nullptr, nullptr, 1)).c_str());
      },
      "typed\r\nlast");
  EXPECT_EQ(r.out, "0:typed|0:last|-1:");
}

}  // namespace

namespace {

TEST(Cut, FailedCutAtCloseIs209) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    open_file("/dev/null");
    // The flag is forced after OPEN so that CLOSE tries to cut /dev/null, which fails. The first
    // CLOSE returns the code, the second has no IOSTAT= and ends the child.
    vexil::unit_table[10].rec.regular_file = true;  // a device that cannot be cut
    put(10, "x");
    std::printf("%d", close_unit(10));
    open_file("/dev/null");
    vexil::unit_table[10].rec.regular_file = true;
    put(10, "x");
    close_unit(10, nullptr, 0);
  });
  EXPECT_EQ(r.out, "209");
  EXPECT_EQ(r.err, "Error: File truncation on unit 10 failed\n" + kIoTail);
}

TEST(Descriptors, OpenNeverTakesAStandardDescriptor) {
  TempDir dir;
  std::string path = dir.file("f");
  auto r = run_in_child([&] {
    ::close(0);
    f90_init1(0, nullptr);
    open_file(path);
    // With descriptor 0 closed, a plain open would return 0, the lowest free number. The file must
    // land above 2, and descriptor 0 must be open again.
    std::printf("%d %d", vexil::unit_table[10].stream->descriptor() > 2, ::fcntl(0, F_GETFD) != -1);
  });
  EXPECT_EQ(r.out, "1 1");
}

}  // namespace
