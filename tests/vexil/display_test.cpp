// Displays of variables on standard error: the line layout of each
// descriptor kind, every element type, CHARACTER values with their
// delimiters and ACHAR terms, and the arrays that write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "tests/support/arrays.h"
#include "tests/support/child.h"
#include "vexil/display.h"

using namespace testing_support;

namespace {

// What BODY writes to standard error (and nothing to standard output).
std::string shown(const std::function<void()>& body) {
  // The body runs in a child process, whose standard error can be captured whole. Exit status 0
  // shows that the display returned normally instead of stopping the program.
  ChildResult r = run_in_child(body);
  EXPECT_TRUE(r.exited(0));
  EXPECT_EQ(r.out, "");
  return r.err;
}

// The rank follows from the number of triples, each holding extent, multiplier and lower bound;
// unused dimensions stay zero. A rank that does not match has to be set afterwards.
info_desc info(std::vector<dim_desc> dims) {
  info_desc d{};
  d.rank = static_cast<int32_t>(dims.size());
  for (size_t k = 0; k < dims.size(); ++k) d.dim[k] = dims[k];
  return d;
}

TEST(Display, OneLinePerColumn) {
  EXPECT_EQ(shown([] {
              int32_t a[4] = {1, 2, 3, 4};
              ptr_desc d = whole_desc(a, {2, 2}, 4);
              __BRKf90_pparray_i("A", 2, &d);
            }),
            "A(1:2,1) = (/ 1,2 /)\nA(1:2,2) = (/ 3,4 /)\n");
}

// Lower bounds as declared, the first further subscript fastest, and a
// negative multiplier walked backwards.
TEST(Display, BoundsAndStrides) {
  EXPECT_EQ(shown([] {
              int16_t a[3] = {1, 2, 3};
              ptr_desc d{};
              // Starts at the last element and steps back 2 bytes at a time, giving 3, 2, 1.
              // Extent 3 with lower bound -1 prints as -1:1.
              d.address = &a[2];
              d.dim[0] = {3, -2, -1};
              __BRKf90_pparray_i2("V", 1, &d);
              int8_t b[8] = {0, 1, 2, 3, 4, 5, 6, 7};
              ptr_desc e = whole_desc(b, {2, 2, 2}, 1);
              e.dim[1].lower_bound = 0;
              e.dim[2].lower_bound = 5;
              __BRKf90_pparray_i1("B", 3, &e);
            }),
            "V(-1:1) = (/ 3,2,1 /)\n"
            "B(1:2,0,5) = (/ 0,1 /)\nB(1:2,1,5) = (/ 2,3 /)\nB(1:2,0,6) = (/ 4,5 /)\nB(1:2,1,6) = (/ 6,7 /)\n");
}

// Multipliers of an info_desc count elements.
TEST(Display, AllocatableArrays) {
  EXPECT_EQ(shown([] {
              double a[6] = {1.5, -2, 1e300, 0.1, 123456789, 1e-5};
              // A multiplier of 2 picks a[0], a[2] and a[4]. As a byte step it would land inside
              // the first double. 123456789 shows as 1.23457e+08, with six significant digits.
              __BRKf90_piarray_d("D", a, info({{3, 2, 0}}));
              float c[4] = {1, 2, -0.5f, 3};
              // One element is a pair of floats, so a multiplier of 1 advances by two floats and
              // the four values make two elements.
              __BRKf90_piarray_c("Z", c, info({{2, 1, 1}}));
            }),
            "D(0:2) = (/ 1.5,1e+300,1.23457e+08 /)\nZ(1:2) = (/ (1,2),(-0.5,3) /)\n");
}

TEST(Display, ElementTypes) {
  EXPECT_EQ(shown([] {
              // Any nonzero value shows as T, including -7 here and the 2 and -1 of the shorter
              // kinds.
              int32_t l[3] = {0, 1, -7};
              ptr_desc d = whole_desc(l, {3}, 4);
              __BRKf90_pparray_l("L", 1, &d);
              int8_t l1[2] = {0, 2};
              d = whole_desc(l1, {2}, 1);
              __BRKf90_pparray_l1("L1", 1, &d);
              int16_t l2[2] = {-1, 0};
              d = whole_desc(l2, {2}, 2);
              __BRKf90_pparray_l2("L2", 1, &d);
              // Written as a subtraction because 2147483648 itself does not fit an int.
              int32_t i[2] = {-2147483647 - 1, 7};
              d = whole_desc(i, {2}, 4);
              __BRKf90_pparray_i("I", 1, &d);
              float r[3] = {std::numeric_limits<float>::infinity(), -0.0f, 3.25f};
              d = whole_desc(r, {3}, 4);
              __BRKf90_pparray_r("R", 1, &d);
              double dc[2] = {std::nan(""), -1e-300};
              // One element of 16 bytes: both doubles belong to the same COMPLEX value.
              d = whole_desc(dc, {1}, 16);
              __BRKf90_pparray_dc("W", 1, &d);
            }),
            "L(1:3) = (/ F,T,T /)\nL1(1:2) = (/ F,T /)\nL2(1:2) = (/ T,F /)\n"
            "I(1:2) = (/ -2147483648,7 /)\nR(1:3) = (/ inf,-0,3.25 /)\nW(1:1) = (/ (nan,-1e-300) /)\n");
}

// value is what the variable holds, and shown is the text expected after "S = ". value is a
// std::string so that it can hold a zero byte.
struct StringCase {
  const char* name;
  std::string value;
  std::string shown;
};

class ShowString : public ::testing::TestWithParam<StringCase> {};

TEST_P(ShowString, AsAnExpression) {
  const std::string value = GetParam().value;
  // The length is passed separately, so a zero byte is displayed like any other control code
  // instead of ending the value.
  EXPECT_EQ(shown([&] { __BRKf90_pschar("S", value.data(), static_cast<int32_t>(value.size())); }),
            "S = " + GetParam().shown + "\n");
}

// Apostrophes delimit unless quotes need fewer doublings. a'b"c" has one apostrophe and two
// quotes, so apostrophes are used and the single one is doubled; "x'' is the reverse. Codes 0, 10,
// 127 and 200 become ACHAR terms joined with //, and a value made only of such codes gets no empty
// quoted part. An empty value shows nothing after the equals sign.
const StringCase kStrings[] = {
    {"Example", "AB\nC", "'AB'//ACHAR(10)//'C'"},
    {"Empty", "", ""},
    {"Apostrophe", "it's", "\"it's\""},
    {"Quotes", "say \"hi\"", "'say \"hi\"'"},
    {"MoreQuotesDoubled", "a'b\"c\"", "'a''b\"c\"'"},
    {"FewerQuotesDoubled", "\"x''", "\"\"\"x''\""},
    {"ControlOnly", std::string("\0\x7f", 2), "ACHAR(0)//ACHAR(127)"},
    {"HighCode", "\xc8z", "ACHAR(200)//'z'"},
    {"Blanks", "  ", "'  '"},
};

INSTANTIATE_TEST_SUITE_P(Values, ShowString, ::testing::ValuesIn(kStrings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Display, CharacterArrays) {
  EXPECT_EQ(shown([] {
              char text[] = "ab'cdef";
              cptr_desc d = char_desc(text, {3}, 2);
              __BRKf90_pparray_ch("C", 1, &d);
              // Length 1 with a multiplier of 2 picks the first and third characters, a and the
              // apostrophe, which is then shown inside quotes.
              __BRKf90_piarray_ch("P", text, info({{2, 2, 1}}), 1);
              // After the length 1 and the rank 2 come pairs of lower bound and extent: (0, 2)
              // prints as 0:1, and (-1, 2) gives the columns -1 and 0. The elements are taken one
              // after another from text.
              __BRKf90_pfarray_ch("F", text, 1, 2, 0, 2, -1, 2);
              // Elements of length zero show as nothing, so only the two commas between the three
              // of them remain.
              cptr_desc z = char_desc(text, {3}, 0);
              __BRKf90_pparray_ch("E", 1, &z);
              __BRKf90_pschar("N", text, -5);
            }),
            "C(1:3) = (/ 'ab',\"'c\",'de' /)\nP(1:2) = (/ 'a',\"'\" /)\n"
            "F(0:1,-1) = (/ 'a','b' /)\nF(0:1,0) = (/ \"'\",'c' /)\nE(1:3) = (/ ,, /)\nN = \n");
}

// Nothing at all, not even the name, and never a read through the address.
TEST(Display, ArraysThatWriteNothing) {
  EXPECT_EQ(shown([] {
              int32_t a[4] = {};
              ptr_desc d = whole_desc(a, {2, 2}, 4);
              d.dim[1].extent = 0;
              __BRKf90_pparray_i("Zero", 2, &d);
              d.dim[1].extent = -3;
              __BRKf90_pparray_i("Negative", 2, &d);
              // The descriptor claims a million elements at a null address, so the address must be
              // tested before any element is visited.
              ptr_desc null = whole_desc(nullptr, {1000, 1000}, 4);
              __BRKf90_pparray_i("Disassociated", 2, &null);
              __BRKf90_pparray_i("NoDescriptor", 1, nullptr);
              // This descriptor is valid, so the rank argument alone must stop the two displays
              // that follow.
              ptr_desc ok = whole_desc(a, {4}, 4);
              __BRKf90_pparray_i("Rank0", 0, &ok);
              __BRKf90_pparray_i("Rank9", 9, &ok);
              __BRKf90_pparray_ch("NoCharDescriptor", 1, nullptr);
              __BRKf90_piarray_i("Unallocated", nullptr, info({{5, 1, 1}}));
              info_desc bad = info({{4, 1, 1}});
              // Set after info has built the descriptor, so the rank is past the seven dimensions
              // while the one triple stays valid.
              bad.rank = 9;
              __BRKf90_piarray_r("BadInfo", a, bad);
              // No bounds follow the rank in this call, so the rank has to be rejected before any
              // are fetched.
              __BRKf90_pfarray_ch("FRank8", "x", 1, 8);
              __BRKf90_pfarray_ch("FZero", "x", 1, 1, 1, 0);
              __BRKf90_pfarray_ch("FNull", nullptr, 1, 1, 1, 5);
            }),
            "");
}

}  // namespace
