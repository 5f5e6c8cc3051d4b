// READ and WRITE on CHARACTER variables and arrays, with formats and
// list-directed, as compiled code calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fatal.h"
#include "vexil/frame.h"
#include "vexil/internal_io.h"
#include "vexil/list_io.h"
#include "vexil/list_output.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

namespace {

// A null fmt selects list-directed output and passes length 0. The final 1 has conditions returned
// as codes, so callers can assert them. The statement works on var's own storage, so var must not
// be resized before f90_endiwrite.
int32_t start_write(std::string& var, const char* fmt) {
  return f90_iwrites(var.data(), static_cast<int32_t>(var.size()), fmt,
                     fmt ? static_cast<int32_t>(std::string(fmt).size()) : 0, 1);
}

// Each element is one record of len bytes, and the stride is in bytes: len 5 and n 3 put the
// records at offsets 0, 5 and 10. The descriptor points into storage, which must outlive it.
cptr_desc array_of(std::string& storage, int32_t len, int32_t n) {
  cptr_desc d{};
  d.address = storage.data();
  d.char_len = len;
  d.dim[0] = dim_desc{n, len, 1};
  return d;
}

TEST(InternalWrite, RecordIsBlankFilled) {
  std::string v(10, '?');
  ASSERT_EQ(start_write(v, "(A)"), 0);
  ASSERT_EQ(write_ch("abc", 3), 0);
  ASSERT_EQ(f90_endiwrite(), 0);
  EXPECT_EQ(v, "abc       ");
}

TEST(InternalWrite, ArrayRecordsInOrderAndTheRestUnchanged) {
  std::string s = "?????" "?????" "?????";
  cptr_desc d = array_of(s, 5, 3);
  ASSERT_EQ(f90_iwritea(1, &d, "(A/A)", 5, 1), 0);
  ASSERT_EQ(write_ch("one", 3), 0);
  ASSERT_EQ(write_ch("two", 3), 0);
  ASSERT_EQ(f90_endiwrite(), 0);
  EXPECT_EQ(s, "one  two  ?????");
}

TEST(InternalWrite, OverflowConditions) {
  std::string v(10, ' ');
  ASSERT_EQ(start_write(v, "(A)"), 0);
  // Eleven characters cannot fit the ten-byte record, which gives 100; running out of records
  // below gives 101 instead.
  EXPECT_EQ(write_ch("12345678901", 11), 100);
  std::string s(10, ' ');
  cptr_desc d = array_of(s, 5, 2);
  ASSERT_EQ(f90_iwritea(1, &d, "(A/A/A)", 7, 1), 0);
  ASSERT_EQ(write_ch("a", 1), 0);
  ASSERT_EQ(write_ch("b", 1), 0);
  // The format's second slash asks for a third record of a two-element array. Writing "b" still
  // returns 0, and the condition surfaces only with the next item.
  EXPECT_EQ(write_ch("c", 1), 101);
}

TEST(InternalWrite, EmptyArrayHasNoRecord) {
  std::string s = "guard";
  cptr_desc d = array_of(s, 5, 0);
  // Starting on zero elements succeeds; the first item to need a record gets 101. With no items
  // and an empty format, the statement ends normally.
  ASSERT_EQ(f90_iwritea(1, &d, "(I3)", 4, 1), 0);
  EXPECT_EQ(write_i(7), 101);
  ASSERT_EQ(f90_iwritea(1, &d, "()", 2, 1), 0);
  EXPECT_EQ(f90_endiwrite(), 0);
  EXPECT_EQ(s, "guard");
}

TEST(InternalWrite, NegativeStridesOfARank3SectionInElementOrder) {
  // A 2x2x2 array of CHARACTER*1, written through a section that reverses
  // every dimension.
  std::string s(8, '.');
  cptr_desc d{};
  d.char_len = 1;
  // The base is the last byte, since every stride is negative. Counting from zero, element (i,j,k)
  // lies at 7 - i - 2j - 4k: "b" at (1,0,0) goes to byte 6, "c" at (0,1,0) to byte 5 and "h" to
  // byte 0.
  d.address = s.data() + 7;
  d.dim[0] = dim_desc{2, -1, 1};
  d.dim[1] = dim_desc{2, -2, 1};
  d.dim[2] = dim_desc{2, -4, 1};
  ASSERT_EQ(f90_iwritea(3, &d, "(A1)", 4, 1), 0);
  for (const char* c : {"a", "b", "c", "d", "e", "f", "g", "h"}) ASSERT_EQ(write_ch(c, 1), 0);
  ASSERT_EQ(f90_endiwrite(), 0);
  EXPECT_EQ(s, "hgfedcba");
}

TEST(InternalWrite, ListDirectedFitsAScalarExactly) {
  std::string v(10, '?');
  ASSERT_EQ(start_write(v, nullptr), 0);
  ASSERT_EQ(lwrite_i(123456789), 0);
  ASSERT_EQ(f90_endiwrite(), 0);
  // One leading blank plus nine digits fills the ten bytes.
  EXPECT_EQ(v, " 123456789");
}

TEST(InternalRead, FormattedFields) {
  std::string r = "    123456  42";
  double x = 0;
  int32_t n = 0;
  // F10.2 takes the first ten characters; "123456" has no decimal point, so the last two digits
  // become the fraction, 1234.56. I4 takes the remaining "  42".
  ASSERT_EQ(f90_ireads(r.data(), 14, "(F10.2,I4)", 10, nullptr, -1), 0);
  ASSERT_EQ(read_d(&x), 0);
  ASSERT_EQ(read_i(&n), 0);
  ASSERT_EQ(f90_endiread(), 0);
  EXPECT_EQ(x, 1234.56);
  EXPECT_EQ(n, 42);
}

TEST(InternalRead, EndOfFileOnTheRecordAfterTheLast) {
  std::string s = "  7";
  cptr_desc d = array_of(s, 3, 1);
  int32_t a = 0, b = 0;
  ASSERT_EQ(f90_ireada(1, &d, "(I3/I3)", 7, nullptr, -1), 0);
  // The slash after the first value moves past the last record.
  EXPECT_EQ(read_i(&a), -1);
  // The value is stored before the slash runs, so the item is valid although its call returned -1.
  EXPECT_EQ(a, 7);
  (void)b;
}

TEST(InternalRead, WrongDescriptorAndNarrowing) {
  std::string r = "300 .T";
  int8_t small = 0;
  int8_t flag = 5;
  int32_t i = 0;
  ASSERT_EQ(f90_ireads(r.data(), 6, "(I3,1X,L2)", 10, nullptr, -1), 0);
  ASSERT_EQ(read_i1(&small), 0);
  ASSERT_EQ(read_l1(&flag), 0);
  ASSERT_EQ(f90_endiread(), 0);
  EXPECT_EQ(small, 44);  // the low-order 8 bits of 300
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(f90_ireads(r.data(), 6, "(L3)", 4, nullptr, -1), 0);
  // The code comes from the mismatch of an integer item with an L descriptor, before the field's
  // text matters.
  EXPECT_EQ(read_i(&i), 135);
  // A field that fails leaves a narrow item as it was.
  small = 9;
  ASSERT_EQ(f90_ireads(r.data(), 6, "(L3)", 4, nullptr, -1), 0);
  EXPECT_EQ(read_l1(&small), 181);
  EXPECT_EQ(small, 9);
}

TEST(InternalRead, CharacterFieldWiderThanTheItem) {
  std::string r = "ABCDEFGHIJ";
  char item[4];
  ASSERT_EQ(f90_ireads(r.data(), 10, "(A10)", 5, nullptr, -1), 0);
  ASSERT_EQ(read_ch(item, 4), 0);
  ASSERT_EQ(f90_endiread(), 0);
  // A field wider than the item delivers its rightmost characters: the first six of ten are
  // dropped.
  EXPECT_EQ(std::string(item, 4), "GHIJ");
}

// The descriptor has seven dimensions; a larger rank is refused before any
// of them is read.
TEST(InternalFiles, RankAboveSevenIsFatal) {
  std::string s = "abc";
  cptr_desc d = array_of(s, 3, 1);
  EXPECT_TRUE(testing_support::dies_with([&] { f90_iwritea(8, &d, "(A)", 3, 1); },
                                         "Invalid rank 8 for internal file"));
  EXPECT_TRUE(testing_support::dies_with([&] { f90_ireada(8, &d, "(A)", 3, nullptr, -1); },
                                         "Invalid rank 8 for internal file"));
}

}  // namespace

namespace {

// Failures come back as text naming the call and its code, so one string comparison covers both
// the record and the point of failure.
std::string written(const char* fmt, int32_t value) {
  std::string v(10, '?');
  if (int32_t rc = start_write(v, fmt)) return "start " + std::to_string(rc);
  if (int32_t rc = write_i(value)) return "item " + std::to_string(rc);
  f90_endiwrite();
  return v;
}

TEST(InternalWrite, GroupsThatOnlyMoveForwardAreWalkedInOneStep) {
  // The same records as the passes one by one would give...
  EXPECT_EQ(written("(3(2X),I1)", 7), "      7   ");
  // The first TL1 is stopped at the left edge, so the passes end at offsets 2, 3, 4 and 5, and the
  // digit lands in column 6.
  EXPECT_EQ(written("(4(TL1,2X),I1)", 7), "     7    ");
  // ...and a count of 2^31-1 ends at once instead of after minutes.
  EXPECT_EQ(written("(2147483647(1X),I1)", 7), "start 100");
  // Moving past the record's end is no error by itself: 2147483647 - 2147483646 leaves offset 1,
  // so the digit goes in column 2.
  EXPECT_EQ(written("(2147483647(1X),TL2147483646,I1)", 7), " 7        ");
}

TEST(InternalFiles, GroupsThatMoveLeftAreWalkedInOneStep) {
  // Both counts cancel, bringing the position back to column 1 before I1 transfers anything.
  EXPECT_EQ(written("(2000000000X,2000000000(TL1),I1)", 7), "7         ");
  std::string r = "5";
  int32_t n = 0;
  ASSERT_EQ(f90_ireads(r.data(), 1, "(2000000000X,2000000000(TL1),I1)", 32, nullptr, -1), 0);
  ASSERT_EQ(read_i(&n), 0);
  ASSERT_EQ(f90_endiread(), 0);
  EXPECT_EQ(n, 5);
}

}  // namespace
