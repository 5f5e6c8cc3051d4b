// CHARACTER array assignment and concatenation: truncation and blank padding,
// sections, negative lengths, oversized results and the shape messages.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/arrays.h"
#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/character_arrays.h"
#include "vexil/storage.h"

using namespace testing_support;

namespace {

// Describes text as a contiguous character array and sets the unused extents to 1. The length is
// stored as given, even when negative, and the string must outlive the descriptor.
cvector_desc contiguous(std::string& text, int32_t len, std::vector<int32_t> extents) {
  cvector_desc v{};
  v.address = text.data();
  v.char_len = len;
  for (int k = 0; k < MAX_RANK; ++k) v.extent[k] = k < static_cast<int>(extents.size()) ? extents[k] : 1;
  return v;
}

// Copies the elements out before releasing the block, so a result can be taken only once.
std::vector<std::string> take(cvector_desc r) {
  std::vector<std::string> v = elements(r);
  DeAlloc(r.address, 0);
  return v;
}

struct ScalarCase {
  int32_t dest_len;
  int32_t scalar_len;
  std::string expected;  // the whole destination afterwards, two elements
};

class ScalarAssignment : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarAssignment, CutsOrPadsEachElement) {
  const ScalarCase& c = GetParam();
  // A negative length counts as 0 for the buffer size, and the question marks would reveal any
  // byte left unwritten. The copy lets both entry points start from the same contents.
  std::string dest(2 * std::max(c.dest_len, 0), '?'), other = dest;
  vec_ch_asgn_scalar_ch(contiguous(dest, c.dest_len, {2}), "ABC", c.scalar_len);
  EXPECT_EQ(dest, c.expected);
  // The descriptor is built with a length of at least 0, and the real, possibly negative, length
  // is put in afterwards so that the call itself has to deal with it.
  cptr_desc d = char_desc(other.data(), {2}, std::max(c.dest_len, 0));
  d.char_len = c.dest_len;
  array_ch_asgn_scalar_ch(1, &d, "ABC", c.scalar_len);
  EXPECT_EQ(other, c.expected);
}

// With ABC as the value, length 5 pads to ABC and two blanks, and length 2 cuts to AB. A scalar
// length of -4 counts as empty and leaves blanks only. A destination length of 0 or less stores
// nothing.
INSTANTIATE_TEST_SUITE_P(Lengths, ScalarAssignment,
                         ::testing::Values(ScalarCase{5, 3, "ABC  ABC  "}, ScalarCase{2, 3, "ABAB"},
                                           ScalarCase{0, 3, ""}, ScalarCase{3, -4, "      "},
                                           ScalarCase{-1, 3, ""}));

TEST(ArrayAssignment, CopiesBetweenSectionsElementByElement) {
  std::string src = "aabbccddeeff";  // 2 x 3 of CHARACTER*2
  // (2:1:-1, 3:1:-1) of the source into a contiguous CHARACTER*3 array.
  cptr_desc rev = char_desc(src.data(), {2, 3}, 2, {{2, 1, -1}, {3, 1, -1}});
  std::string dest(18, '?');
  // The reversed section yields ff, ee, dd, cc, bb, aa in element order, and each one gains a
  // blank to fill the length of 3.
  vec_ch_asgn_array_ch(contiguous(dest, 3, {2, 3}), 2, &rev);
  EXPECT_EQ(dest, "ff ee dd cc bb aa ");

  // Into every other element of a CHARACTER*1 section.
  std::string narrow(12, '-');
  // The section covers 6 of the 12 characters. Each two-character source element is cut to its
  // first character, and the dashes in between must survive.
  cptr_desc every_other = char_desc(narrow.data(), {12}, 1, {{1, 12, 2}});
  cptr_desc flat = char_desc(src.data(), {6}, 2);
  array_ch_asgn_array_ch(1, &every_other, 0, &flat);
  EXPECT_EQ(narrow, "a-b-c-d-e-f-");
}

TEST(Concatenation, JoinsElementsWithAScalarOrAnArray) {
  std::string ab = "AB";
  cptr_desc a = char_desc(ab.data(), {2}, 1);
  cvector_desc r;
  chcat_as(&r, 1, &a, "XY", 2);
  // Each result element has the two lengths added together, 1 + 2 = 3, while the extents come from
  // the array operand.
  EXPECT_EQ(r.char_len, 3);
  EXPECT_EQ(r.extent[0], 2);
  EXPECT_EQ(take(r), (std::vector<std::string>{"AXY", "BXY"}));
  EXPECT_EQ(take(*chcat_sa(&r, 1, "XY", 2, &a)), (std::vector<std::string>{"XYA", "XYB"}));
  std::string grid = "abcdef";
  // Both operands describe the same text, the second with its subscripts reversed, so the pairs
  // match by element order and not by address: a with f, b with e, and so on.
  cptr_desc g = char_desc(grid.data(), {3, 2}, 1), rev = char_desc(grid.data(), {3, 2}, 1, {{3, 1, -1}, {2, 1, -1}});
  chcat_aa(&r, 2, &g, &rev);
  EXPECT_EQ(r.extent[1], 2);
  EXPECT_EQ(take(r), (std::vector<std::string>{"af", "be", "cd", "dc", "eb", "fa"}));
  // A negative scalar length counts as 0.
  EXPECT_EQ(take(*chcat_as(&r, 1, &a, "XY", -3)), (std::vector<std::string>{"A", "B"}));
}

// A result can be empty because it has no elements or because its elements have length 0. In the
// first case the length is still worked out, 4 + 2 = 6, and in both the block is real and has to
// be released.
TEST(Concatenation, NothingToCopyStillGivesAFreeableResult) {
  std::string none;
  cptr_desc empty = char_desc(none.data(), {0}, 4);
  cvector_desc r;
  chcat_as(&r, 1, &empty, "XY", 2);
  EXPECT_EQ(r.char_len, 6);
  ASSERT_NE(r.address, nullptr);
  DeAlloc(r.address, 0);
  std::string ab = "AB";
  cptr_desc zero = char_desc(ab.data(), {2}, 0);
  chcat_sa(&r, 1, "", 0, &zero);
  EXPECT_EQ(r.char_len, 0);
  ASSERT_NE(r.address, nullptr);
  DeAlloc(r.address, 0);
}

class CharacterFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(CharacterFatal, StopsWithItsMessage) { expect_fatal(GetParam()); }

// Backing text for the fatal cases. The shape cases stay within its 16 characters; the oversized
// ones claim far more and must stop before reading it.
std::string g_text(16, 'x');
cvector_desc g_r;

const FatalCase kFatal[] = {
    {"VectorShape",
     [] {
       cptr_desc s = char_desc(g_text.data(), {2, 3}, 1);
       // The first extents agree, so the check has to go on to dimension 2. The destination's
       // extent is named before the source's.
       vec_ch_asgn_array_ch(contiguous(g_text, 1, {2, 4}), 2, &s);
     },
     "Shape mismatch: Dimension 2 extents are 4 and 3"},
    {"SectionShape",
     [] {
       cptr_desc d = char_desc(g_text.data(), {5}, 1), s = char_desc(g_text.data(), {4}, 1);
       array_ch_asgn_array_ch(1, &d, 0, &s);
     },
     "Shape mismatch: Dimension 1 extents are 5 and 4"},
    {"ConcatenationShape",
     [] {
       cptr_desc a = char_desc(g_text.data(), {2}, 1), b = char_desc(g_text.data(), {3}, 1);
       chcat_aa(&g_r, 1, &a, &b);
     },
     "Shape mismatch: Dimension 1 extents are 2 and 3"},
    {"LengthTooLarge",
     [] {
       cptr_desc a = char_desc(g_text.data(), {1}, 1);
       // Adding the scalar's 2 characters to this length passes the largest 32-bit signed value,
       // so the length of a single element already cannot be represented.
       a.char_len = 2147483647;
       chcat_as(&g_r, 1, &a, "XY", 2);
     },
     "Out of memory"},
    {"BytesTooLarge",
     [] {
       cptr_desc a = char_desc(g_text.data(), {65536}, 1);
       // The element length fits, but 65536 elements of 65536 characters need 2^32 bytes, so the
       // total has to be checked as well as the length.
       a.char_len = 65536;
       chcat_sa(&g_r, 1, "", 0, &a);
     },
     "Out of memory"},
};

INSTANTIATE_TEST_SUITE_P(Messages, CharacterFatal, ::testing::ValuesIn(kFatal),
                         fatal_case_name);

}  // namespace
