// Reports of failed pointer, substring and subscript checks (exact texts,
// wrapping bounds, null names) and ASSOCIATED with a TARGET argument.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/arrays.h"
#include "tests/support/fatal.h"
#include "vexil/checks.h"

using namespace testing_support;

namespace {

// Checks the fatal reports of the pointer, substring and subscript checks, and the answers of the
// ASSOCIATED routines. Each row of kReports pairs a call that must stop the program with its
// message, and the parameterised test hands the row to expect_fatal. The ASSOCIATED tests run in
// the test process and compare a result of 1 or 0. They build pairs of descriptors over the same
// or different storage, most of them varying one property at a time, so that a wrong answer points
// at the rule that failed.
class CheckReport : public ::testing::TestWithParam<FatalCase> {};

TEST_P(CheckReport, StopsWithItsText) { expect_fatal(GetParam()); }

// The badsub3 forms take a zero-based offset, a lower bound and an extent, and derive what they
// print: offset 10, lower bound 1 and extent 5 give value 10 + 1 = 11 and upper bound 1 + 5 - 1 =
// 5. In UpperWraps, INT_MIN + INT_MIN wraps to 0, and less 1 gives -1. In LongNameCut the 15
// characters before the name leave room for 105 of its 200. For badptr0 and badptr1 a zero status
// means not associated, while 1 and -1 both mean uninitialised.
const FatalCase kReports[] = {
    {"Uninitialised", [] { badptr0(1); }, "Reference to uninitialised POINTER"},
    {"NotAssociated", [] { badptr0(0); }, "Reference to POINTER which is not ASSOCIATED"},
    {"NamedUninitialised", [] { badptr1("P", -1); }, "Reference to uninitialised POINTER P"},
    {"NamedNotAssociated", [] { badptr1("NEXT", 0); }, "Reference to POINTER NEXT which is not ASSOCIATED"},
    {"NullName", [] { badptr1(nullptr, 0); }, "Reference to POINTER (null) which is not ASSOCIATED"},
    {"SubstringStart", [] { badss1(-3); }, "Out of range: substring starting position -3 is less than 1"},
    {"SubstringEnd", [] { badss2(11, 10); }, "Out of range: substring ending position 11 is greater than length 10"},
    {"Subscript", [] { badsub1(1, "A", 0, 1, 10); }, "Subscript 1 of A (value 0) is out of range (1:10)"},
    {"SubscriptAt", [] { badsub1a(3, "B", 7, -2, 5, "prog.f90", 42); },
     "Subscript 3 of B (value 7) is out of range (-2:5)\n       (File prog.f90, line 42)"},
    {"AssumedSize", [] { badsub2(2, "C", -1, 0); }, "Subscript 2 of C (value -1) is out of range (0:*)"},
    {"AssumedSizeAt", [] { badsub2a(1, "C", 0, 1, "x.f90", 9); },
     "Subscript 1 of C (value 0) is out of range (1:*)\n       (File x.f90, line 9)"},
    {"FromOffset", [] { badsub3(2, "A", 10, 1, 5); }, "Subscript 2 of A (value 11) is out of range (1:5)"},
    {"FromOffsetAt", [] { badsub3a(1, "D", -1, 0, 0, "m.f90", 1); },
     "Subscript 1 of D (value -1) is out of range (0:-1)\n       (File m.f90, line 1)"},
    // Value and upper bound wrap as the compiled code's 32-bit arithmetic does.
    {"OffsetWraps", [] { badsub3(1, "A", INT_MAX, 1, INT_MAX); },
     "Subscript 1 of A (value -2147483648) is out of range (1:2147483647)"},
    {"UpperWraps", [] { badsub3(1, "A", 0, INT_MIN, INT_MIN); },
     "Subscript 1 of A (value -2147483648) is out of range (-2147483648:-1)"},
    {"NullNames", [] { badsub1a(1, nullptr, 0, 1, 1, nullptr, 0); },
     "Subscript 1 of (null) (value 0) is out of range (1:1)\n       (File (null), line 0)"},
    // A long report is cut to crash's 120 characters.
    {"LongNameCut", [] { badsub1(1, std::string(200, 'N').c_str(), 0, 1, 2); },
     "Subscript 1 of " + std::string(105, 'N')},
    {"UninitialisedAssociated",
     [] { assoc_ss(reinterpret_cast<void*>(intptr_t{-1}), nullptr); },
     "Uninitialised pointer used as argument to ASSOCIATED function"},
    {"UninitialisedTarget",
     [] {
       static int x = 0;
       // The pointer argument is a real address here, so the report can come only from the target,
       // whose all-ones address marks it as uninitialised.
       assoc_ss(&x, reinterpret_cast<void*>(intptr_t{-1}));
     },
     "Uninitialised pointer used as argument to ASSOCIATED function"},
};

INSTANTIATE_TEST_SUITE_P(Texts, CheckReport, ::testing::ValuesIn(kReports), fatal_case_name);

TEST(Associated, Scalars) {
  int x = 0, y = 0;
  EXPECT_EQ(assoc_ss(&x, &x), 1);
  EXPECT_EQ(assoc_ss(&x, &y), 0);
  EXPECT_EQ(assoc_ss(nullptr, &x), 0);
  // Two null addresses are equal, yet a disassociated pointer is associated with nothing, so null
  // has to be tested before the addresses are compared.
  EXPECT_EQ(assoc_ss(nullptr, nullptr), 0);
}

TEST(Associated, CharacterScalars) {
  char s[8] = "abcdefg";
  EXPECT_EQ(assoc_ch_ss(s, s, 3, 3), 1);
  // The same address is not enough: the lengths must agree as well.
  EXPECT_EQ(assoc_ch_ss(s, s, 3, 4), 0);
  EXPECT_EQ(assoc_ch_ss(s + 1, s, 3, 3), 0);
  EXPECT_EQ(assoc_ch_ss(s + 1, s, 0, 0), 1);  // zero lengths: any target
  EXPECT_EQ(assoc_ch_ss(s + 1, s, -2, 0), 1);  // a negative length is 0
  // A disassociated CHARACTER*0 pointer is associated with nothing.
  EXPECT_EQ(assoc_ch_ss(nullptr, s, 0, 0), 0);
  // The null test also comes before the rule that zero lengths match any target.
  EXPECT_EQ(assoc_ch_ss(nullptr, nullptr, 0, 0), 0);
}

TEST(Associated, Arrays) {
  int a[12] = {};
  ptr_desc whole = whole_desc(a, {3, 4}, 4);
  ptr_desc same = whole;
  EXPECT_EQ(assoc_aa(2, &whole, 0, &same), 1);
  // Elements 1, 3, 5, 7, 9 and 11. first6 has the same start and the same extent of 6, so the
  // multiplier alone tells the two apart.
  ptr_desc odd = section_desc(a, {12}, {{1, 11, 2}}, 4);
  ptr_desc first6 = section_desc(a, {12}, {{1, 6, 1}}, 4);
  EXPECT_EQ(assoc_aa(1, &odd, 0, &first6), 0);  // strides differ
  // Elements 2, 4, up to 12: extent and multiplier equal those of odd, and the start is one
  // element later.
  ptr_desc shifted = section_desc(a, {12}, {{2, 12, 2}}, 4);
  EXPECT_EQ(assoc_aa(1, &odd, 0, &shifted), 0);  // addresses differ
  // Address and element count are the same as in whole, but the extents are 4 and 3 instead of 3
  // and 4.
  ptr_desc other_shape = whole_desc(a, {4, 3}, 4);
  EXPECT_EQ(assoc_aa(2, &whole, 0, &other_shape), 0);
  // Where the extent is 1 the multiplier is not compared.
  ptr_desc one = section_desc(a, {12}, {{1, 1, 1}}, 4), one_strided = section_desc(a, {12}, {{1, 1, 3}}, 4);
  EXPECT_EQ(assoc_aa(1, &one, 0, &one_strided), 1);
}

TEST(Associated, ZeroSizeArrays) {
  int a[4] = {}, b[4] = {};
  // The second dimension runs from 1 to 0, so its extent is 0 and the section has no elements. p
  // and t have equal extents but lie over different arrays, and they still count as associated.
  ptr_desc p = section_desc(a, {4, 4}, {{1, 4, 1}, {1, 0, 1}}, 4);
  ptr_desc t = section_desc(b, {4, 4}, {{1, 4, 1}, {1, 0, 1}}, 4);
  EXPECT_EQ(assoc_aa(2, &p, 0, &t), 1);
  // A disassociated pointer keeps its zero extent but has no address.
  p.address = nullptr;
  EXPECT_EQ(assoc_aa(2, &p, 0, &t), 0);
}

TEST(Associated, ArrayBadInput) {
  int a[4] = {};
  ptr_desc p = whole_desc(a, {4}, 4);
  // A missing descriptor on either side gives 0 instead of being read.
  EXPECT_EQ(assoc_aa(1, nullptr, 0, &p), 0);
  EXPECT_EQ(assoc_aa(1, &p, 0, nullptr), 0);
  // A rank past 7 reads the seven dimensions only; rank 0 compares addresses.
  EXPECT_EQ(assoc_aa(9, &p, 0, &p), 1);
  EXPECT_EQ(assoc_aa(0, &p, 0, &p), 1);
}

TEST(Associated, CharacterArrays) {
  char text[24] = {};
  cptr_desc p = char_desc(text, {4}, 3), t = char_desc(text, {4}, 3);
  EXPECT_EQ(assoc_ch_aa(1, &p, 0, &t), 1);
  cptr_desc shorter = char_desc(text, {6}, 2);
  // Six elements of length 2 would differ from p in extent too. Setting the extent to 4 makes the
  // shapes agree, so the result does not come from the shape.
  shorter.dim[0].extent = 4;
  EXPECT_EQ(assoc_ch_aa(1, &p, 0, &shorter), 0);  // lengths differ
  // Elements 1, 3, 5 and 7: four of length 3 from the same start, as in p, but 6 bytes apart
  // instead of 3.
  cptr_desc section = char_desc(text, {8}, 3, {{1, 7, 2}});
  EXPECT_EQ(assoc_ch_aa(1, &p, 0, &section), 0);  // multipliers differ
  // Zero length: a zero-size array, multipliers and addresses not compared.
  cptr_desc z1 = char_desc(text, {4}, 0), z2 = char_desc(text + 5, {4}, 0, {{1, 4, 1}});
  // z1 and z2 now differ in both address and multiplier; the extents and the zero length still
  // agree.
  z2.dim[0].multiplier = 7;
  EXPECT_EQ(assoc_ch_aa(1, &z1, 0, &z2), 1);
  // The zero-size rule applies only when the pointer has an address.
  z1.address = nullptr;
  EXPECT_EQ(assoc_ch_aa(1, &z1, 0, &z2), 0);
}

}  // namespace
