// BACKSPACE, ENDFILE and REWIND through their statement entries, on files
// the tests write themselves, on windows and on device routines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <string>

#include "ombra/blocks.h"
#include "ombra/io.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "tests/support/child.h"
#include "tests/support/specifier_list.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::read_line;
using testing_support::unit;
using testing_support::write_file;
using testing_support::write_line;

// Drives BACKSPACE, ENDFILE and REWIND on connected units and checks the status, the record number
// or file position, and what a later read or the closed file shows. Tests write a file into dir,
// open it on a unit, move about with statement() and close it again. Where a state is awkward to
// reach by reading, they set the unit's fields in IOF77_h_ directly. Windows, printers and a
// device routine stand in for files in the later tests, and a child process is used where the
// program is expected to end.
class Positioning : public ::testing::Test {
 protected:
  void SetUp() override { INITIO_h(); }
  void TearDown() override { CLOSE_UNITS_h(); }
  int32_t open(int32_t u, const std::string& name, const char* form = "FORMATTED", const char* status = "UNKNOWN") {
    return unit(u).text(7, dir.file(name)).text(9, form).text(20, status).iostat().run(OPEN_hh);
  }
  testing_support::TempDir dir;
};

// Runs an entry that needs only a unit and IOSTAT=, which covers CLOSE as well as the three
// positioning statements.
int32_t statement(int32_t (*entry)(const int16_t*, ...), int32_t u) { return unit(u).iostat().run(entry); }

TEST_F(Positioning, BackspaceStepsOverFormattedRecords) {
  struct Case {
    std::string contents;
    int reads;
    std::string expected;  // the record read after BACKSPACE
  };
  const Case cases[] = {
      {"A\r\nB\r\nC", 3, "C"},    // the last line has no line end
      {"A\r\nB\r\nC\r\n", 3, "C"},
      {"A\r\nB\r\nC\r\n", 1, "A"},
      {"A\nB\nC\n", 2, "B"},      // bare line feeds end records too
      {std::string(5000, 'x') + "\r\n" + std::string(6000, 'y') + "\r\n", 2, std::string(20, 'y')},
  };
  // In the first row three reads take A, B and C; BACKSPACE brings the record number back to 2,
  // and the next read gives C again although no line end follows it.
  for (const Case& c : cases) {
    write_file(dir.file("f.txt"), c.contents);
    ASSERT_EQ(open(30, "f.txt"), 0);
    int32_t status = -1;
    for (int i = 0; i < c.reads; ++i) read_line(30, &status);
    EXPECT_EQ(statement(BACK_hh, 30), 0);
    EXPECT_EQ(IOF77_h_.record_number[30], c.reads - 1);
    EXPECT_EQ(read_line(30, &status), c.expected) << c.contents.substr(0, 12);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(statement(CLOS_hh, 30), 0);
  }
}

TEST_F(Positioning, BackspaceAtTheStartOrAfterTheEnd) {
  write_file(dir.file("f.txt"), "A\r\nB\r\n");
  ASSERT_EQ(open(31, "f.txt"), 0);
  EXPECT_EQ(statement(BACK_hh, 31), 0);  // nothing read yet
  int32_t status = -1;
  read_line(31, &status);
  read_line(31, &status);
  // The file has two records, so this third read meets the end. That is why it takes two
  // BACKSPACEs to get B back: the first leaves the end-of-file state, the second steps over the
  // record.
  read_line(31, &status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(statement(BACK_hh, 31), 0);  // only the end-of-file state goes
  EXPECT_EQ(IOF77_h_.unit_table[31] & OMBRA_UNIT_AT_EOF, 0u);
  EXPECT_EQ(statement(BACK_hh, 31), 0);
  EXPECT_EQ(read_line(31, &status), "B");
}

TEST_F(Positioning, BackspaceOverUnformattedRecordsChecksBothMarkers) {
  struct Case {
    std::string contents;
    int32_t expected;
    int32_t position;
  };
  // The long form: a byte 255, a four-byte length with its low byte first, the data, the length
  // again and another 255, here 14 bytes. The lengths contain zero bytes, so those strings need an
  // explicit size.
  std::string longer = std::string("\xFF") + std::string("\x04\x00\x00\x00", 4) + "abcd" +
                       std::string("\x04\x00\x00\x00", 4) + "\xFF";
  // A short record is its length in one byte, the data and the length again. In the first row the
  // file ends at 9 and the last byte says 2, so the record starts at 9 - (2 + 2) = 5. In the
  // second the end is 19 and the long record takes 14, which gives 5 as well.
  const Case cases[] = {
      {std::string("\x03xyz\x03", 5) + std::string("\x02pq\x02", 4), 0, 5},
      {std::string("\x03xyz\x03", 5) + longer, 0, 5},
      {std::string("\x03xyz\x04", 5), 110, 5},                    // the leading marker disagrees
      {std::string("\x09xyz\x09", 5), 110, 5},                    // a record starting before the file
      {std::string("\x03xy\xF5", 4), 110, 4},                     // no short record ends in 245
      {std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10), 110, 10},  // a negative length
  };
  for (const Case& c : cases) {
    write_file(dir.file("u.dat"), c.contents);
    ASSERT_EQ(open(32, "u.dat", "UNFORMATTED", "OLD"), 0);
    const int16_t handle = static_cast<int16_t>(IOF77_h_.unit_table[32] & OMBRA_UNIT_HANDLE);
    int32_t end = 0;
    int16_t error = 0;
    // Puts the handle at the end of the file and fetches that position. The two assignments below
    // then make the unit look as if a READ had brought it there with two records passed, so that
    // BACKSPACE has something to step over.
    FPOS_EOF_h(&handle, &end, &error);
    IOF77_h_.unit_table[32] |= OMBRA_UNIT_READING;
    IOF77_h_.record_number[32] = 2;
    EXPECT_EQ(statement(BACK_hh, 32), c.expected);
    int32_t at = -1;
    RFPOS_h(&handle, &at, &error);
    // A refused BACKSPACE must leave the file where it stood, so for those rows the end counts and
    // the position column is not used.
    EXPECT_EQ(at, c.expected ? end : c.position);
    EXPECT_EQ(statement(CLOS_hh, 32), 0);
  }
}

TEST_F(Positioning, EndfileRefusesBeforeItCuts) {
  write_file(dir.file("a.txt"), "keep\r\n");
  // Right after an APPEND open the file keeps every record.
  ASSERT_EQ(open(33, "a.txt", "FORMATTED", "APPEND"), 0);
  EXPECT_EQ(statement(ENDF_hh, 33), 0);
  // The unit already stands after its ENDFILE record, so a second one is an error.
  EXPECT_EQ(statement(ENDF_hh, 33), 104);
  EXPECT_EQ(statement(CLOS_hh, 33), 0);
  EXPECT_EQ(read_file(dir.file("a.txt")), "keep\r\n");
  // After a READ: refused, nothing lost.
  ASSERT_EQ(open(33, "a.txt"), 0);
  int32_t status = -1;
  read_line(33, &status);
  EXPECT_EQ(statement(ENDF_hh, 33), 90);
  EXPECT_EQ(statement(BACK_hh, 33), 0);
  // BACKSPACE does not lift the refusal. The unit now stands at the start, where an ENDFILE that
  // went through would empty the file.
  EXPECT_EQ(statement(ENDF_hh, 33), 90);
  EXPECT_EQ(statement(CLOS_hh, 33), 0);
  EXPECT_EQ(read_file(dir.file("a.txt")), "keep\r\n");
  ASSERT_EQ(open(33, "a.txt", "FORMATTED", "READONLY"), 0);
  EXPECT_EQ(statement(ENDF_hh, 33), 139);
  EXPECT_EQ(statement(CLOS_hh, 33), 0);
  // After writes: the file ends where the unit stands.
  ASSERT_EQ(open(33, "b.txt"), 0);
  EXPECT_EQ(write_line(33, "one"), 0);
  EXPECT_EQ(write_line(33, "two"), 0);
  EXPECT_EQ(statement(BACK_hh, 33), 0);
  EXPECT_EQ(statement(ENDF_hh, 33), 0);
  EXPECT_EQ(statement(CLOS_hh, 33), 0);
  EXPECT_EQ(read_file(dir.file("b.txt")), "one\r\n");
}

TEST_F(Positioning, RewindThenWriteReplacesTheFile) {
  ASSERT_EQ(open(34, "r.txt"), 0);
  EXPECT_EQ(write_line(34, "one"), 0);
  EXPECT_EQ(write_line(34, "two"), 0);
  EXPECT_EQ(statement(RWIN_hh, 34), 0);
  int32_t status = -1;
  EXPECT_EQ(read_line(34, &status), "one");
  EXPECT_EQ(statement(RWIN_hh, 34), 0);
  // REWIND alone loses nothing, as the read above shows. It is the first write after it that ends
  // the file there, so "two" goes although only one record is written.
  EXPECT_EQ(write_line(34, "new"), 0);
  EXPECT_EQ(statement(CLOS_hh, 34), 0);
  EXPECT_EQ(read_file(dir.file("r.txt")), "new\r\n");
}

TEST_F(Positioning, CommonRefusals) {
  // The checks run from the general to the particular: 94 for a unit not connected, 96 for direct
  // access, and 90 for BACKSPACE on a transparent file.
  EXPECT_EQ(statement(BACK_hh, 35), 94);
  EXPECT_EQ(statement(ENDF_hh, 35), 94);
  EXPECT_EQ(statement(RWIN_hh, 35), 94);
  ASSERT_EQ(unit(35).text(7, dir.file("d.dat")).text(1, "DIRECT").integer(18, 8).iostat().run(OPEN_hh), 0);
  EXPECT_EQ(statement(BACK_hh, 35), 96);
  EXPECT_EQ(statement(ENDF_hh, 35), 96);
  EXPECT_EQ(statement(RWIN_hh, 35), 96);
  ASSERT_EQ(unit(36).text(7, dir.file("t.dat")).text(1, "TRANSPARENT").iostat().run(OPEN_hh), 0);
  EXPECT_EQ(statement(BACK_hh, 36), 90);
}

// A plain function pointer carries no state, so the routine logs its calls and takes its error
// through these variables. The test resets them first.
int16_t driver_operations[8];
int driver_calls;
int16_t driver_error;
void driver(char*, const int32_t*, int32_t*, const int16_t* operation, int16_t* error) {
  // The remainder keeps surplus calls inside the array; the test asserts the exact number
  // afterwards.
  driver_operations[driver_calls++ % 8] = *operation;
  *error = driver_error;
}

TEST_F(Positioning, DeviceRoutinesAreCalledWithTheStatementCode) {
  driver_calls = 0;
  driver_error = 0;
  ASSERT_EQ(unit(37).variable(37, reinterpret_cast<void*>(&driver), 0).iostat().run(OPEN_hh), 0);
  EXPECT_EQ(IOF77_h_.unit_table[37] & OMBRA_UNIT_DEVICE, 0u);
  // Gives BACKSPACE a record to step back over, so that the count can be seen to fall to 0.
  IOF77_h_.record_number[37] = 1;
  EXPECT_EQ(statement(BACK_hh, 37), 0);
  EXPECT_EQ(IOF77_h_.record_number[37], 0);
  EXPECT_EQ(statement(ENDF_hh, 37), 0);
  EXPECT_EQ(statement(RWIN_hh, 37), 0);
  int32_t exist = -7, opened = -7;
  EXPECT_EQ(unit(37).variable(6, &exist, 8).variable(16, &opened, 8).iostat().run(INQR_hh), 0);
  EXPECT_EQ(exist, 1);
  EXPECT_EQ(opened, 0);  // the routine answers for itself
  driver_error = 1;
  EXPECT_EQ(statement(RWIN_hh, 37), 155);
  // A CLOSE the routine refuses keeps the unit connected. The second CLOSE therefore calls the
  // routine again, which puts two 7s at the end of the log.
  EXPECT_EQ(statement(CLOS_hh, 37), 155);
  driver_error = 0;
  EXPECT_EQ(statement(CLOS_hh, 37), 0);
  EXPECT_EQ(IOF77_h_.unit_table[37], 0u);
  // In order: OPEN 6, BACKSPACE 5, ENDFILE 3, REWIND 4, INQUIRE 8, the failing REWIND 4, and CLOSE
  // 7 twice.
  const int16_t expected[] = {6, 5, 3, 4, 8, 4, 7, 7};
  ASSERT_EQ(driver_calls, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(driver_operations[i], expected[i]) << i;
}

TEST_F(Positioning, WindowsAndPrintersWriteToTheirFiles) {
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  // The window and printer files are made in the current directory, so the test moves into its own
  // and returns at the end.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const int16_t window_unit = 38;
  const int32_t window = 77, printer_unit = 39;
  OPEN_TO_WINDOW_h(&window_unit, &window);
  EXPECT_EQ(IOF77_h_.unit_table[38], 0xE0C20000u);
  EXPECT_EQ(write_line(38, "hello"), 0);
  EXPECT_EQ(write_line(38, "again  "), 0);
  // Read while the unit is still connected: records for a window reach the file at once, with a
  // bare line feed and without their trailing blanks.
  EXPECT_EQ(read_file(dir.file("window-77.txt")), "hello\nagain\n");
  EXPECT_EQ(statement(RWIN_hh, 38), 0);
  EXPECT_EQ(read_file(dir.file("window-77.txt")), "");
  OPEN_TO_PRINTER_h(&printer_unit);
  EXPECT_EQ(write_line(39, "page"), 0);
  EXPECT_EQ(write_line(39, "two"), 0);
  EXPECT_EQ(statement(CLOS_hh, 39), 0);
  EXPECT_EQ(read_file(dir.file("printer-39.txt")), "page\ntwo\n");
  // The next job on the unit starts a new file.
  OPEN_TO_PRINTER_h(&printer_unit);
  EXPECT_EQ(write_line(39, "next"), 0);
  EXPECT_EQ(statement(CLOS_hh, 39), 0);
  EXPECT_EQ(read_file(dir.file("printer-39.txt")), "next\n");
  ASSERT_EQ(::chdir(here), 0);
}

TEST(WindowUnits, OutsideTheTableAreRefused) {
  // The values just outside the table's range of 1 to 150, and a negative one.
  for (int16_t u : {int16_t{0}, int16_t{151}, int16_t{-3}}) {
    auto r = testing_support::run_in_child([u] {
      unsetenv("OMBRARUN77");
      unsetenv("OMBRAPRECON");
      OMBRAINIT__();
      // A completed internal WRITE first: the report still names no file.
      const uint16_t internal = 27 | (9 << 8), text_format = 31 | (9 << 8);
      const int16_t count = 4;
      char area[4];
      // Two pairs make a count of 4. The lengths of the two texts follow the pairs in the same
      // order: 4 for the area and 6 for the format.
      WSF1_hh(&count, &internal, area, &text_format, "('ab')", int32_t{sizeof area}, int32_t{6});
      WSF2_h();
      const int32_t window = 5;
      OPEN_TO_WINDOW_h(&u, &window);
    });
    EXPECT_EQ(r.out, " \n") << u;
    EXPECT_EQ(r.err, "Error: Invalid external unit identifier\n") << u;
    EXPECT_TRUE(r.exited(1)) << u;
  }
}

}  // namespace
