// NAMELIST WRITE and READ through OPEN, as compiled code calls them: the
// record layout, record breaks, DELIM=, round trips over every type code,
// and a group as GNU Fortran writes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/namelist.h"
#include "vexil/positioning.h"
#include "vexil/sequential.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

#include <cerrno>

using testing_support::Open;
using testing_support::read_file;
using testing_support::TempDir;

namespace {

// Drives NAMELIST output and input on one unit and compares either the bytes of the file or the
// objects read back. Each test points namelist_object descriptors at its variables, collects their
// addresses in a list and passes the group to f90_writen or f90_readn. The Namelist fixture
// supplies the path, the OPEN helper and the final CLOSE, and the two parameterised suites derive
// from it to repeat one body per DELIM= value. File text is compared after a CLOSE, so that
// buffered records have reached the file.
constexpr int32_t kUnit = 21;

// The descriptors and the list hold addresses of this object's own members, so a copy would still
// point into the object it was copied from. Construct every instance afresh.
struct Values {
  int8_t i1 = 0;
  int16_t i2 = 0;
  int32_t i = 0;
  float r[3] = {};
  double d = 0;
  int8_t l1 = 0;
  int32_t l = 0;
  float c[2] = {};
  double dc[2] = {};
  char s[12] = {};
  // The offsets 0 and 4 in parts depend on this layout: k fills four bytes and t follows directly.
  struct { int32_t k; char t[3]; } p = {};
  int16_t l2 = 0;
  // The -1 is a marker: the descriptor gives this array extent 0, so a READ must leave the element
  // as it is.
  float empty[1] = {-1};

  // 4 is the element size in bytes and 3 the extent; both must follow the declaration of r.
  namelist_shape r_shape{4, 1, {{3, 1}}};
  namelist_shape empty_shape{4, 1, {{0, 1}}};
  namelist_component parts[2] = {{"K", 0, nullptr, NML_INTEGER, 0, nullptr},
                                 {"T", 4, nullptr, NML_CHARACTER, 3, nullptr}};
  namelist_components p_parts{2, parts};
  // Adding an entry means changing the 13 here, in list, in group and in the constructor's loop
  // together. C and DC have no shape because a complex scalar is a single item made of two reals.
  namelist_object objects[13] = {
      {"I1", &i1, nullptr, NML_INTEGER1, 0, nullptr},
      {"I2", &i2, nullptr, NML_INTEGER2, 0, nullptr},
      {"I", &i, nullptr, NML_INTEGER, 0, nullptr},
      {"R", r, &r_shape, NML_REAL, 0, nullptr},
      {"D", &d, nullptr, NML_DOUBLE, 0, nullptr},
      {"L1", &l1, nullptr, NML_LOGICAL1, 0, nullptr},
      {"L", &l, nullptr, NML_LOGICAL, 0, nullptr},
      {"C", c, nullptr, NML_COMPLEX, 0, nullptr},
      {"DC", dc, nullptr, NML_DOUBLE_COMPLEX, 0, nullptr},
      {"S", s, nullptr, NML_CHARACTER, 12, nullptr},
      {"P", &p, nullptr, NML_DERIVED, 0, &p_parts},
      {"L2", &l2, nullptr, NML_LOGICAL2, 0, nullptr},
      {"EMPTY", empty, &empty_shape, NML_REAL, 0, nullptr},
  };
  const namelist_object* list[13];
  namelist_group group{"ALL", list, 13};

  Values() {
    for (int k = 0; k < 13; ++k) list[k] = &objects[k];
  }
  // The text may have at most 12 characters, or the copy runs past s; shorter text is padded with
  // blanks as a Fortran character value is. 0.1 has no exact binary form, so it reads back equal
  // only if enough digits were written. The marker in empty is not touched.
  void fill(const char* text) {
    i1 = -12; i2 = 3000; i = -2147483647; r[0] = 1.5f; r[1] = -2.25e-7f; r[2] = 3.0e20f;
    d = 0.1; l1 = 1; l = 0; c[0] = 1.0f; c[1] = -0.5f; dc[0] = -0.125; dc[1] = 7.0;
    std::memset(s, ' ', 12);
    std::memcpy(s, text, std::strlen(text));
    p.k = 42;
    std::memcpy(p.t, "xyz", 3);
    l2 = 1;
  }
};

class Namelist : public ::testing::Test {
 protected:
  void SetUp() override { f90_init1(0, nullptr); }
  // Runs after a failed ASSERT too, so unit 21 is not still connected when the next test opens it.
  // The result is ignored because a test may have closed the unit already.
  void TearDown() override { testing_support::close_unit(kUnit); }

  // A null delim or recl leaves that specifier out of the OPEN. Returns the status code, 0 on
  // success.
  int32_t open(const char* delim = nullptr, const int32_t* recl = nullptr) {
    Open o;
    o.unit = kUnit;
    o.file = path.c_str();
    o.delim = delim;
    o.recl = recl;
    return o();
  }
  // Closes the unit and returns the contents of the file; the unit is not connected again, so a
  // further transfer needs open() first.
  std::string reopen_and_close() {
    testing_support::close_unit(kUnit);
    return read_file(path);
  }

  TempDir dir;
  // Initialised from dir, which therefore has to be declared before it.
  std::string path = dir.file("group.nml");
};

TEST_F(Namelist, RecordLayout) {
  int32_t i = 5;
  float r[2] = {1.0f, 2.0f};
  namelist_shape shape{4, 1, {{2, 1}}};
  namelist_object objs[2] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"R", r, &shape, NML_REAL, 0, nullptr}};
  const namelist_object* list[2] = {&objs[0], &objs[1]};
  namelist_group nl{"NL", list, 2};
  // A count of 0 makes an empty group, although the list pointer is valid.
  namelist_group none{"NAME", list, 0};
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  ASSERT_EQ(f90_writen(kUnit, &none, 1), 0);
  // Objects are parted by a comma and a blank, but the elements of R only by their field width:
  // each takes twelve columns, four blanks and eight characters. The empty group still gives a
  // record with its name and the slash.
  EXPECT_EQ(reopen_and_close(), " &NL I = 5, R =    1.000000    2.000000/\n &NAME /\n");
}

TEST_F(Namelist, NamesThatDoNotFitStartANewRecord) {
  int32_t i = 1;
  namelist_object objs[2] = {{"FIRST", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"SECOND_NAME", &i, nullptr, NML_INTEGER, 0, nullptr}};
  const namelist_object* list[2] = {&objs[0], &objs[1]};
  namelist_group nl{"NL", list, 2};
  const int32_t recl = 20;
  ASSERT_EQ(open(nullptr, &recl), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  // " &NL FIRST = 1, " takes 16 columns and "SECOND_NAME = 1/" another 16. 32 is more than the
  // record length of 20, so the second name moves to a new record, which begins with a blank. The
  // blank after the comma stays at the end of the first.
  EXPECT_EQ(reopen_and_close(), " &NL FIRST = 1, \n SECOND_NAME = 1/\n");
}

TEST_F(Namelist, PartialRecordIsContinuedOnceAndNotRepeated) {
  int32_t i = 5;
  namelist_object obj{"I", &i, nullptr, NML_INTEGER, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group nl{"NL", list, 1};
  ASSERT_EQ(open(), 0);
  // A WRITE is three calls in this order: start, one call per item, end. "NO" with its length 2 is
  // the ADVANCE= value, which leaves the record open after X.
  ASSERT_EQ(f90_write(kUnit, "(A)", 3, "NO", 2, 1), 0);
  ASSERT_EQ(write_ch("X", 1), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  // This advancing WRITE shows that the group ended its record: Z must stand alone, with neither X
  // nor the group in front of it.
  ASSERT_EQ(f90_write(kUnit, "(A)", 3, nullptr, 0, 1), 0);
  ASSERT_EQ(write_ch("Z", 1), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  EXPECT_EQ(reopen_and_close(), "X &NL I = 5/\nZ\n");
}

// The partial record is continued only after a non-advancing WRITE: after a
// non-advancing READ the group starts a record of its own where the READ
// left the file, and a CLOSE after the group writes nothing more.
TEST_F(Namelist, PartialRecordOnlyAfterANonAdvancingWrite) {
  int32_t i = 5;
  namelist_object obj{"I", &i, nullptr, NML_INTEGER, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group nl{"NL", list, 1};
  testing_support::write_file(path, "abc\ndef\n");
  ASSERT_EQ(open(), 0);
  char c = 0;
  // Reads only the "a" of "abc", leaving the unit inside the first record.
  ASSERT_EQ(f90_read(kUnit, "(A1)", 4, "NO", 2, nullptr, 1), 0);
  ASSERT_EQ(read_ch(&c, 1), 0);
  ASSERT_EQ(f90_endread(), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  // The rest of "abc" is kept, the group takes the place of "def", and nothing of the old file
  // remains after it.
  EXPECT_EQ(reopen_and_close(), "abc\n &NL I = 5/\n");
  // This OPEN starts at the beginning of the file, so X and the group replace what the first half
  // of the test left there.
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(f90_write(kUnit, "(A)", 3, "NO", 2, 1), 0);
  ASSERT_EQ(write_ch("X", 1), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  EXPECT_EQ(reopen_and_close(), "X &NL I = 5/\n");
}

// After ENDFILE a NAMELIST WRITE or READ is refused as a formatted one is
// (210, "READ/WRITE attempted after ENDFILE"), and nothing is written past
// the end of the file; BACKSPACE lets the group be written again.
TEST_F(Namelist, TransfersAfterEndfileAreRefusedAsFormattedOnesAre) {
  int32_t i = 5;
  namelist_object obj{"I", &i, nullptr, NML_INTEGER, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group nl{"NL", list, 1};
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(f90_write(kUnit, "(A)", 3, nullptr, 0, 1), 0);
  ASSERT_EQ(write_ch("X", 1), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  ASSERT_EQ(f90_endfile(kUnit, 1), 0);
  EXPECT_EQ(f90_write(kUnit, "(A)", 3, nullptr, 0, 1), 210);
  EXPECT_EQ(f90_writen(kUnit, &nl, 1), 210);
  EXPECT_EQ(f90_readn(kUnit, &nl, -1), 210);
  EXPECT_EQ(f90_read(kUnit, "(A)", 3, nullptr, 0, nullptr, -1), 210);
  // Steps back over the endfile record only, so the group lands after the record with X and does
  // not replace it.
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(f90_writen(kUnit, &nl, 1), 0);
  EXPECT_EQ(reopen_and_close(), "X\n &NL I = 5/\n");
}

// A record the host cannot write is a host error with its number.
TEST_F(Namelist, FailedRecordWriteIsReported) {
  // More than the unit's buffer holds, so the statement itself writes.
  std::vector<int32_t> big(40000);
  namelist_shape shape{4, 1, {{40000, 1}}};
  namelist_object obj{"BIG", big.data(), &shape, NML_INTEGER, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group nl{"NL", list, 1};
  // The fixture's open() is bound to the temporary path, so this test fills in its own OPEN. Linux
  // fails every write to /dev/full with ENOSPC.
  Open o;
  o.unit = kUnit;
  o.file = "/dev/full";
  ASSERT_EQ(o(), 0);
  EXPECT_EQ(f90_writen(kUnit, &nl, 1), ENOSPC);
}

// The parameter is the DELIM= value; null means that the specifier is absent.
class RoundTrip : public Namelist, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTrip, EveryTypeCodeReadsBackUnchanged) {
  const char* delim = GetParam();
  Values out, in;
  // Undelimited character values must not hold blanks to read back.
  out.fill(delim ? "it's \"so\"" : "plain");
  // Forty columns cannot hold all the objects, so the group is spread over several records and
  // reading has to carry on across their ends.
  const int32_t recl = 40;
  ASSERT_EQ(open(delim, &recl), 0);
  ASSERT_EQ(f90_writen(kUnit, &out.group, 1), 0);
  testing_support::close_unit(kUnit);
  ASSERT_EQ(open(delim, &recl), 0);
  ASSERT_EQ(f90_readn(kUnit, &in.group, -1), 0) << read_file(path);
  EXPECT_EQ(in.i1, out.i1);
  EXPECT_EQ(in.i2, out.i2);
  EXPECT_EQ(in.i, out.i);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(in.r[k], out.r[k]) << k;
  EXPECT_EQ(in.d, out.d);
  EXPECT_EQ(in.l1, out.l1);
  EXPECT_EQ(in.l, out.l);
  EXPECT_EQ(in.c[0], out.c[0]);
  EXPECT_EQ(in.c[1], out.c[1]);
  EXPECT_EQ(in.dc[0], out.dc[0]);
  EXPECT_EQ(in.dc[1], out.dc[1]);
  // All 12 characters are compared, so the blank padding has to come back as well.
  EXPECT_EQ(std::string(in.s, 12), std::string(out.s, 12));
  EXPECT_EQ(in.p.k, out.p.k);
  EXPECT_EQ(std::string(in.p.t, 3), "xyz");
  EXPECT_EQ(in.l2, out.l2);
  EXPECT_EQ(in.empty[0], -1.0f);
}

// The null parameter needs a name of its own, because a std::string cannot be built from a null
// pointer.
INSTANTIATE_TEST_SUITE_P(Delims, RoundTrip,
                         ::testing::Values(nullptr, "APOSTROPHE", "QUOTE"),
                         [](const auto& info) { return std::string(info.param ? info.param : "NONE"); });

TEST_F(Namelist, ReadsAGroupAsGnuFortranWritesIt) {
  // Differs from the layout written by f90_writen: no blank before the ampersand, a record for
  // each object, and a comma after the last value, before the slash. That comma must not disturb
  // the values already read.
  testing_support::write_file(path,
                              "&NL\n"
                              " I=5          ,\n"
                              " R=  1.00000000    ,  2.50000000    , -3.00000000    ,\n"
                              " D=  1.2500000000000000     ,\n"
                              " L=T,\n"
                              " S='abc   ',\n"
                              " C=(1.00000000,-2.00000000),\n"
                              " /\n");
  int32_t i = 0, l = 0;
  float r[3] = {}, c[2] = {};
  double d = 0;
  // Left uninitialised: the value is six characters long with its blanks, so READ has to store
  // every one of them.
  char s[6];
  namelist_shape shape{4, 1, {{3, 1}}};
  namelist_object objs[6] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"R", r, &shape, NML_REAL, 0, nullptr},
                             {"D", &d, nullptr, NML_DOUBLE, 0, nullptr},
                             {"L", &l, nullptr, NML_LOGICAL, 0, nullptr},
                             {"S", s, nullptr, NML_CHARACTER, 6, nullptr},
                             {"C", c, nullptr, NML_COMPLEX, 0, nullptr}};
  const namelist_object* list[6] = {&objs[0], &objs[1], &objs[2], &objs[3], &objs[4], &objs[5]};
  namelist_group nl{"NL", list, 6};
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(f90_readn(kUnit, &nl, -1), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(r[1], 2.5f);
  EXPECT_EQ(r[2], -3.0f);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(std::string(s, 6), "abc   ");
  EXPECT_EQ(c[1], -2.0f);
}

}  // namespace

namespace {

class LongTextRoundTrip : public Namelist, public ::testing::WithParamInterface<const char*> {};

// A character value longer than the record is broken inside the value, a
// doubled delimiter or a complex value between records; all read back.
TEST_P(LongTextRoundTrip, ValuesBrokenAcrossRecordsReadBack) {
  char out_s[61], in_s[61];
  // Repeats seven characters that include both delimiters, so either DELIM= value has some to
  // double. In 60 characters the apostrophe occurs 9 times and the quote 8 times.
  for (int k = 0; k < 60; ++k) out_s[k] = "ab'c\"de"[k % 7];
  // A full stop does not occur in the text, so a position that READ skipped would show in the
  // comparison.
  std::memset(in_s, '.', 60);
  float out_c[2] = {1.5f, -2.25f}, in_c[2] = {};
  namelist_object out_objs[2] = {{"S", out_s, nullptr, NML_CHARACTER, 60, nullptr},
                                 {"C", out_c, nullptr, NML_COMPLEX, 0, nullptr}};
  namelist_object in_objs[2] = {{"S", in_s, nullptr, NML_CHARACTER, 60, nullptr},
                                {"C", in_c, nullptr, NML_COMPLEX, 0, nullptr}};
  const namelist_object* out_list[2] = {&out_objs[0], &out_objs[1]};
  const namelist_object* in_list[2] = {&in_objs[0], &in_objs[1]};
  namelist_group out{"NL", out_list, 2}, in{"NL", in_list, 2};
  // With DELIM='APOSTROPHE' the value takes 60 + 9 + 2 = 71 columns, with QUOTE 70. At 17 columns
  // a record, either needs at least five records.
  const int32_t recl = 17;
  ASSERT_EQ(open(GetParam(), &recl), 0);
  ASSERT_EQ(f90_writen(kUnit, &out, 1), 0);
  testing_support::close_unit(kUnit);
  ASSERT_EQ(open(GetParam(), &recl), 0);
  ASSERT_EQ(f90_readn(kUnit, &in, -1), 0) << read_file(path);
  EXPECT_EQ(std::string(in_s, 60), std::string(out_s, 60)) << read_file(path);
  EXPECT_EQ(in_c[0], out_c[0]);
  EXPECT_EQ(in_c[1], out_c[1]);
}

INSTANTIATE_TEST_SUITE_P(Delims, LongTextRoundTrip, ::testing::Values("APOSTROPHE", "QUOTE"));

}  // namespace

namespace {

// GNU Fortran writes runs of equal values with repeat counts, and its
// character values with quotes unless DELIM= says otherwise.
TEST_F(Namelist, ReadsRepeatCountsAndDelimitersAsGnuFortranWritesThem) {
  // "3*1 ,2" stands for 1, 1, 1, 2 and fills K exactly. In S the quotes are the delimiters, so the
  // apostrophe stands single; in T it is the delimiter and is doubled. Both must give the same six
  // characters.
  testing_support::write_file(path,
                              "&NL\n"
                              " I=5          ,\n"
                              " K= 3*1          ,2          ,\n"
                              " R= 3*0.00000000      ,\n"
                              " S=\"it's  \",\n"
                              " T='it''s  ',\n"
                              " L= 2*T,\n"
                              " D= 0.10000000000000001     ,\n"
                              " /\n");
  int32_t i = 0, k[4] = {}, l[2] = {};
  // Starts at -1 because the file holds zeros; a zero start would hide elements that were never
  // stored.
  float r[3] = {-1, -1, -1};
  double d = 0;
  char s[6], t[6];
  namelist_shape k_shape{4, 1, {{4, 1}}}, r_shape{4, 1, {{3, 1}}}, l_shape{4, 1, {{2, 1}}};
  namelist_object objs[7] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"K", k, &k_shape, NML_INTEGER, 0, nullptr},
                             {"R", r, &r_shape, NML_REAL, 0, nullptr},
                             {"S", s, nullptr, NML_CHARACTER, 6, nullptr},
                             {"T", t, nullptr, NML_CHARACTER, 6, nullptr},
                             {"L", l, &l_shape, NML_LOGICAL, 0, nullptr},
                             {"D", &d, nullptr, NML_DOUBLE, 0, nullptr}};
  const namelist_object* list[7];
  for (int n = 0; n < 7; ++n) list[n] = &objs[n];
  namelist_group nl{"NL", list, 7};
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(f90_readn(kUnit, &nl, -1), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(k[2], 1);
  EXPECT_EQ(k[3], 2);
  EXPECT_EQ(r[2], 0.0f);
  EXPECT_EQ(std::string(s, 6), "it's  ");
  EXPECT_EQ(std::string(t, 6), "it's  ");
  EXPECT_EQ(l[1], 1);
  // 0.10000000000000001 has 17 significant digits, enough to identify the double nearest to 0.1,
  // so exact equality holds.
  EXPECT_EQ(d, 0.1);
}

}  // namespace
