// No state survives from one statement into the next: each row runs a first
// statement that ends unusually (non-advancing, by a returned condition), then
// a second statement, and compares what the second one did with what it does
// after a plain first statement on the same files.  Everything goes through
// the exported entry points, in one process, as a program runs them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/direct.h"
#include "vexil/frame.h"
#include "vexil/internal_io.h"
#include "vexil/list_io.h"
#include "vexil/list_output.h"
#include "vexil/namelist.h"
#include "vexil/read_items.h"
#include "vexil/sequential.h"
#include "vexil/unformatted.h"
#include "vexil/write_items.h"

using testing_support::close_unit;
using testing_support::Open;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Drives pairs of runtime I/O statements and compares the text that the second one leaves behind.
// A row supplies callables: files prepares the directory and opens units, first or plain_first
// runs one statement, and second runs the next one and returns its code, _iostat() and result as a
// string. The fixture runs these in that order, once for each variant, in one process. Since unit
// numbers repeat between the two runs, second must also close the units that files opened.
struct Sequence {
  const char* name;
  std::function<void(const TempDir&)> files;  // the files both runs start from
  std::function<void()> first;                // ends unusually
  std::function<void()> plain_first;          // the same statement, ending plainly
  std::function<std::string(const TempDir&)> second;  // what the next statement did
  std::string expected;
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// The statement executes before the return, so path may be a temporary: its c_str() only has to
// last for this call.
int32_t open_unit(int32_t unit, const std::string& path, const char* form = nullptr,
                  const char* access = nullptr, const int32_t* recl = nullptr) {
  Open o;
  o.unit = unit;
  o.file = path.c_str();
  o.form = form;
  o.access = access;
  o.recl = recl;
  return o();
}

// A named object because RECL is passed by address. Four bytes is exactly what the (A4) transfers
// on unit 11 move.
const int32_t kRecl = 4;

// READ (10, '(A1)', ADVANCE=ADVANCE, IOSTAT=...) C
void read_one_character(const char* advance) {
  char c = 0;
  // With "NO" the unit stays inside the record, after its first character; with a null advance the
  // read moves on to the next record.
  ASSERT_EQ(f90_read(10, "(A1)", 4, advance, testing_support::length_of(advance), nullptr, -1), 0);
  ASSERT_EQ(read_ch(&c, 1), 0);
  ASSERT_EQ(f90_endread(), 0);
}

// READ (11, '(A4)', REC=RECORD, IOSTAT=...) S: REC=0 is refused.
void read_direct(int32_t record) {
  char s[4];
  int32_t code = f90_dread(11, "(A4)", 4, record, nullptr, -1);
  if (code == 0) code = read_ch(s, 4);
  // The end routine is called only when no earlier call returned a condition, since a returned
  // condition has already ended the statement.
  if (code == 0) {
    ASSERT_EQ(f90_enddread(), 0);
  }
  // Checks both directions: record 0 must be refused and record 1 must be read, so neither variant
  // can silently turn into the other.
  ASSERT_EQ(code != 0, record < 1);
}

// READ (12, IOSTAT=...) BUFFER(1:COUNT) from a record of four bytes.
void read_unformatted(int32_t count) {
  // Eight bytes, so the request for 8 fits in memory and fails only because the record holds 4.
  char buffer[8];
  int32_t code = f90_readu(12, -1);
  if (code == 0) code = readu(buffer, count);
  if (code == 0) {
    ASSERT_EQ(f90_endreadu(), 0);
  }
  ASSERT_EQ(code != 0, count > 4);
}

// READ (CHARS, '(I2)', SIZE=N, IOSTAT=...) I
void read_internal_integer(const char* chars) {
  // size is a local whose address goes to the runtime. If a failed read left that address behind,
  // a later statement could store through a dead pointer.
  int32_t i = 0, size = 0;
  int32_t code = f90_ireads(chars, 2, "(I2)", 4, &size, -1);
  if (code == 0) code = read_i(&i);
  if (code == 0) {
    ASSERT_EQ(f90_endiread(), 0);
  }
}

// Naming the file after its unit lets the files and second callables of a row reach the same file
// without sharing a variable.
std::string unit_file(const TempDir& dir, int32_t unit) { return dir.file("u" + std::to_string(unit)); }

const Sequence kSequences[] = {
    {"ListWriteAfterNonAdvancingRead",
     [](const TempDir& d) {
       // The second record is there to be replaced: the WRITE must start after "abc" and leave no
       // "def", whether the READ stopped inside the first record or after it.
       write_file(unit_file(d, 10), "abc\ndef\n");
       ASSERT_EQ(open_unit(10, unit_file(d, 10)), 0);
     },
     [] { read_one_character("NO"); }, [] { read_one_character(nullptr); },
     [](const TempDir& d) {
       // A null format selects list-directed output. The calls are chained through code because
       // ASSERT_* needs a function returning void, and this one returns a string.
       int32_t code = f90_write(10, nullptr, 0, nullptr, 0, 1);
       if (code == 0) code = lwrite_i(42);
       if (code == 0) code = lwrite_ch("x", 1);
       if (code == 0) code = f90_endwrite();
       // Taken before close_unit, so that the close cannot influence the value reported; the file
       // is read after the close, when its output is complete.
       int32_t iostat = _iostat();
       close_unit(10);
       return std::to_string(code) + " " + std::to_string(iostat) + " " + read_file(unit_file(d, 10));
     },
     "0 0 abc\n 42 x\n"},
    {"InternalWriteAfterFailedDirectRead",
     [](const TempDir& d) {
       ASSERT_EQ(open_unit(11, unit_file(d, 11), "FORMATTED", "DIRECT", &kRecl), 0);
       // Creates record 1, which the plain variant reads back; the failing variant asks for record
       // 0 of the same file.
       ASSERT_EQ(f90_dwrite(11, "(A4)", 4, 1, 1), 0);
       ASSERT_EQ(write_ch("abcd", 4), 0);
       ASSERT_EQ(f90_enddwrite(), 0);
     },
     [] { read_direct(0); }, [] { read_direct(1); },
     [](const TempDir&) {
       char record[8];
       // No IOSTAT=: a condition here would be fatal, not returned.
       int32_t code = f90_iwrites(record, sizeof record, "(I3,A)", 6, 0);
       // I3 gives "  7", A adds "x", and the end routine fills the remaining four of the eight
       // bytes with blanks.
       if (code == 0) code = write_i(7);
       if (code == 0) code = write_ch("x", 1);
       if (code == 0) code = f90_endiwrite();
       int32_t iostat = _iostat();
       close_unit(11);
       return std::to_string(code) + " " + std::to_string(iostat) + " '" + std::string(record, 8) + "'";
     },
     "0 0 '  7x    '"},
    {"NamelistReadAfterFailedUnformattedRead",
     [](const TempDir& d) {
       // One record of four bytes between its length markers.
       write_file(unit_file(d, 12), std::string("\4\0\0\0wxyz\4\0\0\0", 12));
       // The failing read and the namelist read use different units, so a leftover condition could
       // only travel through state shared between units.
       ASSERT_EQ(open_unit(12, unit_file(d, 12), "UNFORMATTED"), 0);
       write_file(unit_file(d, 13), " &NL I = 5, S = 'ab' /\n");
       ASSERT_EQ(open_unit(13, unit_file(d, 13)), 0);
     },
     [] { read_unformatted(8); }, [] { read_unformatted(4); },
     [](const TempDir&) {
       int32_t i = 0;
       // The question marks make the padding visible: the two characters of 'ab' must be followed
       // by two blanks, not by the old contents.
       char s[4] = {'?', '?', '?', '?'};
       namelist_object objs[2] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                                  {"S", s, nullptr, NML_CHARACTER, 4, nullptr}};
       const namelist_object* list[2] = {&objs[0], &objs[1]};
       namelist_group nl{"NL", list, 2};
       int32_t code = f90_readn(13, &nl, -1);
       int32_t iostat = _iostat();
       close_unit(12);
       close_unit(13);
       return std::to_string(code) + " " + std::to_string(iostat) + " " + std::to_string(i) + " '" +
              std::string(s, 4) + "'";
     },
     "0 0 5 'ab  '"},
    {"ListInternalReadAfterFailedFormattedRead",
     [](const TempDir&) {}, [] { read_internal_integer("x1"); }, [] { read_internal_integer("12"); },
     [](const TempDir&) {
       int32_t a = 0, b = 0;
       // The null format asks for list-directed input, so the (I2) of the preceding statement must
       // play no part in splitting "7 8" into two values.
       int32_t code = f90_ireads("7 8", 3, nullptr, 0, nullptr, -1);
       if (code == 0) code = lread_i(&a);
       if (code == 0) code = lread_i(&b);
       if (code == 0) code = f90_endiread();
       return std::to_string(code) + " " + std::to_string(_iostat()) + " " + std::to_string(a) + " " +
              std::to_string(b);
     },
     "0 0 7 8"},
    {"FormattedWriteAfterEndOfFileInListRead",
     [](const TempDir& d) {
       // An empty file makes the first list item meet the end of file, reported as -1.
       write_file(unit_file(d, 14), "");
       ASSERT_EQ(open_unit(14, unit_file(d, 14)), 0);
       ASSERT_EQ(open_unit(15, unit_file(d, 15)), 0);
     },
     [] {
       int32_t i = 0;
       int32_t code = f90_read(14, nullptr, 0, nullptr, 0, nullptr, -1);
       if (code == 0) code = lread_i(&i);
       ASSERT_EQ(code, -1);
     },
     [] {},
     [](const TempDir& d) {
       // I2 writes " 5", which is why the expected string has two blanks before the 5: one
       // separates the codes, one belongs to the field.
       int32_t code = f90_write(15, "(I2,'|')", 8, nullptr, 0, 0);
       if (code == 0) code = write_i(5);
       if (code == 0) code = f90_endwrite();
       int32_t iostat = _iostat();
       close_unit(14);
       close_unit(15);
       return std::to_string(code) + " " + std::to_string(iostat) + " " + read_file(unit_file(d, 15));
     },
     "0 0  5|\n"},
};

class StatementSequence : public ::testing::TestWithParam<Sequence> {
 protected:
  // Runs for each row in the same process, so initialization is repeated while the runtime is
  // already in use.
  void SetUp() override { f90_init1(0, nullptr); }

  // A new directory per run keeps the files of the first run out of the second. dir must outlive
  // the second statement, which still reads from it.
  std::string run(const std::function<void()>& first) {
    TempDir dir;
    GetParam().files(dir);
    first();
    return GetParam().second(dir);
  }
};

// The plain variant runs first. If both comparisons fail, suspect the second statement or the
// expected text; if only the last one fails, suspect state left by the unusual ending.
TEST_P(StatementSequence, LeavesNothingForTheNextStatement) {
  std::string after_plain = run(GetParam().plain_first);
  std::string after_unusual = run(GetParam().first);
  EXPECT_EQ(after_plain, GetParam().expected);
  EXPECT_EQ(after_unusual, GetParam().expected);
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, StatementSequence, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
