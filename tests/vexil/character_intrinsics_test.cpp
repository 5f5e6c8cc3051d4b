// CHARACTER assignment, concatenation, comparison and the character
// intrinsics, called as compiled code calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "vexil/character.h"
#include "vexil/storage.h"

using testing_support::run_in_child;

namespace {

// Calls the CHARACTER runtime routines directly with address-and-length operands and compares
// their results with literal text, positions and codes. Scalar results that need storage come back
// in a char_temp, which taken copies out and then frees, while array results come back in vector
// descriptors that the tests free themselves. Calls that should stop the program run in a child
// process, so its error text can be compared and the abort does not end the test run. Comparisons
// and searches are driven by tables of operands with their expected answers.
const std::string kFatalTail = "\nProgram terminated by fatal error\n\n";

// Counts embedded zero bytes too, so "A\0"s has length 2 and reaches the routines whole.
int32_t len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Consumes the temporary: the text is copied before DeAlloc releases it. A zero length may come
// with a null address, so no string is built from the address then. t is passed by value, so the
// caller's char_temp still holds the freed address until the next routine overwrites it.
std::string taken(char_temp t) {
  std::string s = t.length ? std::string(t.address, static_cast<size_t>(t.length)) : std::string();
  DeAlloc(t.address, t.length);
  return s;
}

TEST(Chasgn, TruncatesPadsAndCopiesOverlappingOperands) {
  // The sixth byte is the terminator EXPECT_STREQ relies on. chasgn is told of five bytes, so it
  // must blank-fill bytes 4 and 5 and leave the sixth alone.
  char five[6] = "xxxxx";
  chasgn(five, 5, "ABC", 3);
  EXPECT_STREQ(five, "ABC  ");
  char three[4] = "xxx";
  chasgn(three, 3, "ABCDEF", 6);
  EXPECT_STREQ(three, "ABC");

  char s[] = "ABCDEFG";
  // A plain ascending byte copy would read bytes it had already overwritten and give ABABABA, so
  // the copy must work as if the source were saved first.
  chasgn(s + 2, 5, s, 5);  // source below the destination
  EXPECT_STREQ(s, "ABABCDE");
  char t[] = "ABCDEFG";
  // The mirror case: a descending copy would give GFGFGFG. The last two bytes, FG, lie outside the
  // destination and stay.
  chasgn(t, 5, t + 2, 5);  // source above
  EXPECT_STREQ(t, "CDEFGFG");
}

TEST(Chasgn, NegativeLengthsAreEmpty) {
  char guard[8] = "GGGGGGG";
  // The destination starts in the middle of guard, so a stray write on either side of it would
  // show.
  chasgn(guard + 4, -3, "AB", 2);  // writes nothing, before or after
  EXPECT_STREQ(guard, "GGGGGGG");
  // The source counts as empty, so the three destination bytes become blanks.
  chasgn(guard, 3, "AB", -5);
  EXPECT_STREQ(guard, "   GGGG");
}

TEST(Chcat, JoinsIntoNewStorage) {
  char_temp t{};
  EXPECT_EQ(taken(*chcat(&t, "AB", 2, "CDE", 3)), "ABCDE");
  // An empty result has no storage: address null and length 0, with nothing to free.
  chcat(&t, "", 0, "", -4);
  EXPECT_EQ(t.address, nullptr);
  EXPECT_EQ(t.length, 0);
  // The negative length adds nothing to the total, which is 0 + 1 = 1 rather than -1 + 1 = 0.
  EXPECT_EQ(taken(*chcat(&t, "AB", -1, "C", 1)), "C");
}

TEST(Chcat, TotalBeyondTheLengthRangeIsOutOfMemory) {
  auto r = run_in_child([] {
    char_temp t{};
    // INT32_MAX + 1 does not fit the 32-bit length. The operands are really one byte each, so the
    // total has to be rejected before any copying starts.
    chcat(&t, "A", INT32_MAX, "B", 1);
  });
  EXPECT_EQ(r.err, "Error: Out of memory" + kFatalTail);
  EXPECT_TRUE(r.aborted());
}

// The operands are std::string so that zero bytes inside them survive. The expected sign is for a
// against b; the test negates it for the swapped call.
struct Comparison {
  std::string a, b;
  int expected;  // sign
};

class Charcmp : public ::testing::TestWithParam<Comparison> {};

TEST_P(Charcmp, OrdersBytesUnsignedWithBlankPadding) {
  const Comparison& c = GetParam();
  // Reduces the result to -1, 0 or 1, so the tests do not depend on the magnitude charcmp returns.
  auto sign = [](int32_t v) { return (v > 0) - (v < 0); };
  EXPECT_EQ(sign(charcmp(c.a.data(), c.b.data(), len(c.a), len(c.b))), c.expected);
  EXPECT_EQ(sign(charcmp(c.b.data(), c.a.data(), len(c.b), len(c.a))), -c.expected);
}

using namespace std::string_literals;

// The shorter operand acts as if extended with blanks, code 32. "AB \x01" against "AB" ties on the
// third byte, then 1 < 32 gives -1; "AB\xC8" against "AB" compares 200 with 32 and gives 1. The s
// suffix keeps the zero bytes, at which a plain literal would be cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, Charcmp,
    ::testing::Values(Comparison{"AB", "AB   ", 0}, Comparison{"AB", "AB C", -1},
                      Comparison{"AB \x01", "AB", -1}, Comparison{"ABC", "ABD", -1},
                      Comparison{"", "   ", 0}, Comparison{"", "A", -1},
                      // zero bytes are compared, not taken as an end
                      Comparison{"A\0B"s, "A\0C"s, -1}, Comparison{"A\0"s, "A"s, -1},
                      // codes above 127 are above every ASCII code
                      Comparison{"AB\xC8", "AB", 1}, Comparison{"\xC8", "z", 1},
                      Comparison{"AB\xC8", "AB\x7F", 1}));

TEST(Charcmp, IsTransitiveOverHighAndLowBytes) {
  // The expected ascending order is A\0, A\x01, A, "A \xC8", A\x7F, A\xC8. Treating high bytes as
  // signed in one place and unsigned in another, say against padding but not against real bytes,
  // could create a cycle, which the triple loop would find.
  const std::string v[] = {"A", "A\x01", "A\x7F", "A\xC8", "A \xC8", "A\0"s};
  auto less = [](const std::string& x, const std::string& y) {
    return charcmp(x.data(), y.data(), len(x), len(y)) < 0;
  };
  for (auto& x : v)
    for (auto& y : v)
      for (auto& z : v)
        if (less(x, y) && less(y, z)) {
          EXPECT_TRUE(less(x, z)) << x << " " << y << " " << z;
        }
}

TEST(Adjust, MovesBlanksToTheOtherEnd) {
  char_temp t{};
  EXPECT_EQ(taken(*adjustl_ch(&t, "  AB", 4)), "AB  ");
  EXPECT_EQ(taken(*adjustr_ch(&t, "AB  ", 4)), "  AB");
  EXPECT_EQ(taken(*adjustl_ch(&t, "    ", 4)), "    ");
  EXPECT_EQ(taken(*adjustr_ch(&t, "A B", 3)), "A B");
  for (int32_t n : {0, -7}) {
    // On the first pass t still holds the address that the last taken call freed, so a null here
    // shows that the routine stored it.
    adjustl_ch(&t, "AB", n);
    EXPECT_EQ(t.address, nullptr);
    adjustr_ch(&t, "AB", n);
    EXPECT_EQ(t.address, nullptr);
    EXPECT_EQ(t.length, 0);
  }
}

// A 2 x 3 CHARACTER*4 array seen through a section that runs backwards along
// the first dimension.
struct CharSection : ::testing::Test {
  char storage[24];
  cptr_desc d{};
  void SetUp() override {
    // Six elements of four characters: " a1 ", "  b1", "c1  ", " d 1", four blanks and "f1  ". The
    // copy leaves out the literal's terminator, so storage is not a C string.
    std::memcpy(storage, " a1   b1c1   d 1    f1  ", 24);
    d.char_len = 4;
    d.address = storage + 4;  // element (1,1) of the section is storage element 2
    // The fields are extent, multiplier and lower bound, with the multiplier in bytes. Here -4
    // steps back one element and, in the next dimension, 8 steps forward one column of two.
    // Element (2,3) is therefore at 4 - 4 + 16 = 16, the blank one.
    d.dim[0] = {2, -4, 1};
    d.dim[1] = {3, 8, 1};
  }
};

TEST_F(CharSection, ArrayFormsVisitElementsInArrayOrder) {
  cvector_desc l{};
  adjustl_cha(&l, 2, &d, 4);
  ASSERT_EQ(l.char_len, 4);
  EXPECT_EQ(l.extent[0], 2);
  EXPECT_EQ(l.extent[1], 3);
  EXPECT_EQ(l.extent[2], 1);
  // The result is packed in array element order, whatever the multipliers of the source: storage
  // elements 2, 1, 4, 3, 6, 5.
  EXPECT_EQ(std::string(l.address, 24), "b1  a1  d 1 c1  f1      ");
  DeAlloc(l.address, 0);

  cvector_desc r{};
  adjustr_cha(&r, 2, &d, 4);
  EXPECT_EQ(std::string(r.address, 24), "  b1  a1 d 1  c1  f1    ");
  DeAlloc(r.address, 0);

  vector_desc n{};
  len_trima(&n, 2, &d, 4);
  auto* v = static_cast<int32_t*>(n.address);
  // Leading blanks count, so "  b1" gives 4 and " a1 " gives 3; the blank element gives 0.
  EXPECT_EQ((std::vector<int32_t>(v, v + 6)), (std::vector<int32_t>{4, 3, 4, 2, 2, 0}));
  DeAlloc(n.address, 0);
}

TEST_F(CharSection, EmptyArrayGivesAnEmptyTemporary) {
  d.dim[1].extent = 0;
  vector_desc n{};
  len_trima(&n, 2, &d, 4);
  // Unlike an empty char_temp, an empty array result has a non-null address, and it is still
  // freed.
  EXPECT_NE(n.address, nullptr);
  EXPECT_EQ(n.extent[1], 0);
  DeAlloc(n.address, 0);
}

TEST(Ichar, GivesTheUnsignedCode) {
  // Read as a signed char this byte would give -23.
  EXPECT_EQ(ichar("\xE9", 1), 233);
  EXPECT_EQ(iachar("\xE9", 1), 233);
  EXPECT_EQ(ichar("A", 1), 65);
}

TEST(Ichar, LengthOtherThanOneIsFatal) {
  auto two = run_in_child([] { ichar("AB", 2); });
  EXPECT_EQ(two.err, "Error: Invalid string length (2) to ICHAR" + kFatalTail);
  EXPECT_TRUE(two.aborted());
  auto negative = run_in_child([] { iachar("", -1); });
  EXPECT_EQ(negative.err, "Error: Invalid string length (-1) to IACHAR" + kFatalTail);
}

struct Search {
  const char* what;
  // The argument order is both addresses, the back flag, then both lengths. The three routines
  // share it, which lets one table drive them.
  int32_t (*fn)(const char*, const char*, int32_t, int32_t, int32_t);
  std::string s, t;
  int32_t back_flag;
  int32_t expected;
};

class Searches : public ::testing::TestWithParam<Search> {};

TEST_P(Searches, GivePositions) {
  const Search& c = GetParam();
  EXPECT_EQ(c.fn(c.s.data(), c.t.data(), c.back_flag, len(c.s), len(c.t)), c.expected)
      << c.what << "('" << c.s << "', '" << c.t << "', back=" << c.back_flag << ")";
}

// Positions count from the left even when searching backwards, so the last AB in ABAB is at 3. An
// empty substring matches at 1 forwards and at length + 1 = 4 backwards. VERIFY with an empty set
// finds the first or last character. "A\xC8" "B" is split because B would otherwise be read as
// part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Searches,
    ::testing::Values(Search{"index", charindex3, "ABC", "", 0, 1}, Search{"index", charindex3, "ABC", "", 1, 4},
                      Search{"index", charindex3, "", "", 1, 1}, Search{"index", charindex3, "ABC", "ABCD", 0, 0},
                      Search{"index", charindex3, "ABAB", "B", 0, 2}, Search{"index", charindex3, "ABAB", "B", 1, 4},
                      Search{"index", charindex3, "ABAB", "AB", 1, 3}, Search{"index", charindex3, "AAAB", "AAB", 0, 2},
                      Search{"scan", scan3, "FORTRAN", "TR", 0, 3}, Search{"scan", scan3, "FORTRAN", "TR", 1, 5},
                      Search{"scan", scan3, "FORTRAN", "", 0, 0}, Search{"scan", scan3, "", "A", 1, 0},
                      Search{"scan", scan3, "A\xC8" "B", "\xC8", 0, 2},
                      Search{"verify", verify3, "AAB", "A", 0, 3}, Search{"verify", verify3, "ABC", "", 0, 1},
                      Search{"verify", verify3, "ABC", "", 1, 3}, Search{"verify", verify3, "", "", 0, 0},
                      Search{"verify", verify3, "ABA", "AB", 1, 0}, Search{"verify", verify3, "XAA", "A", 1, 1}));

// Long, repetitive operands: the searches take linear time both ways.
TEST(Searches, LongRepetitiveOperands) {
  // Comparing afresh at each start could cost about 2^19 x 2^19 steps.
  std::string hay(1 << 20, 'a'), sub(1 << 19, 'a');
  hay[100] = 'b';
  sub.back() = 'b';
  // A match needs 2^19 - 1 letters a before the b, but the only b in hay has 100 before it.
  EXPECT_EQ(charindex3(hay.data(), sub.data(), 0, len(hay), len(sub)), 0);
  EXPECT_EQ(charindex3(hay.data(), sub.data(), 1, len(hay), len(sub)), 0);
  sub.back() = 'a';
  sub.front() = 'b';
  EXPECT_EQ(charindex3(hay.data(), sub.data(), 0, len(hay), len(sub)), 101);
  EXPECT_EQ(charindex3(hay.data(), sub.data(), 1, len(hay), len(sub)), 101);
  // The b is the 24th character of the substring and the 101st of hay, so the match starts at 101
  // - 23 = 78.
  EXPECT_EQ(charindex3(hay.data(), "aaaaaaaaaaaaaaaaaaaaaaab", 1, len(hay), 24), 78);
}

TEST(Searches, ForwardEntriesAndNegativeLengths) {
  EXPECT_EQ(charindex("ABAB", "B", 4, 1), 2);
  EXPECT_EQ(scan("FORTRAN", "TR", 7, 2), 3);
  EXPECT_EQ(verify("AAB", "A", 3, 1), 3);
  // A negative length is an empty string.
  EXPECT_EQ(charindex3("ABC", "A", 1, -1, 1), 0);
  // The empty substring is found just past the end, at 3 + 1.
  EXPECT_EQ(charindex3("ABC", "A", 1, 3, -2), 4);
  EXPECT_EQ(scan3("ABC", "A", 0, -5, 1), 0);
  EXPECT_EQ(verify3("ABC", "A", 1, 3, -1), 3);
}

TEST(LenTrim, CountsUpToTheLastNonBlank) {
  EXPECT_EQ(len_trim("AB  ", 4), 2);
  EXPECT_EQ(len_trim("    ", 4), 0);
  EXPECT_EQ(len_trim("", 0), 0);
  EXPECT_EQ(len_trim("AB", -3), 0);
  // A zero byte is not a blank, so trimming stops at it.
  EXPECT_EQ(len_trim(" \0 "s.data(), 3), 2);
  EXPECT_EQ(f90_len("ABC", 3), 3);
  EXPECT_EQ(f90_len("ABC", -3), 0);
}

}  // namespace
