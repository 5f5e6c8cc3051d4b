// List-directed input and NAMELIST statements driven as compiled code
// drives them: a specifier list with the group descriptor the compiler
// builds (fields unaligned), on a file unit over a handle, an internal
// file or the console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/frame.h"
#include "tests/support/child.h"
#include "tests/support/namelist_group.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the text NAMELIST output produces, what namelist and list-directed input accept, and the
// IOSTAT= value for input they refuse. In NamelistFile, connect fills a file and enters it as unit
// 10, statement runs one namelist call on a Group descriptor, and write and read wrap both with a
// close. List-directed tests mostly use ListRead, which runs the whole READ on an internal file in
// its constructor. The last tests run in a child process because they use the console or end the
// program.
int32_t one_item = 1;

constexpr uint16_t code(int number, int kind = 0) { return static_cast<uint16_t>(number | (kind << 8)); }
const uint16_t kUnit = code(22, 2), kIostat = code(11, 2), kNamelist = code(41), kInternal = code(27, 9);

using testing_support::Group;

// Unit 10 on a file of the temporary directory.
struct NamelistFile : testing::Test {
  testing_support::TempDir dir;
  std::string name = dir.file("nml.txt");
  void connect(const std::string& contents) {
    // The temporary stream is destroyed at the end of this statement, so the contents are on disk
    // before the runtime opens the file.
    std::ofstream(name, std::ios::binary) << contents;
    int16_t handle = -1, error = -1;
    OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
    ASSERT_EQ(error, 0);
    INITIO_h();
    // The entry is made after INITIO_h, so the initialisation cannot undo it.
    IOF77_h_.unit_table[10] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | (7u << 16) | static_cast<uint16_t>(handle);
  }
  // Taking the entry point as a parameter lets READ and WRITE share one specifier list of three
  // pairs. The descriptor is passed as raw bytes holding the variables' addresses, so those must
  // outlive the call.
  int32_t statement(int32_t (*entry)(const int16_t*, ...), const Group& g) {
    const int32_t unit = 10;
    int32_t iostat = -99;
    const int16_t count = 6;
    entry(&count, &kUnit, &unit, &kNamelist, g.bytes.data(), &kIostat, &iostat);
    return iostat;
  }
  int32_t write(const Group& g) {
    // Connecting with empty contents truncates the file, so written returns the text of this
    // statement alone.
    connect("");
    const int32_t iostat = statement(WNML_hh, g);
    CLOSE_UNITS_h();
    return iostat;
  }
  std::string written() { return testing_support::read_file(name); }
  int32_t read(const std::string& text, const Group& g) {
    connect(text);
    const int32_t iostat = statement(RNML_hh, g);
    CLOSE_UNITS_h();
    return iostat;
  }
};

TEST_F(NamelistFile, WritesTheGroupText) {
  int32_t i = -5;
  int32_t a[6] = {1, 2, 3, 4, 5, 6};
  int16_t k = 7;
  double x = 2.5;
  // Logicals count as true when any bit is set: 2 has its lowest bit clear, and 256 in L4 has an
  // empty low byte, yet both must be written as T.
  uint8_t l = 2;
  int32_t l4[2] = {0, 256};
  char c[6] = {'I', 'T', '\'', 'S', ' ', ' '};
  Group g("GRP");
  g.var("I", 2, &i).var("A", 2, a, {1, 6}).var("K", 1, &k).var("X", 4, &x).var("L", 11, &l).var("L4", 8, l4, {0, 1});
  g.var("C", 9, c, {}, 6);
  ASSERT_EQ(write(g), 0);
  EXPECT_EQ(written(),
            "&GRP\r\n"
            "I =           -5\r\n"
            "A =            1            2            3            4 \r\n"
            "           5            6 \r\n"
            "K =            7\r\n"
            "X =           2.50000000000    \r\n"
            "L = T\r\n"
            "L4 = F T \r\n"
            "C = 'IT''S  '\r\n"
            "/\r\n");
}

TEST_F(NamelistFile, WhatIsWrittenReadsBack) {
  int32_t a[5] = {10, -20, 30, 0, 2147483647};
  // These reals are short decimals, so the digits written give the same bits back. A value such as
  // 1/3 needs more digits than the twelve seen in WritesTheGroupText and would fail the memcmp
  // below.
  double x[3] = {0.1, -1e300, 3.0};
  float z[2] = {1.5f, -2.25f};
  char c[5] = {'\'', 'a', '\'', '\'', 'b'};
  uint8_t l = 1;
  int8_t b = -128;
  Group g("ROUND");
  g.var("A", 2, a, {-2, 2}).var("X", 4, x, {1, 3}).var("Z", 5, z).var("C", 9, c, {}, 5).var("L", 11, &l).var("B", 10, &b);
  ASSERT_EQ(write(g), 0);
  const std::string text = written();
  int32_t a2[5] = {};
  double x2[3] = {};
  float z2[2] = {};
  char c2[5] = {};
  uint8_t l2 = 0;
  int8_t b2 = 0;
  // The second group has the same names over other variables, so the values compared can only come
  // from the text.
  Group h("ROUND");
  h.var("A", 2, a2, {-2, 2}).var("X", 4, x2, {1, 3}).var("Z", 5, z2).var("C", 9, c2, {}, 5).var("L", 11, &l2).var("B", 10, &b2);
  ASSERT_EQ(read(text, h), 0) << text;
  EXPECT_EQ(std::memcmp(a, a2, sizeof a), 0);
  EXPECT_EQ(std::memcmp(x, x2, sizeof x), 0);
  EXPECT_EQ(std::memcmp(z, z2, sizeof z), 0);
  EXPECT_EQ(std::string(c2, 5), std::string(c, 5));
  EXPECT_EQ(l2, 1);
  EXPECT_EQ(b2, -128);
}

TEST_F(NamelistFile, InputSelectsElementsRepeatsAndSkipsOtherGroups) {
  struct Case {
    const char* text;
    std::vector<int32_t> a;
    const char* c;
  };
  // A null value keeps what was there: "2*7, ,1" gives 7, 7, the old 0 and 1. An array element
  // takes 4.9 as 4, while the scalar I = 1.5 in InputErrors is refused with 52. Text too long for
  // its substring is cut, so C(5:) = 'xyz' stores "xy" in the last two positions.
  const Case cases[] = {
      {"&OTHER A = 9 /\r\n&G A(2) = 5 /\r\n", {0, 5, 0, 0}, "......"},
      {"&g\r\n a = 2*7, ,1\r\n /", {7, 7, 0, 1}, "......"},
      {"&G A = 2*, 3 4.9/", {0, 0, 3, 4}, "......"},
      {"&G A = 4*-3 /", {-3, -3, -3, -3}, "......"},
      {"&G A(3)=8, C(2:3) = 'xy' /", {0, 0, 8, 0}, ".xy..."},
      {"&G C = 'it''s' A(4) = 1/", {0, 0, 0, 1}, "it's  "},
      {"&G C(5:) = 'xyz' /", {0, 0, 0, 0}, "....xy"},
      {"&G\r\n/", {0, 0, 0, 0}, "......"},
  };
  for (const Case& k : cases) {
    int32_t a[4] = {};
    // Dots and zeros mark what input left alone; blanks appear only where a short constant was
    // padded.
    char c[7] = "......";
    Group g("G");
    g.var("A", 2, a, {1, 4}).var("C", 9, c, {}, 6);
    EXPECT_EQ(read(k.text, g), 0) << k.text;
    EXPECT_EQ(std::vector<int32_t>(a, a + 4), k.a) << k.text;
    EXPECT_EQ(std::string(c, 6), k.c) << k.text;
  }
}

// Elements of one byte take their own values: nothing beyond them is stored.
TEST_F(NamelistFile, ByteElementsKeepTheirNeighbours) {
  // The one-byte arrays lie next to each other, so an element stored with a wider type would
  // overwrite its neighbour or a guard.
  struct Bytes {
    uint8_t guard1 = 0xAA;
    uint8_t l[3] = {};
    char c[3] = {'.', '.', '.'};
    int8_t k[2] = {};
    uint8_t guard2[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  } b;
  Group g("G");
  g.var("L", 11, b.l, {1, 3}).var("C", 9, b.c, {1, 3}, 1).var("K", 10, b.k, {1, 2});
  // After 12 only K(2) is left, so the repeat count of 2 goes one past the end and gives 179. In
  // both texts the null third value of C must keep its dot.
  ASSERT_EQ(read("&G L = T F .TRUE. C = 'x' , 'y' , , K = 12 2*-7 /", g), 179);
  ASSERT_EQ(read("&G L = T F .TRUE. C = 'x' , 'y' , , K = 12 -7 /", g), 0);
  EXPECT_EQ(b.l[0], 1);
  EXPECT_EQ(b.l[1], 0);
  EXPECT_EQ(b.l[2], 1);
  EXPECT_EQ(std::string(b.c, 3), "xy.");
  EXPECT_EQ(b.k[0], 12);
  EXPECT_EQ(b.k[1], -7);
  EXPECT_EQ(b.guard1, 0xAA);
  for (uint8_t v : b.guard2) EXPECT_EQ(v, 0xAA);
}

// Each error of namelist input, as its IOSTAT= value (the message less 50).
TEST_F(NamelistFile, InputErrors) {
  struct Case {
    std::string text;
    int32_t iostat;
  };
  // 4294967297 is 2^32 + 1 and would become the valid subscript 1 if cut to 32 bits; the
  // twenty-digit one exceeds 64 bits as well. M has two dimensions, so one subscript is 181, as
  // two are for A. A file that ends inside the group gives 177, one without the group -1.
  const Case cases[] = {
      {"&G B = 1 /", 180},
      {"&G " + std::string(33, 'A') + " = 1 /", 180},
      {"&G A(5) = 1 /", 182},
      {"&G A(0) = 1 /", 182},
      {"&G A(4294967297) = 1 /", 182},
      {"&G A(99999999999999999999) = 1 /", 182},
      {"&G A(1,2) = 1 /", 181},
      {"&G M(1) = 1 /", 181},
      {"&G A(x) = 1 /", 52},
      {"&G I 5 /", 52},
      {"&G C(0:2) = 'x' /", 182},
      {"&G C(3:2) = 'x' /", 182},
      {"&G C(2:9) = 'x' /", 182},
      {"&G C(2:3 = 'x' /", 178},
      {"&G A = 5*1 /", 179},
      {"&G A = 1 2 3 4 5 /", 179},
      {"&G A = 1 2 3 4 'x' /", 179},
      {"&G A = 70000*1 /", 62},
      {"&G A = 0*1 /", 62},
      {"&G I = 70000*1 /", 62},
      {"&G I = 0*1 /", 62},
      {"&G K = 300 /", 53},
      {"&G A = 1 2 3 3E9 /", 53},
      {"&G Z = 1.0 /", 93},
      {"&G Z = (1.0, 2.0\r\n /", 91},
      {"&G I = 1.5 /", 52},
      {"&G", 177},
      {"&G I = 1", 177},
      {"&G I =\r\n 1 /", 177},
      {"&G\r\n\r\n", 177},
      {"&OTHER I = 1 /", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    int32_t i = 0, a[4] = {};
    int32_t m[4] = {};
    int8_t k = 0;
    float z[2] = {};
    char ch[4] = {};
    Group g("G");
    g.var("I", 2, &i).var("A", 2, a, {1, 4}).var("M", 2, m, {1, 2, 1, 2}).var("K", 10, &k).var("Z", 5, z);
    g.var("C", 9, ch, {}, 4);
    EXPECT_EQ(read(c.text, g), c.iostat) << c.text;
  }
}

TEST_F(NamelistFile, MultipleSubscriptsAreColumnMajor) {
  int32_t m[6] = {};
  Group g("G");
  // With bounds 0:1 and -1:1 the offset is i + 2 * (j + 1), so M(1,0) is element 3 and M(0,1) is
  // element 4.
  g.var("M", 2, m, {0, 1, -1, 1});
  ASSERT_EQ(read("&G M(1,0) = 5, M(0,1) = 6 /", g), 0);
  EXPECT_EQ(m[3], 5);
  EXPECT_EQ(m[4], 6);
}

TEST_F(NamelistFile, ElementsOfCharacterArraysAndTheirSubstrings) {
  char c[3][4];
  std::memset(c, '.', sizeof c);
  Group g("G");
  g.var("C", 9, c, {1, 3}, 4);
  // The repeat starts at the last of three elements, so a second value has no place and the
  // statement ends in 179.
  ASSERT_EQ(read("&G C(2)(2:3) = 'xyz', C(3) = 2*'ab' /", g), 179);
  ASSERT_EQ(read("&G C(2)(2:3) = 'xyz', C(3) = 'ab' /", g), 0);
  // C(2) covers bytes 4 to 7 and its substring 2:3 bytes 5 and 6, which take "xy" of 'xyz'. C(3)
  // is padded with blanks.
  EXPECT_EQ(std::string(&c[0][0], 12), ".....xy.ab  ");
}

// A file connected by OPEN takes the group and gives it back after a new OPEN.
TEST_F(NamelistFile, GroupsGoThroughFilesConnectedByOpen) {
  const uint16_t kFile = code(7, 9);
  const int32_t unit = 10;
  const auto len = static_cast<int32_t>(name.size());
  const int16_t four = 4, two = 2;
  int32_t a[3] = {4, -5, 6};
  Group g("G");
  g.var("A", 2, a, {1, 3});
  INITIO_h();
  for (bool input : {false, true}) {
    // No FORM= is given, and the namelist statements still work, so the unit is formatted by
    // default. The first OPEN also has to create the file.
    OPEN_hh(&four, &kUnit, &unit, &kFile, name.data(), len);
    EXPECT_EQ(statement(input ? RNML_hh : WNML_hh, g), 0);
    CLOS_hh(&two, &kUnit, &unit);
    if (!input) {
      EXPECT_EQ(written(), "&G\r\nA =            4           -5            6 \r\n/\r\n");
      // Clears the array after the WRITE, so the values checked at the end must have come from the
      // file.
      std::memset(a, 0, sizeof a);
    }
  }
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(a[1], -5);
  EXPECT_EQ(a[2], 6);
}

TEST_F(NamelistFile, BadDescriptorsAreRefused) {
  int32_t i = 0;
  Group bad_type("G");
  bad_type.var("I", 12, &i);
  Group bad_bounds("G");
  bad_bounds.var("I", 2, &i, {3, 1});
  Group huge("G");
  // The bounds ask for 100000 * 100000 = 10^10 elements, more than a 32-bit count can hold.
  huge.var("I", 4, &i, {1, 100000, 1, 100000});
  Group negative("G");
  negative.var("I", 2, &i);
  const int32_t n = -1;
  // The first four bytes of the descriptor hold the number of variables.
  std::memcpy(negative.bytes.data(), &n, 4);
  Group short_entry("G");
  short_entry.var("I", 2, &i, {1, 2});
  short_entry.bytes[4 + 2] = 10;  // the entry's size: less than its own fields
  // The same code in both directions shows that the descriptor is checked for input and output
  // alike, whatever text the file holds.
  for (const Group* g : {&bad_type, &bad_bounds, &huge, &negative, &short_entry}) {
    EXPECT_EQ(write(*g), 51);
    EXPECT_EQ(read("&G I = 1 /", *g), 51);
  }
}

TEST_F(NamelistFile, UnitsMustBeConnectedFormattedFiles) {
  int32_t i = 0;
  Group g("G");
  g.var("I", 2, &i);
  struct Case {
    uint32_t clear, set;
    int32_t read_iostat, write_iostat;
  };
  // An unformatted or transparent unit gives 51 for a READ but 90 for a WRITE; an unconnected one
  // gives 94 for both.
  const Case cases[] = {
      {OMBRA_UNIT_CONNECTED, 0, 94, 94},
      {OMBRA_UNIT_FORMATTED, 0, 51, 90},
      {0, OMBRA_UNIT_TRANSPARENT, 51, 90},
  };
  for (const Case& c : cases) {
    for (bool input : {true, false}) {
      connect("&G I = 1 /");
      uint32_t& entry = IOF77_h_.unit_table[10];
      const uint32_t kept = entry;
      entry = (entry & ~c.clear) | c.set;
      EXPECT_EQ(statement(input ? RNML_hh : WNML_hh, g), input ? c.read_iostat : c.write_iostat);
      // The real entry must be back before the units are closed, since the changed one may no
      // longer say that the unit is connected.
      entry = kept;
      CLOSE_UNITS_h();
    }
  }
  EXPECT_EQ(i, 0);
}

TEST_F(NamelistFile, LinesLongerThanTheRecordAreRefused) {
  char c[200];
  std::memset(c, 'x', sizeof c);
  Group g("G");
  g.var("C", 9, c, {}, sizeof c);
  connect("");
  // The length in recl counts once this bit is set. The constant of 200 characters does not fit in
  // 80 and is refused, not split over lines.
  IOF77_h_.unit_table[10] |= OMBRA_UNIT_RECL_GIVEN;
  IOF77_h_.recl[10] = 80;
  EXPECT_EQ(statement(WNML_hh, g), 176);
  CLOSE_UNITS_h();
}

// A list-directed READ on unit 10 of the records in TEXT.
TEST_F(NamelistFile, QuotedConstantsCrossRecordsUnlessRepeated) {
  struct Case {
    const char* text;
    int32_t iostat;
    const char* first;
  };
  // A constant that runs over the end of a record is joined without the line break, giving
  // "abcdef". With a repeat count the same constant is refused with 85.
  const Case cases[] = {
      {"'abc\r\ndef' 'x'\r\n", 0, "abcdef"},
      {"2*'abc\r\ndef'\r\n", 85, ""},
      {"1 2\r\n 3 'gh'\r\n", 0, "gh    "},
  };
  for (const Case& c : cases) {
    connect(c.text);
    char v[2][6] = {};
    int32_t n[3] = {};
    const int32_t unit = 10, three = 3, two = 2;
    int32_t iostat = -99;
    const int16_t count = 4;
    RSF1_hh(&count, &kUnit, &unit, &kIostat, &iostat);
    // The text starting with a digit reads three integers and one string; the others read two
    // strings in one call.
    if (std::string(c.text)[0] == '1') I4_hRSF(n, &three);
    CH_hRSF(&v[0][0], std::string(c.text)[0] == '1' ? &one_item : &two, 6);
    WSF2_h();
    CLOSE_UNITS_h();
    EXPECT_EQ(iostat, c.iostat) << c.text;
    if (c.iostat == 0) {
      EXPECT_EQ(std::string(v[0], 6), c.first) << c.text;
    }
  }
}

// List-directed READ from a one-record internal file.
struct ListRead {
  // The copy serves as the internal file and must stay in place while the items are read from it.
  std::string area;
  int32_t iostat = -99;
  ListRead(const std::string& record, const std::function<void()>& items) : area(record) {
    const auto n = static_cast<int32_t>(area.size());
    const int16_t count = 4;
    RSF1_hh(&count, &kInternal, area.data(), &kIostat, &iostat, n);
    // The items run between the entry and the closing call, so iostat is final once the
    // constructor returns.
    items();
    WSF2_h();
  }
};

int32_t one = 1;

TEST(ListDirectedRead, ValuesNullsRepetitionsAndSlash) {
  struct Case {
    const char* text;
    std::vector<int32_t> expected;
  };
  // The -1 in an expected list marks a variable that input left alone, by a null value or after
  // the slash. The prefixes ":" and "!" introduce octal and hexadecimal, so :10 is 8 and !1f is
  // 31. Values beyond the fourth are ignored.
  const Case cases[] = {
      {"3*7 9", {7, 7, 7, 9}},
      {"1,,3 4", {1, -1, 3, 4}},
      {"1 /", {1, -1, -1, -1}},
      {"2*,5 6", {-1, -1, 5, 6}},
      {"  4 , 5,6,7,8", {4, 5, 6, 7}},
      {"Z'FF' O'17' B'101' :10", {255, 15, 5, 8}},
      {"!1f 0x10 2*", {31, 16, -1, -1}},
  };
  for (const Case& c : cases) {
    int32_t v[4] = {-1, -1, -1, -1};
    ListRead r(c.text, [&] {
      // One call per variable means that the rest of a repeat such as 3*7 must be carried over
      // from call to call.
      for (int32_t& x : v) I4_hRSF(&x, &one);
    });
    EXPECT_EQ(r.iostat, 0) << c.text;
    EXPECT_EQ(std::vector<int32_t>(v, v + 4), c.expected) << c.text;
  }
}

TEST(ListDirectedRead, RealsComplexesCharactersAndLogicals) {
  double x = 0;
  float z[2] = {};
  char c[8] = {};
  int32_t bytes = 0;
  uint32_t l = 7;
  // The blank inside "1.5E 3" belongs to the exponent, so the value is 1500. A quoted constant
  // read into an INTEGER stores its characters as bytes.
  ListRead r("1.5E 3 (1.0, 2.0) 'it''s' 'IT''S' .TRUE.", [&] {
    D8_hRSF(&x, &one);
    C8_hRSF(z, &one);
    CH_hRSF(c, &one, 8);
    I4_hRSF(&bytes, &one);
    L4_hRSF(&l, &one);
  });
  EXPECT_EQ(r.iostat, 0);
  EXPECT_EQ(x, 1500.0);
  EXPECT_EQ(z[0], 1.0f);
  EXPECT_EQ(z[1], 2.0f);
  EXPECT_EQ(std::string(c, 8), "it's    ");
  EXPECT_EQ(std::memcmp(&bytes, "IT'S", 4), 0);
  EXPECT_EQ(l, 1u);
}

TEST(ListDirectedRead, RepeatedComplexAndCharacterValues) {
  double z[4] = {};
  char c[2][3] = {};
  ListRead r("2*(1.5,-2) 2*'ab'", [&] {
    const int32_t two = 2;
    // One call asks for two complex values, so the repeated constant has to fill both pairs of
    // doubles.
    CD_hRSF(z, &two);
    CH_hRSF(&c[0][0], &two, 3);
  });
  EXPECT_EQ(r.iostat, 0);
  EXPECT_EQ(z[0], 1.5);
  EXPECT_EQ(z[1], -2.0);
  EXPECT_EQ(z[2], 1.5);
  EXPECT_EQ(z[3], -2.0);
  EXPECT_EQ(std::string(c[1], 3), "ab ");
}

TEST(ListDirectedRead, Errors) {
  struct Case {
    const char* text;
    int kind;  // 2 INTEGER*4, 5 COMPLEX*8
    int32_t iostat;
  };
  // A complex value without its opening parenthesis is 93 and one without the closing one 91,
  // while faults inside the parentheses give 52. The last number exceeds 2147483647 and gives 53.
  const Case cases[] = {
      {"0*5", 2, 62},        {"*5", 2, 62},       {"70000*1", 2, 62}, {"2*3*4", 2, 52},
      {"Z'FF", 2, 52},        {"'abc", 2, 52},      {"1.0 2.0", 5, 93}, {"(1.0, 2.0", 5, 91},
      {"(,1.0)", 5, 52},      {"(1.0/2.0)", 5, 52}, {"1)", 2, 52},
      {"99999999999", 2, 53},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    float z[2] = {};
    ListRead r(c.text, [&] {
      if (c.kind == 5) C8_hRSF(z, &one);
      else I4_hRSF(&v, &one);
    });
    EXPECT_EQ(r.iostat, c.iostat) << c.text;
  }
}

TEST(ListDirectedRead, TypelessConstantsAreRefusedUnderTheAnsiFlag) {
  int32_t v = 0;
  ListRead r("Z'FF'", [&] {
    // The flag is set after the entry call, so it is the item call that looks at it. The same
    // constant gives 255 in the test without the flag.
    IOF77_h_.io.ansi_flag = 1;
    I4_hRSF(&v, &one);
  });
  EXPECT_EQ(r.iostat, 52);
}

// Namelist errors with no IOSTAT= end the program with their message.
TEST(NamelistReport, UnknownNameEndsTheProgram) {
  auto r = testing_support::run_in_child(
      [] {
        unsetenv("OMBRARUN77");
        unsetenv("OMBRAPRECON");
        OMBRAINIT__();
        // Marks the I/O blocks as not set up, so that state from earlier tests does not pass for a
        // finished initialisation.
        IOF77_h_.io.initialised = 0;
        int32_t i = 0;
        Group g("G");
        g.var("I", 2, &i);
        const int32_t unit = 5;
        // Two pairs and no IOSTAT=, so the unknown name J has to end the program with status 1.
        const int16_t count = 4;
        RNML_hh(&count, &kUnit, &unit, &kNamelist, g.bytes.data());
      },
      "&G J = 1 /\n");
  EXPECT_EQ(r.err, "I/O error on Fortran unit 5:Error: Invalid identifier in namelist input group\n");
  EXPECT_TRUE(r.exited(1));
}

TEST(NamelistReport, ConsoleLinesGoThroughTheRecordWriter) {
  auto r = testing_support::run_in_child([] {
    unsetenv("OMBRARUN77");
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    IOF77_h_.io.initialised = 0;
    int32_t a[2] = {3, 4};
    Group g("G");
    g.var("A", 2, a, {1, 2});
    const int32_t unit = 6;
    const int16_t count = 4;
    WNML_hh(&count, &kUnit, &unit, &kNamelist, g.bytes.data());
  });
  // Console lines end in a bare newline, where the file tests expect CR LF.
  EXPECT_EQ(r.out, "&G\nA =            3            4 \n/\n");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
