// NAMELIST READ: designators, sections, substrings, components, values and
// every input error, from a file connected to a unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/namelist.h"
#include "vexil/storage.h"
#include "vexil/units.h"

using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Writes NAMELIST input to a temporary file, connects it to a unit by filling the unit table entry
// directly, and reads it with f90_readn into the objects of a Group. The descriptors in Group
// point at its own members, so the tests compare plain fields after the read. Values stay in the
// Group from one read to the next within a test, and several expectations rely on that. Runs
// expected to end the process are made in a child, where the error text and the abort can be
// checked.
constexpr int32_t kUnit = 20;

// The objects of group NL: I, R(3), S*8, P (a derived type with X and
// K(2)), Q(2) of that type, A(0) and a scalar of an unknown type code.
struct Group {
  int32_t i = -1;
  float r[3] = {-1, -1, -1};
  char s[8];
  // P and Q share one struct type, so a single component table describes both.
  struct { float x; int32_t k[2]; } p = {-1, {-1, -1}}, q[2] = {};
  float a[1] = {-1};
  int32_t odd = 0;

  namelist_shape r_shape{4, 1, {{3, 1}}};
  namelist_shape k_shape{4, 1, {{2, 1}}};
  // The first number is the element size in bytes: 4 for x and 8 for k make 12. It must follow the
  // struct if a member is added.
  namelist_shape q_shape{12, 1, {{2, 1}}};
  namelist_shape a_shape{4, 1, {{0, 1}}};
  // The second field is the byte offset within the struct; K starts at 4, behind the float.
  namelist_component parts[2] = {{"X", 0, nullptr, NML_REAL, 0, nullptr},
                                 {"K", 4, &k_shape, NML_INTEGER, 0, nullptr}};
  namelist_components p_parts{2, parts};
  // These entries hold addresses of members of the same object. A copied Group would still
  // describe the variables of its source, so use it in place.
  namelist_object objects[7] = {
      {"I", &i, nullptr, NML_INTEGER, 0, nullptr},
      {"R", r, &r_shape, NML_REAL, 0, nullptr},
      {"S", s, nullptr, NML_CHARACTER, 8, nullptr},
      {"P", &p, nullptr, NML_DERIVED, 0, &p_parts},
      {"Q", q, &q_shape, NML_DERIVED, 0, &p_parts},
      {"A", a, &a_shape, NML_REAL, 0, nullptr},
      {"ODD", &odd, nullptr, 99, 0, nullptr},
  };
  const namelist_object* list[7];
  // The group refers to list before its entries are set; the constructor body fills them in, so
  // the group is usable only after construction.
  namelist_group group{"NL", list, 7};

  Group() {
    // Eight characters fill s completely and leave no terminating NUL; comparisons must give the
    // length.
    std::memcpy(s, "abcdefgh", 8);
    for (int k = 0; k < 7; ++k) list[k] = &objects[k];
  }
};

class NamelistRead : public ::testing::Test {
 protected:
  void SetUp() override { f90_init1(0, nullptr); }
  void TearDown() override { disconnect(); }

  // Connects kUnit, formatted sequential, to a file holding TEXT.
  void connect(const std::string& text, int32_t recl = 1024) {
    // Lets a test call read() repeatedly: the previous connection is dropped before the file is
    // rewritten and the table entry is filled again.
    disconnect();
    std::string path = dir.file("nl.txt");
    write_file(path, text);
    auto& slot = vexil::unit_table[kUnit];
    slot.stream = vexil::UnitStream::over_descriptor(open(path.c_str(), O_RDWR));
    slot.rec = vexil::UnitRecord{};
    slot.rec.buffer = static_cast<char*>(Alloc(recl + 1));
    slot.rec.recl = recl;
    slot.rec.access = vexil::kSequential;
    slot.rec.action = vexil::kActionReadWrite;
    slot.rec.flags = vexil::kPositionable;
    slot.rec.modes.pad = 1;
  }
  void disconnect() { vexil::disconnect_unit(kUnit, false); }

  // The last argument -1 makes input errors come back as codes. With 0, as in the child runs
  // below, an input error ends the process.
  int32_t read(const std::string& text, int32_t recl = 1024) {
    connect(text, recl);
    return f90_readn(kUnit, &g.group, -1);
  }

  // Googletest builds a new fixture for each test, so the file and the Group start fresh. TearDown
  // disconnects the unit before dir is destroyed.
  TempDir dir;
  Group g;
};

TEST_F(NamelistRead, AssignsScalarsAndArraysInAnyOrder) {
  ASSERT_EQ(read(" &NL I = 5, R = 1.0 2.0/\n"), 0);
  EXPECT_EQ(g.i, 5);
  EXPECT_EQ(g.r[0], 1.0f);
  EXPECT_EQ(g.r[1], 2.0f);
  EXPECT_EQ(g.r[2], -1.0f);
  ASSERT_EQ(read(" &nl r(2) = 3.0, i=7 /\n"), 0);
  EXPECT_EQ(g.r[1], 3.0f);
  EXPECT_EQ(g.i, 7);
}

TEST_F(NamelistRead, SectionsAndNullValues) {
  ASSERT_EQ(read(" &NL R(1:3:2) = 8.0 9.0 /"), 0);
  EXPECT_EQ(g.r[0], 8.0f);
  EXPECT_EQ(g.r[1], -1.0f);
  EXPECT_EQ(g.r[2], 9.0f);
  // The empty place before the comma is a null value: R(1) keeps the 8.0 of the previous read and
  // 2.5 goes to R(2).
  ASSERT_EQ(read(" &NL R = , 2.5 /"), 0);
  EXPECT_EQ(g.r[0], 8.0f);
  EXPECT_EQ(g.r[1], 2.5f);
  // 2*4.0 stands for two values, R(1) and R(2). The slash then ends the input, so R(3) still holds
  // 9.0.
  ASSERT_EQ(read(" &NL R = 2*4.0 /"), 0);
  EXPECT_EQ(g.r[1], 4.0f);
  EXPECT_EQ(g.r[2], 9.0f);
}

TEST_F(NamelistRead, SubstringsAndComponents) {
  ASSERT_EQ(read(" &NL S(2:4) = 'XYZ' /"), 0);
  EXPECT_EQ(std::string(g.s, 8), "aXYZefgh");
  // Q%X takes one component from each element of Q, so 6 and 7 land 12 bytes apart, in q[0].x and
  // q[1].x.
  ASSERT_EQ(read(" &NL P%X = 1.5, P%K = 3 4, Q(2)%K(1) = 9, Q%X = 6 7 /"), 0);
  EXPECT_EQ(g.p.x, 1.5f);
  EXPECT_EQ(g.p.k[1], 4);
  EXPECT_EQ(g.q[1].k[0], 9);
  EXPECT_EQ(g.q[0].x, 6.0f);
  EXPECT_EQ(g.q[1].x, 7.0f);
  // A whole structure takes its values in component order: 2.5 to X, then 5 and 6 to K(1) and
  // K(2).
  ASSERT_EQ(read(" &NL P = 2.5 5 6 /"), 0);
  EXPECT_EQ(g.p.x, 2.5f);
  EXPECT_EQ(g.p.k[0], 5);
}

TEST_F(NamelistRead, ZeroSizeObjectReadsBack) {
  ASSERT_EQ(read(" &NL A =/"), 0);
  ASSERT_EQ(read(" &NL A =, I = 3/"), 0);
  EXPECT_EQ(g.i, 3);
}

TEST_F(NamelistRead, RecordsJoinWithoutSeparator) {
  ASSERT_EQ(read(" &NL\n I = 5,\n R(3) = 1.25\n /\n"), 0);
  EXPECT_EQ(g.i, 5);
  EXPECT_EQ(g.r[2], 1.25f);
  EXPECT_EQ(read("&NL\nI = 5/\n"), 186);
}

TEST_F(NamelistRead, RecordOfRecl) {
  // A record of exactly RECL characters reads back, CR LF included.
  ASSERT_EQ(read(" &NL I = 1234567890\r\n /\n", 19), 0);
  EXPECT_EQ(g.i, 1234567890);
  // " &NL I = " is 9 characters. Ten digits make the 19 that fit above; here eleven digits, a
  // blank and the slash make 22.
  EXPECT_EQ(read(" &NL I = 12345678901 /\n", 19), 104);
}

struct ErrorCase {
  const char* input;
  int32_t code;
};

// Googletest finds this overload through the argument's namespace and names a failing case by its
// input text instead of the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.input; }

class NamelistError : public NamelistRead, public ::testing::WithParamInterface<ErrorCase> {};

// Besides the code, a failed read must leave no partly read record and no active statement, or the
// next READ would start from stale state.
TEST_P(NamelistError, IsReturned) {
  EXPECT_EQ(read(GetParam().input), GetParam().code);
  EXPECT_EQ(vexil::unit_table[kUnit].rec.record_length, 0);
  EXPECT_EQ(vexil::io_state.active, 0);
}

// 4294967297 is 2^32 + 1 and would become the valid subscript 1 if cut to 32 bits; it must give
// 202. The long names have 32 letters and give 185, 188 or 193 for a group, an object or a
// component.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NamelistError,
    ::testing::Values(ErrorCase{"text &NL I=1/", 184}, ErrorCase{" & NL I=1/", 205},
                      ErrorCase{" &NL/ I=1/", 186}, ErrorCase{" &OTHER I=1/", 186},
                      ErrorCase{" &ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF I=1/", 185},
                      ErrorCase{" &NL 1=2/", 187}, ErrorCase{" &NL I\t= 2/", 187},
                      ErrorCase{" &NL ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF=1/", 188},
                      ErrorCase{" &NL I 5/", 189}, ErrorCase{" &NL J = 5/", 190},
                      ErrorCase{" &NL I(1) = 5/", 191}, ErrorCase{" &NL I%X = 5/", 192},
                      ErrorCase{" &NL P%ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF = 5/", 193},
                      ErrorCase{" &NL P%Z = 5/", 194}, ErrorCase{" &NL Q(1:2)%K(1) = 5/", 195},
                      ErrorCase{" &NL Q%K = 5/", 195}, ErrorCase{" &NL R(-1) = 5/", 196},
                      ErrorCase{" &NL R( 1) = 5/", 196}, ErrorCase{" &NL S(2) = 'A'/", 197},
                      ErrorCase{" &NL S(4:2) = 'A'/", 198}, ErrorCase{" &NL S(0:2) = 'A'/", 199},
                      ErrorCase{" &NL S(2:9) = 'A'/", 199}, ErrorCase{" &NL R(1:2 = 5/", 201},
                      ErrorCase{" &NL R(0) = 5/", 202}, ErrorCase{" &NL R(4) = 5/", 202},
                      ErrorCase{" &NL R(4294967297) = 1.0/", 202}, ErrorCase{" &NL R(3:1) = 5/", 203},
                      ErrorCase{" &NL R(1:3:0) = 5/", 204}, ErrorCase{" &NL R(1:2) = 1.0, I = 5/", 111},
                      ErrorCase{" &NL I = 5", -1}, ErrorCase{"", -1}));

TEST_F(NamelistRead, UnitErrors) {
  EXPECT_EQ(f90_readn(100, &g.group, -1), 147);
  EXPECT_EQ(f90_readn(33, &g.group, -1), 150);  // never connected
  connect(" &NL /");
  disconnect();
  EXPECT_EQ(f90_readn(kUnit, &g.group, -1), 148);  // closed
  connect(" &NL /");
  // Marks the last operation as a write without doing one, to reach the refusal of a READ that
  // follows output.
  vexil::unit_table[kUnit].rec.last_op = vexil::kWritten;
  EXPECT_EQ(f90_readn(kUnit, &g.group, -1), 146);
}

TEST_F(NamelistRead, UnknownTypeCodeIsFatal) {
  // Type code 99 matters once the input names ODD; that is why the other tests can share a group
  // that lists it.
  connect(" &NL ODD = 1 /");
  auto r = testing_support::run_in_child([&] { f90_readn(kUnit, &g.group, 0); });
  EXPECT_EQ(r.err, "Error: Impossible error in NAMELIST input\nProgram terminated by fatal error\n\n");
  EXPECT_TRUE(r.aborted());
}

TEST_F(NamelistRead, UnhandledErrorReportsTheNames) {
  connect(" &NL S(0:2) = 'A'/");
  auto r = testing_support::run_in_child([&] { f90_readn(kUnit, &g.group, 0); });
  EXPECT_EQ(r.err,
            "Error: Substring (0:2) out of bounds in input for object S of NAMELIST/NL/\n"
            "\nProgram terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

// A shape record has seven dimensions: a rank beyond them is a faulty
// descriptor, whether the object is taken whole or subscripted.
TEST_F(NamelistRead, ShapeOfMoreThanSevenDimensionsIsFatal) {
  float x = 0;
  namelist_shape shape{4, 8, {}};
  namelist_object obj{"X", &x, &shape, NML_REAL, 0, nullptr};
  const namelist_object* list[1] = {&obj};
  namelist_group group{"NL", list, 1};
  for (const char* text : {" &NL X = 1 /", " &NL X(1) = 1 /"}) {
    connect(text);
    // The abort is expected although -1 is passed: a faulty descriptor is fatal even where input
    // errors are returned as codes.
    auto r = testing_support::run_in_child([&] { f90_readn(kUnit, &group, -1); });
    EXPECT_EQ(r.err, "Error: Impossible error in NAMELIST input\nProgram terminated by fatal error\n\n") << text;
    EXPECT_TRUE(r.aborted()) << text;
  }
}

// Like a formatted READ, a NAMELIST READ that met the end of the file leaves
// the stream able to deliver what arrives later (a terminal, a growing file).
TEST_F(NamelistRead, ReadsWhatArrivesAfterAnEndOfFile) {
  connect(" &NL I = 1 /\n");
  ASSERT_EQ(f90_readn(kUnit, &g.group, -1), 0);
  ASSERT_EQ(f90_readn(kUnit, &g.group, -1), -1);
  // The text is appended through a second stream, and closing that stream flushes it to the file.
  // The unit is not reconnected, so the last read must get past the end of file it has already
  // met.
  FILE* more = std::fopen(dir.file("nl.txt").c_str(), "a");
  std::fputs(" &NL I = 2 /\n", more);
  std::fclose(more);
  ASSERT_EQ(f90_readn(kUnit, &g.group, -1), 0);
  EXPECT_EQ(g.i, 2);
}

}  // namespace
