// REWIND, BACKSPACE and ENDFILE: where they leave the unit and what they
// leave of the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/vexil/internal/unit_connection.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/positioning.h"
#include "vexil/sequential.h"
#include "vexil/write_items.h"
#include "vexil/unformatted.h"

using namespace testing_support;
using vexil::unit_table;

namespace {

constexpr int32_t kUnit = 20;
constexpr int32_t kEvery = -1;

class Positioning : public UnitFileTest<kUnit> {
 protected:
  int64_t offset() { return ftello(stream()); }
};

int32_t write_text(const std::string& data) {
  if (int32_t r = f90_writeu(kUnit, 1)) return r;
  if (int32_t r = writeu(data.data(), static_cast<int32_t>(data.size()))) return r;
  return f90_endwriteu();
}

// The code of an unformatted READ of the next record, and its data.
int32_t read_text(std::string* out) {
  if (int32_t r = f90_readu(kUnit, kEvery)) return r;
  out->assign(vexil::unit_table[kUnit].rec.buffer, static_cast<size_t>(vexil::io_state.input_length));
  return f90_endreadu();
}

std::string next_record() {
  std::string data;
  int32_t code = read_text(&data);
  return code ? "code " + std::to_string(code) : data;
}

TEST_F(Positioning, BackspaceOverUnformattedRecords) {
  const std::string big(100000, 'b');
  connect(record(std::string(12, 'a')) + record(big));
  EXPECT_EQ(f90_backspace(kUnit, 1), 0);  // at the start: nothing to do
  EXPECT_EQ(next_record(), std::string(12, 'a'));
  EXPECT_EQ(next_record(), big);
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(next_record(), big);
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(next_record(), std::string(12, 'a'));
}

// Markers that do not describe a record: the unit stays where it was.
TEST_F(Positioning, BackspaceOverABadTrailingMarkerIsCorrupt) {
  const std::string files[] = {
      marker(2) + "ab" + marker(100),                       // start before the file
      marker(2) + "ab" + marker(-1),                        // negative length
      "ab",                                                 // no room for a marker
      record("ab") + marker(9) + "cd" + marker(2),          // leading marker disagrees
      marker(3) + "abcd" + marker(4),                       // one byte out of step
      record("x") + marker(2) + "cd" + marker(2) + marker(2)  // a marker more
  };
  for (const std::string& contents : files) {
    connect(contents);
    fseeko(stream(), 0, SEEK_END);
    EXPECT_EQ(f90_backspace(kUnit, 1), 208) << contents.size();
    EXPECT_EQ(offset(), static_cast<int64_t>(contents.size()));
    disconnect_quietly(kUnit);
  }
}

// The append idiom: READ to END=, BACKSPACE, WRITE keeps every record.
TEST_F(Positioning, BackspaceAfterEndOfFileStaysAtTheEnd) {
  connect(record("A") + record("B"));
  EXPECT_EQ(next_record(), "A");
  EXPECT_EQ(next_record(), "B");
  EXPECT_EQ(next_record(), "code -1");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(rec().last_op, vexil::kBackspaced);
  EXPECT_EQ(next_record(), "code -1");  // still at the end
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(write_text("C"), 0);
  EXPECT_EQ(file(), record("A") + record("B") + record("C"));
  // Without the end-of-file condition, BACKSPACE goes back one record.
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  EXPECT_EQ(next_record(), "A");
  EXPECT_EQ(next_record(), "B");
  EXPECT_EQ(next_record(), "C");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(next_record(), "C");
}

TEST_F(Positioning, RewindAndBackspaceCutAfterTheLastWrite) {
  connect("");
  for (const char* r : {"one", "two", "three"}) ASSERT_EQ(write_text(r), 0);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  ASSERT_EQ(write_text("four"), 0);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  EXPECT_EQ(file(), record("four"));
  EXPECT_EQ(next_record(), "four");
  ASSERT_EQ(write_text("five"), 0);  // after a READ the WRITE goes on from there
  ASSERT_EQ(write_text("six"), 0);
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(file(), record("four") + record("five") + record("six"));
  EXPECT_EQ(next_record(), "six");
}

// READ A, ENDFILE, BACKSPACE, READ: the cut record B must not come back from
// the stream's buffer.
TEST_F(Positioning, CutDataIsNotReadAgain) {
  connect(record("A") + record("B"));
  EXPECT_EQ(next_record(), "A");
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  EXPECT_EQ(file(), record("A"));
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);  // after ENDFILE: does not move
  EXPECT_EQ(next_record(), "code -1");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  EXPECT_EQ(f90_endfile(kUnit, 1), 173);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  EXPECT_EQ(next_record(), "A");
}

// Unformatted WRITEs are not refused after ENDFILE: the record follows the cut.
TEST_F(Positioning, UnformattedWriteAfterEndfile) {
  connect(record("A") + record("B"));
  EXPECT_EQ(next_record(), "A");
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  ASSERT_EQ(write_text("C"), 0);
  EXPECT_EQ(file(), record("A") + record("C"));
}

TEST_F(Positioning, ARefusedCutIsReported) {
  connect(record("A"), {.read_only_stream = true});
  rec().last_op = vexil::kWritten;  // as if written: the cut is due, and refused
  EXPECT_EQ(f90_rewind(kUnit, 1), 209);
  rec().last_op = vexil::kWritten;
  fseeko(stream(), 0, SEEK_END);
  EXPECT_EQ(f90_backspace(kUnit, 1), 209);
  rec().last_op = vexil::kRead;
  EXPECT_EQ(f90_endfile(kUnit, 1), 209);
}

// Output that cannot reach the disk is the host error of the statement
// that flushes it, never the code of a refused cut.
TEST(PositioningFullDisk, FlushFailuresAreHostErrors) {
  using Statement = int32_t (*)(int32_t, int32_t);
  for (Statement statement : {Statement{f90_rewind}, Statement{f90_backspace}, Statement{f90_endfile}}) {
    ASSERT_EQ(connect_unit(kUnit, "/dev/full", {}), 0);
    ASSERT_EQ(write_text("lost"), 0);
    EXPECT_EQ(statement(kUnit, 1), ENOSPC);
    disconnect_quietly(kUnit);
  }
}

TEST_F(Positioning, PipesAreNotCut) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  connect("");
  std::fclose(stream());
  unit_table[kUnit].stream = fdopen(fds[1], "wb");
  ASSERT_EQ(write_text("x"), 0);
  EXPECT_EQ(f90_endfile(kUnit, 1), 0);
  char got[16];
  EXPECT_EQ(read(fds[0], got, sizeof got), 9);
  close(fds[0]);
}

// A partial record of a non-advancing WRITE is completed with its line end;
// ENDFILE after a complete record adds no empty one.
TEST_F(Positioning, PartialRecordsAreCompleted) {
  connect("", {kFormatted});
  std::fputs("first\n", stream());
  std::memcpy(rec().buffer, "abc", 3);
  rec().record_length = 3;
  rec().set(vexil::kNonadvancingPending, true);
  rec().last_op = vexil::kWritten;
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  EXPECT_EQ(file(), "first\nabc\n");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  rec().last_op = vexil::kWritten;
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  EXPECT_EQ(file(), "first\nabc\n");
}

// A formatted READ of one record with an empty list: the record's text, or
// the code.
std::string formatted_record(bool advancing = true) {
  const int32_t code = f90_read(kUnit, "(A)", 3, advancing ? nullptr : "NO", advancing ? 0 : 2,
                                nullptr, kEvery);
  if (code) return "code " + std::to_string(code);
  std::string text(unit_table[kUnit].rec.buffer, static_cast<size_t>(vexil::io_state.input_length));
  f90_endread();
  return text;
}

TEST_F(Positioning, FormattedReadsBackspaceAndAppend) {
  connect("A\r\nBB\r\nC\n", {kFormatted});
  EXPECT_EQ(formatted_record(), "A");
  EXPECT_EQ(formatted_record(), "BB");
  EXPECT_EQ(formatted_record(), "C");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(formatted_record(), "C");  // read again
  EXPECT_EQ(formatted_record(), "code -1");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(formatted_record(), "code -1");  // still at the end
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(f90_write(kUnit, "(A)", 3, nullptr, 0, 1), 0);
  ASSERT_EQ(write_ch("D", 1), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  EXPECT_EQ(file(), "A\r\nBB\r\nC\nD\n");
  // A record left loaded by a non-advancing READ is read again whole.
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  EXPECT_EQ(formatted_record(), "A");
  EXPECT_EQ(formatted_record(false), "BB");
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(formatted_record(), "BB");
}

// An empty non-advancing WRITE leaves nothing to complete: once the unit has
// moved and read on, CLOSE writes no line end into the records it read.
TEST_F(Positioning, EmptyPartialRecordIsCompletedByMoving) {
  using Statement = int32_t (*)(int32_t, int32_t);
  for (Statement move : {Statement{f90_rewind}, Statement{f90_backspace}, Statement{f90_endfile}}) {
    connect("", {kFormatted});
    for (const char* advance : {static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), "NO"}) {
      ASSERT_EQ(f90_write(kUnit, "(A)", 3, advance, advance ? 2 : 0, 1), 0);
      ASSERT_EQ(write_ch(advance ? "" : "L1", advance ? 0 : 2), 0);
      ASSERT_EQ(f90_endwrite(), 0);
    }
    ASSERT_EQ(move(kUnit, 1), 0);
    ASSERT_EQ(f90_rewind(kUnit, 1), 0);
    EXPECT_EQ(formatted_record(), "L1");
    disconnect_quietly(kUnit);
    EXPECT_EQ(read_file(path_), "L1\nL1\n");
  }
}

// Records that start beyond 4 GiB (a sparse file) are found again, with
// their markers or line ends, and the file ends after the last one.
TEST_F(Positioning, RecordsBeyondFourGigabytes) {
  const int64_t far = (int64_t{5} << 30) + 3;
  for (int32_t form : {kUnformatted, kFormatted}) {
    connect("", {form});
    ASSERT_EQ(fseeko(stream(), far - 1, SEEK_SET), 0);
    std::fputc('\n', stream());
    rec().last_op = vexil::kWritten;
    if (form == kUnformatted) {
      ASSERT_EQ(write_text("far"), 0);
    } else {
      ASSERT_EQ(f90_write(kUnit, "(A)", 3, nullptr, 0, 1), 0);
      ASSERT_EQ(write_ch("far", 3), 0);
      ASSERT_EQ(f90_endwrite(), 0);
    }
    ASSERT_EQ(f90_backspace(kUnit, 1), 0);
    EXPECT_EQ(offset(), far);
    EXPECT_EQ(form == kUnformatted ? next_record() : formatted_record(), "far");
    disconnect_quietly(kUnit);
    struct stat st;
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, far + (form == kUnformatted ? 11 : 4));
  }
}

// BACKSPACE of a formatted unit standing after the line end of a record.
struct Lines {
  const char* what;
  std::string contents;
  int64_t from;   // where the unit stands
  int64_t to;     // the start of the record before it
  int32_t recl;
};

class FormattedBackspace : public Positioning, public ::testing::WithParamInterface<Lines> {};

TEST_P(FormattedBackspace, FindsTheStartOfThePreviousRecord) {
  const Lines& c = GetParam();
  connect(c.contents, {kFormatted, vexil::kSequential, c.recl});
  fseeko(stream(), c.from, SEEK_SET);
  rec().last_op = vexil::kRead;
  ASSERT_EQ(f90_backspace(kUnit, 1), 0) << c.what;
  EXPECT_EQ(offset(), c.to) << c.what;
}

const std::string kLong(10000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, FormattedBackspace,
    ::testing::Values(Lines{"middle line", "A\nBB\nC\n", 5, 2, 1024},
                      Lines{"first line", "A\nBB\nC\n", 2, 0, 1024},
                      Lines{"empty line", "A\n\nC\n", 3, 2, 1024},
                      Lines{"CR LF lines", "A\r\nBB\r\nC\r\n", 7, 3, 1024},
                      Lines{"last line without newline", "A\nBB", 4, 2, 1024},
                      Lines{"line of exactly recl characters", "A\nBBBB\n", 7, 2, 4},
                      Lines{"CR LF line of recl - 1 characters", "A\r\nBBB\r\n", 8, 3, 4},
                      Lines{"line longer than the scan window", "A\n" + kLong + "\n", 10003, 2, 16}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Positioning, BackspaceOverAPartlyReadRecordReturnsToItsStart) {
  connect("A\r\nBBB\r\nC\r\n", {kFormatted});
  fseeko(stream(), 8, SEEK_SET);  // after the line BBB, loaded at offset 3
  rec().last_op = vexil::kRead;
  rec().record_length = 3;
  rec().record_offset = 3;
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  EXPECT_EQ(offset(), 3);
  EXPECT_EQ(rec().record_length, 0);
}

struct Refusal {
  const char* what;
  int32_t (*statement)(int32_t, int32_t);
  int32_t unit;
  Connection connection;
  int32_t code;
};

class PositioningRefused : public Positioning, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PositioningRefused, Checks) {
  const Refusal& c = GetParam();
  connect("", c.connection);
  EXPECT_EQ(c.statement(c.unit, 1), c.code) << c.what;
}

constexpr Connection kDirectFile{kUnformatted, vexil::kDirect, 4};
constexpr Connection kReadOnly{kUnformatted, vexil::kSequential, 65536, vexil::kActionRead};

INSTANTIATE_TEST_SUITE_P(
    Units, PositioningRefused,
    ::testing::Values(Refusal{"rewind 100", f90_rewind, 100, {}, 147},
                      Refusal{"backspace -1", f90_backspace, -1, {}, 147},
                      Refusal{"endfile never connected", f90_endfile, 21, {}, 148},
                      Refusal{"rewind 5", f90_rewind, 5, {}, 177},
                      Refusal{"rewind 6", f90_rewind, 6, {}, 177},
                      Refusal{"rewind 0", f90_rewind, 0, {}, 177},
                      Refusal{"backspace 5", f90_backspace, 5, {}, 149},
                      Refusal{"rewind direct", f90_rewind, kUnit, kDirectFile, 150},
                      Refusal{"backspace direct", f90_backspace, kUnit, kDirectFile, 150},
                      Refusal{"endfile direct", f90_endfile, kUnit, kDirectFile, 150},
                      Refusal{"endfile read only", f90_endfile, kUnit, kReadOnly, 153}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(PositioningFatal, RecursionAndUnhandledConditions) {
  auto r = run_in_child([] {
    f90_io_init();
    lock_io();
    f90_rewind(6, 1);
  });
  EXPECT_EQ(r.err, "Error: Recursive i/o reference\nProgram terminated by fatal error\n\n");
  r = run_in_child([] {
    f90_io_init();
    f90_backspace(6, 0);
  });
  EXPECT_EQ(r.err,
            "Error: File connected to unit 6 is not capable of BACKSPACE\n\n"
            "Program terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

// Standard output redirected to a file is never cut, even at offset 0.
TEST(PositioningPreconnected, StandardStreamsAreNotCut) {
  auto r = run_in_child([] {
    f90_io_init();
    std::fputs("hello\n", stdout);
    std::fflush(stdout);
    fseeko(stdout, 0, SEEK_SET);
    std::fprintf(stderr, "%d", f90_truncate(6));
  });
  EXPECT_EQ(r.out, "hello\n");
  EXPECT_EQ(r.err, "0");
}

// ENDFILE on unit 6 keeps it from further use by formatted WRITEs (210).
TEST(PositioningPreconnected, EndfileOnStandardOutput) {
  f90_io_init();
  EXPECT_EQ(f90_endfile(6, 1), 0);
  EXPECT_EQ(unit_table[6].rec.last_op, vexil::kEndfile);
  EXPECT_EQ(f90_endfile(6, 1), 173);
  EXPECT_EQ(f90_write(6, "(A)", 3, nullptr, 0, 1), 210);
  EXPECT_EQ(f90_backspace(6, 1), 149);  // not capable of it: the mark stays
  unit_table[6].rec.last_op = vexil::kAsis;
  vexil::set_handling(false, false, false);
}

// The exported ftruncate behaves as the C library's for every kind of call.
TEST(Ftruncate, SameResultsAsTheCLibrary) {
  using Fn = int (*)(int, long);
  void* libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
  ASSERT_NE(libc, nullptr);
  auto theirs = reinterpret_cast<Fn>(dlsym(libc, "ftruncate"));
  ASSERT_NE(theirs, nullptr);
  TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  struct Call {
    const char* what;
    int flags;
    long length;
  };
  for (const Call& c : {Call{"extend", O_RDWR, 5000}, Call{"cut", O_RDWR, 3}, Call{"to zero", O_RDWR, 0},
                        Call{"negative", O_RDWR, -1}, Call{"read only", O_RDONLY, 2},
                        Call{"bad descriptor", -1, 2}, Call{"pipe", -2, 2}}) {
    int results[2], errors[2];
    std::string contents[2];
    for (int k = 0; k < 2; ++k) {
      const std::string path = dir.file(k == 0 ? "theirs" : "ours");
      write_file(path, "0123456789");
      int fd = c.flags == -1 ? 999 : c.flags == -2 ? fds[0] : open(path.c_str(), c.flags);
      errno = 0;
      results[k] = k == 0 ? theirs(fd, c.length) : vexil_ftruncate(fd, static_cast<int32_t>(c.length));
      errors[k] = errno;
      if (c.flags >= 0) close(fd);
      contents[k] = read_file(path);
    }
    EXPECT_EQ(results[1], results[0]) << c.what;
    EXPECT_EQ(errors[1], errors[0]) << c.what;
    EXPECT_EQ(contents[1], contents[0]) << c.what;
  }
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
