// CSHIFT and EOSHIFT: the small cases worked by hand, every form against a
// subscript-by-subscript reading of the rule on sections of rank 3, and the
// messages of each form.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "tests/support/arrays.h"
#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/shifts.h"

using namespace testing_support;

namespace {

// Checks the circular and end-off shift routines. Rank 1 uses answers worked by hand; rank 3
// recomputes each result element from the rule, in which the result at subscript j takes the
// source at j plus the shift, wrapped by the extent for CSHIFT or replaced by the boundary when
// outside it for EOSHIFT. Sources are reached through descriptors holding a base address and a
// byte step for each dimension, while results are written contiguously in element order. The
// remaining tests cover empty arrays, null boundaries and the fatal messages.
struct Rank1Case {
  bool end_off;
  int32_t shift;
  std::vector<int32_t> expected;
};

class Rank1 : public ::testing::TestWithParam<Rank1Case> {};

TEST_P(Rank1, ShiftsOneToFour) {
  const Rank1Case& c = GetParam();
  std::vector<int32_t> a = {1, 2, 3, 4}, out(4, -7);
  ptr_desc d = whole_desc(a.data(), {4}, 4);
  int32_t boundary = 0;
  if (c.end_off) eoshift_as(1, &d, c.shift, 1, &boundary, out.data(), 4);
  else cshift_a(1, &d, c.shift, 1, out.data(), 4);
  EXPECT_EQ(out, c.expected);
}

// A circular shift counts modulo the extent: 2147483647 leaves 3 modulo 4, the same as -1, and the
// most negative 32-bit value is a multiple of 4 and changes nothing. Adding a subscript to
// 2147483647 would overflow 32 bits, so the extremes also test the arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rank1,
    ::testing::Values(Rank1Case{false, 1, {2, 3, 4, 1}}, Rank1Case{false, -1, {4, 1, 2, 3}},
                      Rank1Case{false, 5, {2, 3, 4, 1}}, Rank1Case{false, 2147483647, {4, 1, 2, 3}},
                      Rank1Case{false, -2147483647 - 1, {1, 2, 3, 4}}, Rank1Case{true, 1, {2, 3, 4, 0}},
                      Rank1Case{true, -2, {0, 0, 1, 2}}, Rank1Case{true, 4, {0, 0, 0, 0}},
                      Rank1Case{true, 2147483647, {0, 0, 0, 0}}, Rank1Case{true, -2147483647 - 1, {0, 0, 0, 0}}));

// A 4 x 3 x 5 parent taken as (4:1:-1, 1:3, 5:1:-2): extents 4, 3, 3.
struct Fixture3 {
  std::vector<int32_t> parent_ext = {4, 3, 5};
  std::vector<Triplet> sec = {{4, 1, -1}, {1, 3, 1}, {5, 1, -2}};
  std::vector<int32_t> ext = {4, 3, 3};
  std::vector<int32_t> values = std::vector<int32_t>(60);
  std::vector<char> chars = std::vector<char>(120);
  Fixture3() {
    // Distinct values 100 to 159 identify the parent element a result came from. The section's
    // first element is parent (4,1,5), at offset 3 + 4 * 12 = 51, so it holds 151.
    std::iota(values.begin(), values.end(), 100);
    for (size_t i = 0; i < chars.size(); ++i) chars[i] = static_cast<char>('A' + i % 26);
  }
  ptr_desc array() { return section_desc(values.data(), parent_ext, sec, 4); }
  cptr_desc char_array() { return char_desc(chars.data(), parent_ext, 2, sec); }
  // Subscripts from 0 of the section's element E (element order).
  std::vector<int64_t> subscripts(int64_t e) const {
    // The first dimension varies fastest. With extents 4, 3, 3, element 17 gives 17 % 4 = 1,
    // leaving 4, then 4 % 3 = 1, leaving 1, then 1: subscripts (1, 1, 1).
    std::vector<int64_t> s;
    for (int32_t x : ext) s.push_back(e % x), e /= x;
    return s;
  }
};

// The extents of ARRAY without DIM, as SHIFT and BOUNDARY arrays have them.
std::vector<int32_t> others(const std::vector<int32_t>& ext, int d) {
  // D counts from 0 here, unlike DIM: leaving out d = 1 from {4, 3, 3} gives {4, 3}.
  std::vector<int32_t> o;
  for (size_t k = 0; k < ext.size(); ++k)
    if (static_cast<int>(k) != d) o.push_back(ext[k]);
  return o;
}

// Element order position, in the companion array, of the subscripts S less DIM.
int64_t companion_index(const std::vector<int64_t>& s, const std::vector<int32_t>& ext, int d) {
  // The step grows only over the dimensions kept. For subscripts (2, 1, 2) in extents 4, 3, 3 with
  // d = 1, the sum is 2 + 2 * 4 = 10.
  int64_t at = 0, mul = 1;
  for (size_t k = 0; k < s.size(); ++k)
    if (static_cast<int>(k) != d) at += s[k] * mul, mul *= ext[k];
  return at;
}

// Reads the section element at subscripts S straight from the parent.
template <class T>
const T* element_at(const ptr_desc& d, const std::vector<int64_t>& s, size_t size) {
  // Multipliers are in bytes, hence the char pointer, and may be negative. The address must be
  // that of the section's first element, since the subscripts count from 0.
  const char* p = static_cast<const char*>(d.address);
  for (size_t k = 0; k < s.size(); ++k) p += s[k] * d.dim[k].multiplier;
  (void)size;
  return reinterpret_cast<const T*>(p);
}

class Rank3 : public ::testing::TestWithParam<int> {};

TEST_P(Rank3, EveryNumericFormFollowsTheRule) {
  const int dim = GetParam(), d = dim - 1;
  Fixture3 f;
  ptr_desc a = f.array();
  std::vector<int32_t> o = others(f.ext, d);
  int64_t count = o[0] * o[1];
  // Shifts of every kind, large and negative; boundaries of their own.
  std::vector<int8_t> s1(count);
  std::vector<int16_t> s2(count);
  std::vector<int32_t> s4(count), bounds(count);
  for (int64_t i = 0; i < count; ++i) {
    s1[i] = static_cast<int8_t>(i % 2 ? -(i + 1) : i * 3);
    s2[i] = static_cast<int16_t>(i % 3 ? 30000 - i : -i);
    // Near both ends of the 32-bit range, where adding a subscript in 32 bits could overflow; the
    // expected position is therefore computed in 64 bits.
    s4[i] = static_cast<int32_t>(i % 2 ? 2147483647 - i : -2147483647 + i);
    // Negative and unique, so a boundary cannot be taken for a section value, all of which are 100
    // or more.
    bounds[i] = -1000 - static_cast<int32_t>(i);
  }
  ptr_desc ds1 = whole_desc(s1.data(), o, 1), ds2 = whole_desc(s2.data(), o, 2), ds4 = whole_desc(s4.data(), o, 4);
  ptr_desc db = whole_desc(bounds.data(), o, 4);
  int32_t scalar_boundary = 77, scalar_shift = -2;
  int64_t n = f.ext[d];

  // Both callbacks receive the position in the companion array, which is the same for all elements
  // along DIM. For the circular forms boundary_of is never called.
  auto expect = [&](bool end_off, auto shift_of, auto boundary_of, const std::vector<int32_t>& got, const char* what) {
    for (int64_t e = 0; e < 36; ++e) {
      std::vector<int64_t> s = f.subscripts(e);
      int64_t at = companion_index(s, f.ext, d), j = s[d] + shift_of(at);
      int32_t want;
      if (end_off && (j < 0 || j >= n)) {
        want = boundary_of(at);
      } else {
        // The % operator keeps the sign of its left side, so one remainder is not enough: with j =
        // -1 and n = 4 it gives -1, adding 4 gives 3, and the second % brings sums of n or more
        // back into range.
        s[d] = ((j % n) + n) % n;
        want = *element_at<int32_t>(a, s, 4);
      }
      // A failed ASSERT leaves only this lambda, so the forms after it are still checked.
      ASSERT_EQ(got[e], want) << what << " element " << e;
    }
  };
  auto scalar = [&](int64_t) { return int64_t{scalar_shift}; };
  auto fixed_bound = [&](int64_t) { return scalar_boundary; };
  auto array_bound = [&](int64_t i) { return bounds[i]; };
  std::vector<int32_t> out(36);

  cshift_a(3, &a, scalar_shift, dim, out.data(), 4);
  expect(false, scalar, fixed_bound, out, "cshift_a");
  // The last argument is the size in bytes of one shift element and has to agree with the shift
  // descriptor: 1, 2 and 4 in these three calls.
  cshift_aa(3, &a, 2, &ds1, dim, out.data(), 4, 1);
  expect(false, [&](int64_t i) { return int64_t{s1[i]}; }, fixed_bound, out, "cshift_aa kind 1");
  cshift_aa(3, &a, 2, &ds2, dim, out.data(), 4, 2);
  expect(false, [&](int64_t i) { return int64_t{s2[i]}; }, fixed_bound, out, "cshift_aa kind 2");
  cshift_aa(3, &a, 2, &ds4, dim, out.data(), 4, 4);
  expect(false, [&](int64_t i) { return int64_t{s4[i]}; }, fixed_bound, out, "cshift_aa kind 4");
  eoshift_as(3, &a, scalar_shift, dim, &scalar_boundary, out.data(), 4);
  expect(true, scalar, fixed_bound, out, "eoshift_as");
  eoshift_aa(3, &a, 1, dim, 2, &db, out.data(), 4);
  expect(true, [](int64_t) { return int64_t{1}; }, array_bound, out, "eoshift_aa");
  eoshift_aas(3, &a, 2, &ds1, dim, &scalar_boundary, out.data(), 4, 1);
  expect(true, [&](int64_t i) { return int64_t{s1[i]}; }, fixed_bound, out, "eoshift_aas");
  // The 99 stands where eoshift_aa takes the boundary's rank, 2. The expected result ignores it,
  // so this form must not depend on that argument.
  eoshift_aaa(3, &a, 2, &ds2, dim, 99, &db, out.data(), 4, 2);
  expect(true, [&](int64_t i) { return int64_t{s2[i]}; }, array_bound, out, "eoshift_aaa");
}

TEST_P(Rank3, CharacterFormsMoveWholeElements) {
  const int dim = GetParam(), d = dim - 1;
  Fixture3 f;
  cptr_desc a = f.char_array();
  std::vector<int32_t> o = others(f.ext, d);
  std::vector<int32_t> s4(o[0] * o[1]);
  // Runs from -3 up to 5 or 8, so some elements come from past each end of extents 3 and 4.
  for (size_t i = 0; i < s4.size(); ++i) s4[i] = static_cast<int32_t>(i) - 3;
  std::vector<char> bounds(2 * s4.size());
  for (size_t i = 0; i < bounds.size(); ++i) bounds[i] = static_cast<char>('0' + i % 10);
  ptr_desc ds = whole_desc(s4.data(), o, 4);
  cptr_desc db = char_desc(bounds.data(), o, 2);
  ptr_desc view;  // the section read as 2-byte elements
  view.address = a.address;
  // element_at needs a ptr_desc. The dimension entries are copied as raw bytes, so both descriptor
  // types must lay out dim alike.
  std::memcpy(view.dim, a.dim, sizeof view.dim);
  int64_t n = f.ext[d];
  auto check = [&](const std::vector<char>& got, bool end_off, auto shift_of, auto boundary_of, const char* what) {
    for (int64_t e = 0; e < 36; ++e) {
      std::vector<int64_t> s = f.subscripts(e);
      int64_t at = companion_index(s, f.ext, d), j = s[d] + shift_of(at);
      std::string want;
      if (end_off && (j < 0 || j >= n)) {
        want = boundary_of(at);
      } else {
        s[d] = ((j % n) + n) % n;
        want = std::string(element_at<char>(view, s, 2), 2);
      }
      ASSERT_EQ(std::string(&got[2 * e], 2), want) << what << " element " << e;
    }
  };
  auto by_array = [&](int64_t i) { return int64_t{s4[i]}; };
  auto by_one = [](int64_t) { return int64_t{1}; };
  auto fixed = [](int64_t) { return std::string("#$"); };
  auto from_array = [&](int64_t i) { return std::string(&bounds[2 * i], 2); };
  std::vector<char> out(72);
  cshift_ca(3, &a, 1, dim, out.data(), 2);
  check(out, false, by_one, fixed, "cshift_ca");
  cshift_caa(3, &a, 2, &ds, dim, out.data(), 2, 4);
  check(out, false, by_array, fixed, "cshift_caa");
  eoshift_cas(3, &a, 1, dim, "#$", 2, out.data(), 2);
  check(out, true, by_one, fixed, "eoshift_cas");
  eoshift_caa(3, &a, 1, dim, 2, &db, out.data(), 2);
  check(out, true, by_one, from_array, "eoshift_caa");
  eoshift_caas(3, &a, 2, &ds, dim, "#$", 2, out.data(), 2, 4);
  check(out, true, by_array, fixed, "eoshift_caas");
  eoshift_caaa(3, &a, 2, &ds, dim, 0, &db, out.data(), 2, 4);
  check(out, true, by_array, from_array, "eoshift_caaa");
}

// DIM 1, 2 and 3 meet section steps of -1, 1 and -2 and extents of 4, 3 and 3.
INSTANTIATE_TEST_SUITE_P(AlongEachDimension, Rank3, ::testing::Values(1, 2, 3));

// An empty DIM extent (no remainder can be taken) or an empty other
// dimension writes nothing and returns.
TEST(Shift, EmptyArraysWriteNothing) {
  std::vector<int32_t> none;
  std::vector<int32_t> out(4, 5);
  // Only the first has its zero extent along DIM, which is 1 in each call.
  ptr_desc along = whole_desc(none.data(), {0, 3}, 4), across = whole_desc(none.data(), {3, 0}, 4);
  cshift_a(2, &along, 7, 1, out.data(), 4);
  cshift_a(2, &across, 7, 1, out.data(), 4);
  int32_t b = 1;
  eoshift_as(2, &along, 7, 1, &b, out.data(), 4);
  EXPECT_EQ(out, (std::vector<int32_t>{5, 5, 5, 5}));
}

// A null scalar BOUNDARY stands for the type's default: zero bytes for the
// numeric and logical forms, blanks for CHARACTER.
TEST(Shift, NullScalarBoundaryIsZeroOrBlank) {
  std::vector<int32_t> a = {1, 2, 3, 4}, out(4, -7);
  std::vector<int16_t> by = {1};
  ptr_desc d = whole_desc(a.data(), {4}, 4), sh = whole_desc(by.data(), {1}, 2);
  eoshift_as(1, &d, -2, 1, nullptr, out.data(), 4);
  EXPECT_EQ(out, (std::vector<int32_t>{0, 0, 1, 2}));
  std::vector<int32_t> grid = {1, 2, 3, 4}, out2(4, -7);
  ptr_desc g = whole_desc(grid.data(), {2, 2}, 4);
  std::vector<int16_t> rows = {1, -1};
  ptr_desc r = whole_desc(rows.data(), {2}, 2);
  // In the source the rows are 1, 3 and 2, 4. Row 1 shifts by 1 to 3, 0 and row 2 by -1 to 0, 2,
  // which in element order, column by column, is 3, 0, 0, 2.
  eoshift_aas(2, &g, 1, &r, 2, nullptr, out2.data(), 4, 2);
  EXPECT_EQ(out2, (std::vector<int32_t>{3, 0, 0, 2}));
  std::string text = "abcdef", got(6, '?'), got2(6, '?');
  cptr_desc c = char_desc(text.data(), {3}, 2);
  eoshift_cas(1, &c, 1, 1, nullptr, 2, got.data(), 2);
  EXPECT_EQ(got, "cdef  ");
  // ARRAY has rank 1, so SHIFT has rank 0 and the single value behind sh is the shift, 1.
  eoshift_caas(1, &c, 0, &sh, 1, nullptr, 2, got2.data(), 2, 2);
  EXPECT_EQ(got2, "cdef  ");
}

class ShiftFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ShiftFatal, StopsWithItsMessage) { expect_fatal(GetParam()); }

// At namespace scope because the case lambdas capture nothing. Twelve integers, or twelve
// 2-character elements, fill the 3 x 4 grid.
int32_t g_values[12];
char g_chars[24];
int32_t g_out[12];
int32_t g_boundary;

ptr_desc grid() { return whole_desc(g_values, {3, 4}, 4); }
cptr_desc char_grid(int32_t len = 2) { return char_desc(g_chars, {3, 4}, len); }

// The wording differs between forms, even in where the value of DIM is printed, so each message is
// written out in full. The extents that count are those left after dropping DIM from 3 x 4: with
// DIM 2 a shift array needs extent 3, with DIM 1 extent 4. Rank 8 is refused even though DIM 8
// lies within it.
const FatalCase kFatal[] = {
    {"CshiftDim", [] { ptr_desc a = grid(); cshift_a(2, &a, 1, 0, g_out, 4); },
     "DIM argument to CSHIFT (0) is out of range"},
    {"CshiftRankAboveSeven", [] { ptr_desc a = grid(); cshift_a(8, &a, 1, 8, g_out, 4); },
     "DIM argument to CSHIFT (8) is out of range"},
    {"CshiftArrayDim", [] { ptr_desc a = grid(), s = whole_desc(g_values, {3}, 4); cshift_aa(2, &a, 1, &s, 3, g_out, 4, 4); },
     "DIM argument (3) to CSHIFT is out of range (1:2)"},
    {"CshiftShapeBeforeDim",
     [] { ptr_desc a = grid(), s = whole_desc(g_values, {4}, 4); cshift_aa(2, &a, 1, &s, 2, g_out, 4, 4); },
     "Shape mismatch (dimension 1) between ARRAY and SHIFT in CSHIFT"},
    {"CshiftShapeAfterDim",
     [] { ptr_desc a = grid(), s = whole_desc(g_values, {3}, 4); cshift_aa(2, &a, 1, &s, 1, g_out, 4, 4); },
     "Shape mismatch (dimension 1) between ARRAY and SHIFT in CSHIFT"},
    {"CshiftCharacterDim", [] { cptr_desc a = char_grid(); cshift_ca(2, &a, 1, 9, g_out, 2); },
     "DIM argument (9) to CSHIFT is out of range (1:2)"},
    {"CshiftCharacterLength", [] { cptr_desc a = char_grid(); cshift_ca(2, &a, 1, 1, g_out, 3); },
     "Internal Error - bad arguments to cshift_ca"},
    {"CshiftArrayCharacterLength",
     [] { cptr_desc a = char_grid(); ptr_desc s = whole_desc(g_values, {4}, 4); cshift_caa(2, &a, 1, &s, 1, g_out, 3, 4); },
     "Internal error - bad arguments to cshift_caa"},
    {"EoshiftDim", [] { ptr_desc a = grid(); eoshift_as(2, &a, 1, -1, &g_boundary, g_out, 4); },
     "DIM argument (-1) to EOSHIFT is out of range (1:2)"},
    {"EoshiftBoundaryShape",
     [] { ptr_desc a = grid(), b = whole_desc(g_values, {5}, 4); eoshift_aa(2, &a, 1, 1, 1, &b, g_out, 4); },
     "Shape mismatch (dimension 1) between ARRAY and BOUNDARY in EOSHIFT"},
    {"EoshiftShiftShape",
     [] { ptr_desc a = grid(), s = whole_desc(g_values, {2}, 4); eoshift_aas(2, &a, 1, &s, 2, &g_boundary, g_out, 4, 4); },
     "Shape mismatch (dimension 1) between ARRAY and SHIFT in EOSHIFT"},
    {"EoshiftShiftBeforeBoundary",
     [] {
       // Both arrays have extent 2 where 3 is needed, so the message shows that SHIFT is checked
       // first.
       ptr_desc a = grid(), s = whole_desc(g_values, {2}, 4), b = whole_desc(g_values, {2}, 4);
       eoshift_aaa(2, &a, 1, &s, 2, 1, &b, g_out, 4, 4);
     },
     "Shape mismatch (dimension 1) between ARRAY and SHIFT in EOSHIFT"},
    {"EoshiftBothArraysDim",
     [] { ptr_desc a = grid(), s = whole_desc(g_values, {3}, 4); eoshift_aaa(2, &a, 1, &s, 3, 1, &s, g_out, 4, 4); },
     "DIM argument to EOSHIFT is out of range (3)"},
    {"EoshiftBoundaryLength", [] { cptr_desc a = char_grid(); eoshift_cas(2, &a, 1, 1, "abc", 3, g_out, 2); },
     "BOUNDARY argument to EOSHIFT has wrong LEN (3 instead of 2)"},
    {"EoshiftBoundaryArrayLength",
     [] { cptr_desc a = char_grid(), b = char_desc(g_chars, {4}, 1); eoshift_caa(2, &a, 1, 1, 1, &b, g_out, 2); },
     "BOUNDARY argument to EOSHIFT has wrong LEN (1 instead of 2)"},
    {"EoshiftShiftArrayBoundaryLength",
     [] { cptr_desc a = char_grid(); ptr_desc s = whole_desc(g_values, {4}, 4); eoshift_caas(2, &a, 1, &s, 1, "x", 1, g_out, 2, 4); },
     "BOUNDARY has LEN 1 instead of 2 to EOSHIFT"},
    {"EoshiftCharacterLength",
     [] { cptr_desc a = char_grid(3); ptr_desc s = whole_desc(g_values, {4}, 4); eoshift_caas(2, &a, 1, &s, 1, "xy", 2, g_out, 2, 4); },
     "Internal error - bad arguments to EOSHIFT"},
    {"EoshiftCharacterDim",
     [] { cptr_desc a = char_grid(), b = char_desc(g_chars, {4}, 2); ptr_desc s = whole_desc(g_values, {4}, 4); eoshift_caaa(2, &a, 1, &s, 0, 1, &b, g_out, 2, 4); },
     "DIM argument to EOSHIFT is out of range (0)"},
};

INSTANTIATE_TEST_SUITE_P(Messages, ShiftFatal, ::testing::ValuesIn(kFatal),
                         fatal_case_name);

}  // namespace
