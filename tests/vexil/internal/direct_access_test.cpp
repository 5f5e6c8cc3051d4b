// Direct access: fixed records of RECL bytes at (record - 1) * RECL, formatted
// and unformatted, and what a bad record number or a short file gets.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/vexil/internal/unit_connection.h"
#include "vexil/direct.h"
#include "vexil/frame.h"
#include "vexil/unformatted.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

using namespace testing_support;

namespace {

constexpr int32_t kUnit = 30;
// All bits set, so a READ returns every code to the test. Single bits are used where it matters: 1
// is END= and 2 is EOR= on a READ.
constexpr int32_t kEvery = -1;

class DirectAccess : public UnitFileTest<kUnit> {
 protected:
  // The contents are what the file holds before the unit is connected, so a test can read records
  // it never wrote.
  void connect_direct(int32_t form, int32_t recl, const std::string& contents = "",
                      int32_t action = vexil::kActionReadWrite) {
    connect(contents, {form, vexil::kDirect, recl, action});
  }
  // The record number moves past the last record transferred: 4 after record 3 is written.
  int32_t next_record() const { return rec().record_number; }
};

// The first nonzero code is returned at once, without f90_enddwrite, because a handled error has
// already ended the statement.
int32_t write_texts(const char* format, int32_t record, std::initializer_list<const char*> items) {
  if (int32_t r = f90_dwrite(kUnit, format, static_cast<int32_t>(std::strlen(format)), record, 1))
    return r;
  for (const char* item : items)
    if (int32_t r = write_ch(item, static_cast<int32_t>(std::strlen(item)))) return r;
  return f90_enddwrite();
}

int32_t write_ints(int32_t record, std::initializer_list<int32_t> items) {
  if (int32_t r = f90_dwriteu(kUnit, record, 1)) return r;
  for (int32_t item : items)
    if (int32_t r = writeu(&item, 4)) return r;
  return f90_enddwriteu();
}

// The first COUNT integers of a record, or the code of the READ.
std::vector<int32_t> read_ints(int32_t record, int count, int32_t* code) {
  // On failure the values read so far are dropped and an empty vector comes back, with the reason
  // in code. On success code stays 0.
  std::vector<int32_t> values(static_cast<size_t>(count));
  *code = f90_dreadu(kUnit, record, kEvery);
  if (*code) return {};
  for (int32_t& v : values)
    if ((*code = readu(&v, 4)) != 0) return {};
  f90_enddreadu();
  return values;
}

// The bytes are in the machine's own order, as writeu stores them, so the result can be compared
// directly with the file.
std::string ints(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
  return bytes;
}

// With RECL=10 record 3 starts at byte 20, and the gap before it is NUL, not blank. The slash
// moves from record 1 to record 2, which leaves 3 as the next. Eleven characters do not fit and
// give 100.
TEST_F(DirectAccess, FormattedRecordsAreBlankFilledInPlace) {
  connect_direct(kFormatted, 10);
  ASSERT_EQ(write_texts("(A)", 3, {"AB"}), 0);
  EXPECT_EQ(file(), std::string(20, '\0') + "AB        ");
  EXPECT_EQ(next_record(), 4);
  ASSERT_EQ(write_texts("(A/A)", 1, {"one", "two"}), 0);
  EXPECT_EQ(next_record(), 3);
  EXPECT_EQ(file(), "one       two       AB        ");
  // A leftward tab in the last record keeps what lies to its right.
  ASSERT_EQ(write_texts("(A,T2,A)", 2, {"ABCDEF", "x"}), 0);
  EXPECT_EQ(file().substr(10, 10), "AxCDEF    ");
  EXPECT_EQ(write_texts("(A)", 1, {"12345678901"}), 100);
}

// A formatted READ takes its record whole; the sinks hand out its characters
// and count them for SIZE=.
TEST_F(DirectAccess, FormattedReadSinks) {
  connect_direct(kFormatted, 4, "ABCDEFGH");
  // Starting at -1 shows whether SIZE= was stored at all. Record 2 is "EFGH": three characters
  // from one sink and one from the other make 4.
  int32_t size = -1;
  ASSERT_EQ(f90_dread(kUnit, "(A)", 3, 2, &size, kEvery), 0);
  char text[8] = {};
  ASSERT_EQ(vexil::io_state.sink_gets(text, 3), 0);
  ASSERT_EQ(vexil::io_state.sink_getc(text + 3), 0);
  EXPECT_STREQ(text, "EFGH");
  EXPECT_EQ(f90_enddread(), 0);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(next_record(), 3);
  ASSERT_EQ(f90_dread(kUnit, "(A)", 3, 1, nullptr, 2), 0);  // EOR=
  // Five characters are asked of a 4-character record, so EOR= takes the condition and the
  // statement is over without f90_enddread.
  EXPECT_EQ(vexil::io_state.sink_gets(text, 5), -2);
  EXPECT_EQ(vexil::io_state.active, 0);
  EXPECT_EQ(f90_dread(kUnit, "(A)", 3, 3, nullptr, kEvery), 214);
}

TEST_F(DirectAccess, FormattedRecordsReadBackByNumber) {
  connect_direct(kFormatted, 12);
  // The two fields take 4 + 8 = 12 characters, exactly RECL. Record 2 is written before record 1,
  // so reading both back shows that neither disturbs the other.
  ASSERT_EQ(f90_dwrite(kUnit, "(I4,F8.2)", 9, 2, 1), 0);
  ASSERT_EQ(write_i(-17), 0);
  ASSERT_EQ(write_d(3.25), 0);
  ASSERT_EQ(f90_enddwrite(), 0);
  ASSERT_EQ(write_texts("(A)", 1, {"first"}), 0);
  int32_t n = 0;
  double x = 0;
  char word[5];
  ASSERT_EQ(f90_dread(kUnit, "(I4,F8.2)", 9, 2, nullptr, kEvery), 0);
  ASSERT_EQ(read_i(&n), 0);
  ASSERT_EQ(read_d(&x), 0);
  ASSERT_EQ(f90_enddread(), 0);
  ASSERT_EQ(f90_dread(kUnit, "(A5)", 4, 1, nullptr, kEvery), 0);
  ASSERT_EQ(read_ch(word, 5), 0);
  ASSERT_EQ(f90_enddread(), 0);
  EXPECT_EQ(n, -17);
  EXPECT_EQ(x, 3.25);
  EXPECT_EQ(std::string(word, 5), "first");
}

// Eight bytes hold two integers, so records 2 and 3 are filled up with a zero. Record 3 is written
// first, and writing record 2 afterwards must leave it alone. A third integer fails in either
// direction, with 206 on reading and 100 on writing.
TEST_F(DirectAccess, UnformattedRecordsHoldOnlyTheirOwnItems) {
  connect_direct(kUnformatted, 8);
  ASSERT_EQ(write_ints(1, {11, 12}), 0);
  ASSERT_EQ(write_ints(3, {31}), 0);
  ASSERT_EQ(write_ints(2, {21}), 0);
  EXPECT_EQ(file(), ints({11, 12, 21, 0, 31, 0}));
  int32_t code;
  EXPECT_EQ(read_ints(3, 2, &code), std::vector<int32_t>({31, 0}));
  EXPECT_EQ(next_record(), 4);
  EXPECT_EQ(read_ints(1, 3, &code), std::vector<int32_t>{});
  EXPECT_EQ(code, 206);  // a record never grows
  EXPECT_EQ(write_ints(1, {1, 2, 3}), 100);
}

TEST_F(DirectAccess, GapsReadAsZerosAndTheEndIsReported) {
  connect_direct(kUnformatted, 8);
  ASSERT_EQ(write_ints(3, {7}), 0);
  int32_t code;
  EXPECT_EQ(read_ints(1, 2, &code), std::vector<int32_t>({0, 0}));
  read_ints(4, 1, &code);
  EXPECT_EQ(code, 214);
  read_ints(0, 1, &code);
  EXPECT_EQ(code, 180);
  disconnect_quietly(kUnit);
  // Twelve bytes make one whole record and half of another. Record 2 is refused with 214 even
  // though the single integer asked for is there.
  connect_direct(kUnformatted, 8, ints({1, 2, 3}));  // the last record is partial
  EXPECT_EQ(read_ints(1, 2, &code), std::vector<int32_t>({1, 2}));
  read_ints(2, 1, &code);
  EXPECT_EQ(code, 214);
}

// REC=429496731 with RECL=10 lies at 4294967300, far beyond 32 bits.
TEST_F(DirectAccess, OffsetsAreComputedIn64Bits) {
  // An offset cut to 32 bits would be 4294967300 - 4294967296 = 4, inside record 1. That is why
  // record 1 is filled with a known letter and checked at the end.
  connect_direct(kUnformatted, 10, std::string(10, 'k'));
  const int32_t record = 429496731;
  ASSERT_EQ(write_ints(record, {5}), 0);
  // stat sees only what has reached the host, so buffered output must be flushed first. The
  // expected size is the offset plus a full record of 10 bytes, not just the 4 written.
  vexil::unit_table[kUnit].stream->flush();
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 4294967310LL);
  int32_t code;
  EXPECT_EQ(read_ints(record, 1, &code), std::vector<int32_t>({5}));
  char first[10];
  ASSERT_EQ(pread(vexil::unit_table[kUnit].stream->descriptor(), first, 10, 0), 10);
  EXPECT_EQ(std::string(first, 10), std::string(10, 'k'));  // record 1 untouched
}

// The connection is made on the fixture's unit, while the unit field is the one the statement
// names; the first two cases differ in just that.
struct Refusal {
  const char* what;
  int32_t unit;
  Connection connection;
  bool formatted, reading;
  int32_t record, code;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DirectRefused : public DirectAccess, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DirectRefused, Checks) {
  const Refusal& c = GetParam();
  connect("", c.connection);
  // One of the four opening calls is chosen, and it must refuse by itself before any item is
  // transferred, leaving no statement active.
  int32_t got = c.formatted ? (c.reading ? f90_dread(c.unit, "(A)", 3, c.record, nullptr, kEvery)
                                         : f90_dwrite(c.unit, "(A)", 3, c.record, 1))
                            : (c.reading ? f90_dreadu(c.unit, c.record, kEvery)
                                         : f90_dwriteu(c.unit, c.record, 1));
  EXPECT_EQ(got, c.code) << c.what;
  EXPECT_EQ(vexil::io_state.active, 0);
}

constexpr Connection kUnf{kUnformatted, vexil::kDirect, 8};
constexpr Connection kFmt{kFormatted, vexil::kDirect, 8};

INSTANTIATE_TEST_SUITE_P(
    Units, DirectRefused,
    ::testing::Values(
        Refusal{"unit 100", 100, kUnf, false, false, 1, 147},
        Refusal{"not connected", 94, kUnf, false, true, 1, 148},
        Refusal{"sequential", kUnit, {kUnformatted}, false, false, 1, 179},
        Refusal{"write only", kUnit, {kUnformatted, vexil::kDirect, 8, vexil::kActionWrite}, false, true, 1, 151},
        Refusal{"read only", kUnit, {kUnformatted, vexil::kDirect, 8, vexil::kActionRead}, false, false, 1, 153},
        Refusal{"formatted on unformatted", kUnit, kUnf, true, false, 1, 152},
        Refusal{"unformatted on formatted", kUnit, kFmt, false, true, 1, 154},
        Refusal{"record 0", kUnit, kUnf, false, false, 0, 180},
        Refusal{"record -5", kUnit, kFmt, true, false, -5, 180}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Record 1 needs 8 bytes and the file has 3. Running past the end in direct access is an error,
// not the -1 condition, so END= alone lets it end the program.
TEST(DirectFatal, EndOfFileIsNotCaughtByEndAlone) {
  TempDir dir;
  const std::string path = dir.file("short");
  write_file(path, "abc");
  auto r = run_in_child([&] {
    connect_unit(kUnit, path, {kUnformatted, vexil::kDirect, 8});
    f90_dreadu(kUnit, 1, 1);  // END= only
  });
  EXPECT_EQ(r.err,
            "Error: READ end of direct access file on unit 30\n\n"
            "Program terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
  r = run_in_child([&] {
    connect_unit(kUnit, path, {kUnformatted, vexil::kDirect, 8});
    f90_dwriteu(kUnit, 0, 0);
  });
  EXPECT_EQ(r.err, "Error: Record number 0 out of range\n\nProgram terminated by fatal I/O error\n\n");
}

}  // namespace
