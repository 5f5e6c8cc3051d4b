// OPEN, CLOSE and INQUIRE driven as compiled code drives them: specifier
// lists built by hand, every file in a private temporary directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "tests/support/child.h"
#include "tests/support/specifier_list.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using testing_support::List;
using testing_support::unit;
using testing_support::write_line;
using testing_support::read_line;

// Runs hand-built OPEN, CLOSE and INQUIRE lists through the statement entries and compares the
// IOSTAT value with the number expected. The tests then look behind the status, at the unit's word
// in IOF77_h_.unit_table, where 0 means not connected, and at the bytes left on disk. A list
// without iostat() makes run() yield -99, which shows only that the entry returned. The unit table
// is shared by the whole process, so the fixture sets it up before a test and closes the units
// after it. Tests about how a program ends do their work in a child process.
class Open : public ::testing::Test {
 protected:
  void SetUp() override { INITIO_h(); }
  // Runs before the fixture's members are destroyed, so units a test leaves connected are closed
  // while dir still exists.
  void TearDown() override { CLOSE_UNITS_h(); }
  TempDir dir;
  std::string file(const std::string& n) const { return dir.file(n); }
  // The handle the next file would get.
  int16_t free_handle() const {
    // Opens a probe file, notes its handle and closes it again, so calling this changes no handle.
    // Two calls that agree show that nothing opened between them is still holding a handle. The -1
    // values make a call that fills in nothing visible.
    int16_t handle = -1, error = -1;
    const std::string probe = file("probe");
    OPENRW_h(probe.c_str(), &handle, &error, static_cast<int32_t>(probe.size()));
    CLOSEF_h(&handle, &error);
    return handle;
  }
};

TEST_F(Open, SequentialFileWrittenClosedAndReadBack) {
  const std::string name = file("seq.txt");
  // The status word is in lower case with a trailing blank, and must still be taken as NEW.
  EXPECT_EQ(unit(10).text(7, name).text(20, "new ").iostat().run(OPEN_hh), 0);
  EXPECT_EQ(write_line(10, "first"), 0);
  EXPECT_EQ(write_line(10, "second"), 0);
  EXPECT_EQ(unit(10).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(IOF77_h_.unit_table[10], 0u);
  // Formatted sequential records end in CR LF on disk, whatever the host's own line end is.
  EXPECT_EQ(read_file(name), "first\r\nsecond\r\n");
  EXPECT_EQ(unit(10).text(7, name).text(20, "OLD").iostat().run(OPEN_hh), 0);
  int32_t status = -1;
  EXPECT_EQ(read_line(10, &status), "first");
  EXPECT_EQ(status, 0);
}

// Rows one to five each repair the fault the row before reported, so the next check shows through:
// status 152, form 151, access 80, blank 153, file type 98. The later rows hold values that clash
// or only begin like a valid word, such as DIRECTLY.
TEST_F(Open, SpecifierErrorsInTheirOrder) {
  struct Case {
    const char* access;
    const char* blank;
    const char* form;
    const char* status;
    const char* filetype;
    int32_t expected;
  };
  const Case cases[] = {
      {"BAD", "BAD", "BAD", "OL", "BAD", 152}, {"BAD", "BAD", "BAD", "OLD", "BAD", 151},
      {"BAD", "BAD", "FORMATTED", "OLD", "BAD", 80}, {"DIRECT", "BAD", "FORMATTED", "OLD", "BAD", 153},
      {"DIRECT", "ZERO", "FORMATTED", "OLD", "BAD", 98}, {"SEQUENTIAL", "NULL", "UNFORMATTED", "OLD", "FSC", 153},
      {"DIRECTLY", "", "", "", "", 80}, {"", "", "PRINTER", "READONLY", "", 81},
      {"", "", "", "SCRATCH ", "", 81},
  };
  for (const Case& c : cases) {
    // The file name is given in each row, the SCRATCH one included, where it clashes with the
    // status.
    List l = unit(11).text(7, file("x"));
    // Status is fourth of these five in the list and yet is reported first, so the order tested is
    // that of the checks and not of the specifiers. An empty string leaves its specifier out of
    // the list.
    for (auto [n, v] : {std::pair{1, c.access}, {2, c.blank}, {9, c.form}, {20, c.status}, {23, c.filetype}})
      if (*v) l.text(n, v);
    EXPECT_EQ(l.iostat().run(OPEN_hh), c.expected) << c.access << c.blank << c.form << c.status << c.filetype;
    EXPECT_EQ(IOF77_h_.unit_table[11], 0u);
  }
}

TEST_F(Open, StatusRules) {
  const std::string there = file("there"), missing = file("missing");
  write_file(there, "x\r\n");
  EXPECT_EQ(unit(12).text(7, there).text(20, "NEW").iostat().run(OPEN_hh), 107);
  // A refused NEW must not have emptied the file that was in its way.
  EXPECT_EQ(read_file(there), "x\r\n");
  EXPECT_EQ(unit(12).text(7, missing).text(20, "OLD").iostat().run(OPEN_hh), 128);
  EXPECT_EQ(unit(12).text(7, missing).text(20, "readonly").iostat().run(OPEN_hh), 128);
  EXPECT_EQ(unit(12).text(20, "OLD").iostat().run(OPEN_hh), 103);
  EXPECT_EQ(unit(12).text(20, "APPEND").iostat().run(OPEN_hh), 103);
  EXPECT_EQ(unit(12).text(7, file("no/such")).iostat().run(OPEN_hh), 144);
  EXPECT_EQ(unit(12).text(7, "   ").iostat().run(OPEN_hh), 144);
  EXPECT_EQ(unit(12).text(7, there + "/x").iostat().run(OPEN_hh), 146);  // through a plain file
  // One character more than the 256 a path may have; INQUIRE refuses the same length with the same
  // number.
  EXPECT_EQ(unit(12).text(7, std::string(257, 'a')).iostat().run(OPEN_hh), 144);
  // Direct access without a record length gives 106, while a length outside the range gives 69.
  // The upper limit is 32768: 32769 is refused here, and InquireOverflowOfShortCounters opens a
  // file with 32768.
  EXPECT_EQ(unit(12).text(7, there).text(1, "DIRECT").iostat().run(OPEN_hh), 106);
  EXPECT_EQ(unit(12).text(7, there).text(1, "DIRECT").integer(18, 0).iostat().run(OPEN_hh), 69);
  EXPECT_EQ(unit(12).text(7, there).text(1, "DIRECT").integer(18, 32769).iostat().run(OPEN_hh), 69);
  EXPECT_EQ(unit(12).text(7, there).text(20, "APPEND").text(1, "DIRECT").integer(18, 1).iostat().run(OPEN_hh), 81);
  EXPECT_EQ(IOF77_h_.unit_table[12], 0u);
}

TEST_F(Open, ScratchFilesArePrivateAndGoAtClose) {
  // With neither a name nor a status, OPEN makes a scratch file.
  EXPECT_EQ(unit(13).iostat().run(OPEN_hh), 0);
  const uint32_t entry = IOF77_h_.unit_table[13];
  EXPECT_NE(entry & OMBRA_UNIT_SCRATCH, 0u);
  // The unit's word holds flags and handle together, so the handle has to be masked out before it
  // is passed on.
  const int16_t handle = static_cast<int16_t>(entry & OMBRA_UNIT_HANDLE);
  char path[257] = {};
  int16_t error = -1;
  GET_PATH_h(&handle, path, &error, 256);
  // The path comes back padded with blanks to 256 characters. If it were all blanks, npos + 1
  // would wrap to 0 and leave an empty name, which the stat below rejects.
  std::string name(path, 256);
  name.resize(name.find_last_not_of(' ') + 1);
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // KEEP contradicts a scratch file. The refusal must leave the unit connected, or the plain CLOSE
  // after it would have no file to delete.
  EXPECT_EQ(unit(13).text(20, "KEEP").iostat().run(CLOS_hh), 92);
  EXPECT_EQ(unit(13).iostat().run(CLOS_hh), 0);
  EXPECT_NE(::stat(name.c_str(), &st), 0);
}

TEST_F(Open, ReopenWithoutFileKeepsTheConnectedFile) {
  const std::string name = file("kept.txt");
  EXPECT_EQ(unit(14).text(7, name).run(OPEN_hh), -99);
  EXPECT_EQ(write_line(14, "1.5"), 0);
  // No file name on a connected unit means the same file, not a new scratch file. Only the BLANK=
  // property changes and the position stays, so 2.5 lands after 1.5 in the file.
  EXPECT_EQ(unit(14).text(2, "ZERO").iostat().run(OPEN_hh), 0);
  EXPECT_EQ(IOF77_h_.unit_table[14] & OMBRA_UNIT_BLANK_NULL, 0u);
  EXPECT_EQ(IOF77_h_.unit_table[14] & OMBRA_UNIT_SCRATCH, 0u);
  EXPECT_EQ(write_line(14, "2.5"), 0);
  // Form and access cannot be changed on an open connection. Both attempts give 84, and the CLOSE
  // below still finds the file whole.
  EXPECT_EQ(unit(14).text(9, "UNFORMATTED").iostat().run(OPEN_hh), 84);
  EXPECT_EQ(unit(14).text(1, "DIRECT").integer(18, 4).iostat().run(OPEN_hh), 84);
  EXPECT_EQ(unit(14).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(read_file(name), "1.5\r\n2.5\r\n");
}

// OPEN derives the record count from the file's size and refuses a size that is not a whole number
// of records. With RECL 4 a formatted record takes 4 + 2 bytes for CR LF, so 18 bytes make 3
// records, while 19 and 14 bytes give 108. An unformatted record has no line end: 12 bytes make 3
// records and 13 are refused.
TEST_F(Open, DirectFilesAreSizedAtOpen) {
  struct Case {
    const char* form;
    std::string contents;
    int32_t expected, records;
  };
  const Case cases[] = {
      {"FORMATTED", "abcd\r\nefgh\r\nijkl\r\n", 0, 3},
      {"FORMATTED", "abcd\r\nefgh\r\nijkl\r\nm", 108, 0},
      {"FORMATTED", "abcdef\r\nijkl\r\n", 108, 0},
      {"UNFORMATTED", "abcdefghijkl", 0, 3},
      {"UNFORMATTED", "abcdefghijklm", 108, 0},
      {"UNFORMATTED", "", 0, 0},
  };
  // Taken before the loop, to be compared once the accepted and refused files have all been dealt
  // with.
  const int16_t first_free = free_handle();
  for (const Case& c : cases) {
    const std::string name = file("direct.dat");
    write_file(name, c.contents);
    EXPECT_EQ(unit(15).text(7, name).text(1, "DIRECT").text(9, c.form).integer(18, 4).iostat().run(OPEN_hh),
              c.expected)
        << c.contents;
    if (c.expected == 0) {
      EXPECT_EQ(IOF77_h_.record_count[15], c.records);
      EXPECT_EQ(IOF77_h_.recl[15], 4);
      EXPECT_EQ(unit(15).iostat().run(CLOS_hh), 0);
    }
    EXPECT_EQ(IOF77_h_.unit_table[15], 0u);
    // Holds for refused files too: OPEN neither pads nor cuts a file that does not fit.
    EXPECT_EQ(read_file(name), c.contents);
  }
  // The handle of a refused file is closed again, and so is a named
  // device's file at CLOSE.
  EXPECT_EQ(free_handle(), first_free);
  write_file(file("tape"), "");
  ASSERT_EQ(unit(15).text(7, file("tape")).text(23, "MT0").text(9, "UNFORMATTED").text(20, "OLD").iostat().run(OPEN_hh),
            0);
  EXPECT_EQ(IOF77_h_.unit_table[15] & OMBRA_UNIT_DEVICE, 5u << 16);
  EXPECT_EQ(unit(15).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(free_handle(), first_free);
}

TEST_F(Open, CloseDeletesAndRenames) {
  const std::string a = file("a"), b = file("b"), c = file("c");
  // An existing target for the rename, which CLOSE must refuse to overwrite.
  write_file(b, "other");
  EXPECT_EQ(unit(16).text(7, a).run(OPEN_hh), -99);
  EXPECT_EQ(write_line(16, "data"), 0);
  EXPECT_EQ(unit(16).text(25, b).iostat().run(CLOS_hh), 125);
  EXPECT_EQ(read_file(a), "data\r\n");
  EXPECT_EQ(read_file(b), "other");
  EXPECT_EQ(unit(16).text(7, a).run(OPEN_hh), -99);
  EXPECT_EQ(unit(16).text(25, c).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(read_file(c), "data\r\n");
  // Opened read-only, the file may not be deleted at CLOSE, hence 173. It is opened again below
  // without READONLY before the deletion is tried once more.
  EXPECT_EQ(unit(16).text(7, c).text(20, "READONLY").run(OPEN_hh), -99);
  EXPECT_EQ(unit(16).text(20, "DELETE").iostat().run(CLOS_hh), 173);
  EXPECT_EQ(unit(16).text(20, "KEPT").iostat().run(CLOS_hh), 152);
  EXPECT_EQ(unit(16).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(unit(16).text(7, c).run(OPEN_hh), -99);
  EXPECT_EQ(unit(16).text(20, "delete").iostat().run(CLOS_hh), 0);
  struct stat st;
  EXPECT_NE(::stat(c.c_str(), &st), 0);
  // Unit 17 was not opened in this test; closing such a unit is no error.
  EXPECT_EQ(unit(17).iostat().run(CLOS_hh), 0);
}

TEST_F(Open, ConsoleUnits) {
  EXPECT_EQ(unit(20).text(23, "TTY").iostat().run(OPEN_hh), 0);
  // The same word that unit 6 gets when it is preconnected, so a unit opened on TTY is a console
  // output unit.
  EXPECT_EQ(IOF77_h_.unit_table[20], 0xE0810001u);
  EXPECT_EQ(unit(20).text(23, "TTY").text(20, "OLD").iostat().run(OPEN_hh), 80);
  EXPECT_EQ(unit(20).text(23, "TTYCO").text(1, "DIRECT").iostat().run(OPEN_hh), 80);
  // A preconnected console input unit opened again stays input.
  EXPECT_EQ(unit(5).text(2, "ZERO").iostat().run(OPEN_hh), 0);
  // Differs from the preconnected word 0xE0410000 in the single bit 0x40000000, which BLANK= ZERO
  // takes away. The rest, which makes it an input unit, must survive.
  EXPECT_EQ(IOF77_h_.unit_table[5], 0xA0410000u);
}

}  // namespace

namespace {

struct Inquired {
  // The tests expect no answer of -7, so a variable INQUIRE never wrote is recognised.
  int32_t number = -7;
  int32_t exist = -7, opened = -7, named = -7;
  std::string access;
};

// The list is taken by value, so the specifiers added here do not reach the caller's copy. The
// text area for ACCESS= is added last, so answers() - 1 finds it whether or not a file name stands
// before it. The variables carry their kind: 8 for the logical answers, 2 for a four-byte integer.
int32_t inquire(List l, Inquired& q) {
  l.text(1, std::string(11, '?')).variable(6, &q.exist, 8).variable(16, &q.opened, 8).variable(13, &q.named, 8)
      .variable(15, &q.number, 2).iostat();
  const int32_t status = l.run(INQR_hh);
  q.access = l.answer(l.answers() - 1);
  return status;
}

TEST_F(Open, InquireByUnitAndByFile) {
  Inquired q;
  // Unit 200 lies beyond the table's last unit, 150. INQUIRE reports that as not existing instead
  // of as an error; unit 4 is in range and exists without being connected.
  EXPECT_EQ(inquire(unit(200), q), 0);
  EXPECT_EQ(q.exist, 0);
  EXPECT_EQ(inquire(unit(4), q), 0);
  EXPECT_EQ(q.exist, 1);
  EXPECT_EQ(q.opened, 0);
  const std::string name = file("inq.dat");
  ASSERT_EQ(unit(40).text(7, name).text(1, "DIRECT").integer(18, 10).iostat().run(OPEN_hh), 0);
  // By file: the unit holding it answers.
  EXPECT_EQ(inquire(List().text(7, name), q), 0);
  EXPECT_EQ(q.exist, 1);
  EXPECT_EQ(q.opened, 1);
  EXPECT_EQ(q.number, 40);
  EXPECT_EQ(q.access, "DIRECT     ");
  int32_t recl = 0, nextrec = 0;
  List l = unit(40).variable(18, &recl, 2).variable(14, &nextrec, 2).text(12, std::string(300, '?'));
  EXPECT_EQ(l.iostat().run(INQR_hh), 0);
  EXPECT_EQ(recl, 10);
  EXPECT_EQ(nextrec, 1);
  const std::string answered = l.answer(0);
  // Only the part from the last slash on is compared, so the directory may be spelt differently
  // from the name given to OPEN.
  EXPECT_EQ(answered.substr(0, answered.find_last_not_of(' ') + 1).substr(answered.rfind('/')), "/inq.dat");
  // A file no unit holds: NUMBER= -1; a missing one does not exist.
  const std::string other = file("other");
  write_file(other, "");
  EXPECT_EQ(inquire(List().text(7, other), q), 0);
  EXPECT_EQ(q.exist, 1);
  EXPECT_EQ(q.opened, 0);
  EXPECT_EQ(q.number, -1);
  EXPECT_EQ(q.access, "UNDEFINED  ");
  EXPECT_EQ(inquire(List().text(7, file("none")), q), 0);
  EXPECT_EQ(q.exist, 0);
  EXPECT_EQ(inquire(List().text(7, std::string(257, 'n')), q), 144);
}

// Both files would betray an attempt to open them: a FIFO opened only for reading or writing waits
// for its other end, and mode 0 refuses an ordinary user. The answer therefore has to come from
// the file system's entry alone.
TEST_F(Open, InquireExistenceOpensNothing) {
  const std::string fifo = file("fifo"), locked = file("locked");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  write_file(locked, "x");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  for (const std::string& n : {fifo, locked}) {
    int32_t exist = -7;
    EXPECT_EQ(List().text(7, n).variable(6, &exist, 8).run(INQR_hh), -99);
    EXPECT_EQ(exist, 1) << n;
  }
}

TEST_F(Open, InquireOverflowOfShortCounters) {
  const std::string name = file("long.dat");
  ASSERT_EQ(unit(41).text(7, name).text(1, "DIRECT").integer(18, 32768).iostat().run(OPEN_hh), 0);
  int16_t recl = 0;
  List l = unit(41);
  // The record length 32768 is one more than a two-byte integer holds, so the statement fails
  // instead of storing a wrapped value. The four-byte variable below takes it.
  EXPECT_EQ(l.variable(18, &recl, 1).iostat().run(INQR_hh), 149);
  int32_t wide = 0;
  EXPECT_EQ(unit(41).variable(18, &wide, 2).iostat().run(INQR_hh), 0);
  EXPECT_EQ(wide, 32768);
}

}  // namespace

namespace {

TEST_F(Open, AppendWritesAfterTheRecordsThere) {
  const std::string name = file("log.txt");
  write_file(name, "old\r\n");
  ASSERT_EQ(unit(42).text(7, name).text(20, "APPEND").iostat().run(OPEN_hh), 0);
  EXPECT_EQ(write_line(42, "new"), 0);
  EXPECT_EQ(unit(42).iostat().run(CLOS_hh), 0);
  EXPECT_EQ(read_file(name), "old\r\nnew\r\n");
}

TEST_F(Open, AnsiCheckingRefusesExtensions) {
  const std::string name = file("ansi.txt");
  // Specifier 26 has no value, so its presence in the list is enough to turn the checking on.
  // MODIFY is then refused, as is a record length on a sequential file.
  EXPECT_EQ(unit(43).text(7, name).text(20, "MODIFY").variable(26, nullptr, 0).iostat().run(OPEN_hh), 126);
  EXPECT_EQ(unit(43).text(7, name).integer(18, 80).variable(26, nullptr, 0).iostat().run(OPEN_hh), 82);
  EXPECT_EQ(IOF77_h_.unit_table[43], 0u);
}

TEST_F(Open, InquireAnswersForConsolesAndDirectFiles) {
  struct Case {
    int32_t unit;
    const char *sequential, *direct, *formatted, *unformatted, *form;
  };
  ASSERT_EQ(unit(44).text(7, file("d.dat")).text(1, "DIRECT").integer(18, 8).iostat().run(OPEN_hh), 0);
  ASSERT_EQ(unit(45).text(7, file("t.dat")).text(1, "TRANSPARENT").iostat().run(OPEN_hh), 0);
  const Case cases[] = {
      {6, "YES", "NO", "YES", "NO", "FORMATTED"},
      {44, "NO", "YES", "YES", "YES", "UNFORMATTED"},
      {45, "YES", "UNKNOWN", "YES", "YES", "UNFORMATTED"},
  };
  for (const Case& c : cases) {
    int32_t named = -7;
    // The text specifiers must stand in the order of expected[] below, since answer(i) counts them
    // as they were added. NAME= comes sixth and is answer 5.
    List l = unit(c.unit).text(19, std::string(11, '?')).text(3, std::string(11, '?')).text(10, std::string(11, '?'))
                 .text(21, std::string(11, '?')).text(9, std::string(11, '?')).text(12, std::string(8, '?'))
                 .variable(13, &named, 8);
    EXPECT_EQ(l.iostat().run(INQR_hh), 0);
    const char* expected[] = {c.sequential, c.direct, c.formatted, c.unformatted, c.form};
    for (size_t i = 0; i < 5; ++i) {
      std::string want(expected[i]);
      want.resize(11, ' ');
      EXPECT_EQ(l.answer(i), want) << c.unit << " " << i;
    }
    EXPECT_EQ(named, 1);
    if (c.unit == 6) {
      EXPECT_EQ(l.answer(5), std::string(8, ' '));  // a console is named, with a blank NAME=
    }
  }
}

TEST_F(Open, WindowsReplaceAFileConnection) {
  const std::string name = file("w.txt");
  ASSERT_EQ(unit(21).text(7, name).iostat().run(OPEN_hh), 0);
  const int16_t u = 21;
  const int32_t window = 9;
  OPEN_TO_WINDOW_h(&u, &window);
  // The low bits no longer hold a file handle; the window's number is kept in driver[] instead.
  EXPECT_EQ(IOF77_h_.unit_table[21], 0xE0C20000u);
  EXPECT_EQ(IOF77_h_.driver[21], 9u);
  Inquired q;
  EXPECT_EQ(inquire(List().text(7, name), q), 0);
  EXPECT_EQ(q.opened, 0);  // the file was let go
}

}  // namespace

namespace {

// Records written to unit 10 on FILE, then the end ENDING; what the child
// printed (the IOSTAT of a CLOSE) and reported.
testing_support::ChildResult records_then(const std::string& name, int32_t records, size_t file_limit,
                                          void (*ending)()) {
  return testing_support::run_in_child([&] {
    // By default a write beyond the size limit kills the process with SIGXFSZ. With the signal
    // ignored the write fails with EFBIG, which the library can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // A limit of 0 means that none is set.
    if (file_limit) {
      rlimit limit{file_limit, file_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    INITIO_h();
    // Statuses 3 and 4 mark a failed preparation, apart from the 0 and 1 the endings are expected
    // to give.
    if (unit(10).text(7, name).iostat().run(OPEN_hh) != 0) _exit(3);
    for (int32_t i = 0; i < records; ++i)
      if (write_line(10, "record " + std::to_string(i)) != 0) _exit(4);
    ending();
  });
}

}  // namespace

// Records wait in the handle's buffer: the end of the program writes them,
// however it comes; a file that cannot take them is reported, by CLOSE as
// the statement asks, at the end as a fatal error.
TEST_F(Open, RecordsReachTheFileAtEveryEnd) {
  const std::string name = file("records.txt");
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += "record " + std::to_string(i) + "\r\n";
  // Four ways out: STOP, a plain exit, closing the units and returning, and a fatal error. The
  // last must end with status 1 and still write the waiting records.
  const std::pair<void (*)(), int> endings[] = {
      {+[] { STOP_h("", 0); }, 0},
      {+[] { std::exit(0); }, 0},
      {+[] { CLOSE_UNITS_h(); }, 0},
      {+[] {
         const int16_t n = 2;
         FAIL_h(&n);
       }, 1},
  };
  for (auto [ending, code] : endings) {
    const auto r = records_then(name, 3000, 0, ending);
    EXPECT_EQ(read_file(name), expected);
    EXPECT_TRUE(r.exited(code)) << r.exit_code << " " << r.err;
  }
}

TEST_F(Open, RecordsTheFileRefusesAreReported) {
  const std::string name = file("limited.txt");
  // The 200 records need 100 + 990 + 1200 = 2290 bytes, well over the limit of 1000. The writes
  // themselves succeed, as the child would otherwise leave with status 4, so the failure first
  // appears at CLOSE.
  auto r = records_then(name, 200, 1000, [] {
    std::printf("%d\n", unit(10).iostat().run(CLOS_hh));
    std::fflush(stdout);
  });
  EXPECT_EQ(r.out, std::to_string(210 + EFBIG) + "\n");
  // CLOSE handed the error to IOSTAT=, so the end of the program must not report it again.
  EXPECT_EQ(r.err, "");
  // Cut back to whole records.
  EXPECT_EQ(read_file(name), "");

  // STOP has no IOSTAT= to answer through, so the same failure is printed and turns the exit
  // status from 0 into 1.
  r = records_then(name, 200, 1000, [] { STOP_h("", 0); });
  EXPECT_EQ(r.err, "Windows NT error detected in CLOSE@:  File too large\n");
  EXPECT_TRUE(r.exited(1));
  EXPECT_EQ(read_file(name), "");
}
