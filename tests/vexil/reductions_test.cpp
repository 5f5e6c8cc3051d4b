// Reductions along a dimension, as compiled code calls them: results checked
// against GNU Fortran's for a table of sections, then the behaviour that is
// this library's own (wrap, starting extremes, LOGICAL forms, messages).
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/support/arrays.h"
#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/reductions.h"
#include "vexil/storage.h"

using namespace testing_support;

namespace {

// One call pattern: the whole array's extents, the section taken from it, DIM, and one row of
// expected elements for each reduction. REAL sums are stored multiplied by 4 to keep the rows
// integer.
struct TableCase {
  std::vector<int32_t> extents;
  std::vector<Triplet> section;
  int32_t dim;
  std::vector<std::vector<int32_t>> expected;  // in the order of Differential.MatchesGnuFortran
};

const TableCase kTable[] = {
#include "tests/vexil/data/reduction_table.inc"
};

// Takes a result temporary, returns its elements and releases it.
template <class T>
std::vector<T> take(vector_desc r) {
  // Copies before releasing, as the elements live in the temporary. The descriptor r itself is the
  // caller's and can be used for the next call.
  std::vector<T> v = elements<T>(r);
  DeAlloc(r.address, 0);
  return v;
}

// The real and imaginary parts of a complex result.
template <class F>
std::vector<F> take_parts(vector_desc r) {
  // Two parts for each element. Multiplying all the extents works for any rank because the unused
  // ones are 1.
  int64_t n = 2;
  for (int32_t e : r.extent) n *= e;
  const F* p = static_cast<const F*>(r.address);
  std::vector<F> v(p, p + n);
  DeAlloc(r.address, 0);
  return v;
}

class Differential : public ::testing::TestWithParam<TableCase> {};

TEST_P(Differential, MatchesGnuFortran) {
  const TableCase& c = GetParam();
  int32_t rank = static_cast<int32_t>(c.extents.size());
  int64_t n = 1;
  for (int32_t e : c.extents) n *= e;
  std::vector<int32_t> a(n);
  std::vector<float> x(n);
  // Masks of every kind, each true value with its low byte clear where the
  // kind allows, so only the whole value decides.
  std::vector<uint8_t> m1(n);
  std::vector<uint16_t> m2(n);
  std::vector<uint32_t> m4(n);
  for (int64_t e = 0; e < n; ++e) {
    // Values from -50 to 50 in scrambled order. 37 and 101 have no common factor, so the first 101
    // elements are all different.
    a[e] = static_cast<int32_t>((e * 37 + 11) % 101 - 50);
    // Quarters are exact in binary, so the sums have no rounding error that could depend on the
    // order of addition.
    x[e] = a[e] * 0.25f;
    bool t = a[e] > 0;
    m1[e] = t ? 2 : 0, m2[e] = t ? 0x100 : 0, m4[e] = t ? 0x10000 : 0;
  }
  // The descriptors cover only the section, while the storage behind them holds the whole array; a
  // wrong stride or offset therefore picks up other values.
  ptr_desc da = section_desc(a.data(), c.extents, c.section, 4);
  ptr_desc dx = section_desc(x.data(), c.extents, c.section, 4);
  ptr_desc dm1 = section_desc(m1.data(), c.extents, c.section, 1);
  ptr_desc dm2 = section_desc(m2.data(), c.extents, c.section, 2);
  ptr_desc dm4 = section_desc(m4.data(), c.extents, c.section, 4);
  vector_desc r;
  auto ints = [&](vector_desc* res) { return take<int32_t>(*res); };
  auto quarters = [&](vector_desc* res) {
    std::vector<int32_t> out;
    // Undoes the factor 0.25, so that REAL sums can be compared with the table's integers.
    for (float v : take<float>(*res)) out.push_back(static_cast<int32_t>(std::lround(4 * v)));
    return out;
  };
  // All entries share r. That works because a braced list is evaluated from left to right and each
  // entry copies and releases its result before the next call overwrites r. The order must match
  // the names below and the rows of the table.
  const std::vector<std::vector<int32_t>> got = {
      ints(dimsum_i(&r, rank, &da, c.dim)),
      ints(maxv_dim_i(&r, rank, &da, c.dim)),
      ints(minv_dim_i(&r, rank, &da, c.dim)),
      ints(maxl_dim_i(&r, rank, &da, c.dim)),
      ints(minl_dim_i(&r, rank, &da, c.dim)),
      ints(dimcount_l(&r, rank, &dm4, c.dim)),
      ints(m_l_dimsum_i(&r, rank, &da, c.dim, 0, &dm4)),
      ints(m_l1_maxvd_i(&r, rank, &da, c.dim, 0, &dm1)),
      ints(m_l2_minvd_i(&r, rank, &da, c.dim, 0, &dm2)),
      quarters(dimsum_r(&r, rank, &dx, c.dim)),
      ints(maxl_dim_r(&r, rank, &dx, c.dim)),
      ints(minl_dim_r(&r, rank, &dx, c.dim)),
  };
  const char* names[] = {"SUM", "MAXVAL", "MINVAL", "MAXLOC", "MINLOC", "COUNT", "masked SUM",
                         "masked MAXVAL", "masked MINVAL", "REAL SUM", "REAL MAXLOC", "REAL MINLOC"};
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.expected[i]) << names[i];

  // The result's shape is the section's without DIM.
  dimsum_i(&r, rank, &da, c.dim);
  // Drops the extent of DIM and fills up with 1: a 4 by 5 by 6 section reduced along DIM 2 must
  // give 4, 6 and then ones up to MAX_RANK.
  std::vector<int32_t> want;
  for (int32_t k = 0; k < rank; ++k)
    if (k + 1 != c.dim) want.push_back(c.section[k].extent());
  want.resize(MAX_RANK, 1);
  EXPECT_EQ(extents_of(r), want);
  EXPECT_NE(r.address, nullptr);
  DeAlloc(r.address, 0);
}

INSTANTIATE_TEST_SUITE_P(Sections, Differential, ::testing::ValuesIn(kTable));

template <class T>
ptr_desc vec(std::vector<T>& v) {
  // The descriptor points into the vector's own storage, so the vector must outlive it and must
  // not grow meanwhile.
  return whole_desc(v.data(), {static_cast<int32_t>(v.size())}, sizeof(T));
}

TEST(Reduction, SumAndProductAlongEachDimensionOfA2By3Array) {
  // Fortran order stores the columns one after the other, so DIM 1 runs over neighbours and DIM 2
  // in steps of two.
  std::vector<int32_t> a = {1, 4, 2, 5, 3, 6};  // [[1,2,3],[4,5,6]]
  ptr_desc d = whole_desc(a.data(), {2, 3}, 4);
  vector_desc r;
  EXPECT_EQ(take<int32_t>(*dimsum_i(&r, 2, &d, 2)), (std::vector<int32_t>{6, 15}));
  EXPECT_EQ(take<int32_t>(*dimsum_i(&r, 2, &d, 1)), (std::vector<int32_t>{5, 7, 9}));
  EXPECT_EQ(take<int32_t>(*dimprod_i(&r, 2, &d, 2)), (std::vector<int32_t>{6, 120}));
}

// 100 + 100 is 200, or -56 in 8 bits. 300 * 300 is 90000, or 24464 in 16 bits. INT32_MAX * 2 is
// 2**32 - 2, or -2.
TEST(Reduction, IntegersWrapAtTheirOwnWidth) {
  vector_desc r;
  std::vector<int8_t> b = {100, 100};
  ptr_desc db = vec(b);
  EXPECT_EQ(take<int8_t>(*dimsum_i1(&r, 1, &db, 1)), (std::vector<int8_t>{-56}));
  std::vector<int16_t> h = {300, 300};
  ptr_desc dh = vec(h);
  EXPECT_EQ(take<int16_t>(*dimprod_i2(&r, 1, &dh, 1)), (std::vector<int16_t>{static_cast<int16_t>(90000 - 65536)}));
  std::vector<int32_t> w = {INT32_MAX, 2};
  ptr_desc dw = vec(w);
  EXPECT_EQ(take<int32_t>(*dimsum_i(&r, 1, &dw, 1)), (std::vector<int32_t>{INT32_MIN + 1}));
  EXPECT_EQ(take<int32_t>(*dimprod_i(&r, 1, &dw, 1)), (std::vector<int32_t>{-2}));
}

TEST(Reduction, RealSumsAreRoundedAtEveryStep) {
  vector_desc r;
  // Half a unit in the last place of 1.0: each addition is a tie that rounds back to 1.0. A wider
  // accumulator would collect both and end above 1.0.
  float tiny = std::ldexp(1.0f, -24);
  std::vector<float> f = {1.0f, tiny, tiny};
  ptr_desc df = vec(f);
  EXPECT_EQ(take<float>(*dimsum_r(&r, 1, &df, 1)), (std::vector<float>{1.0f}));
  double dtiny = std::ldexp(1.0, -53);
  std::vector<double> d = {1.0, dtiny, dtiny};
  ptr_desc dd = vec(d);
  EXPECT_EQ(take<double>(*dimsum_d(&r, 1, &dd, 1)), (std::vector<double>{1.0}));
  // The first addition already exceeds the REAL range, and the infinity stays. A sum kept in
  // double would come back to 3e38.
  std::vector<float> big = {3e38f, 3e38f, -3e38f};
  ptr_desc dbig = vec(big);
  EXPECT_EQ(take<float>(*dimsum_r(&r, 1, &dbig, 1))[0], std::numeric_limits<float>::infinity());
}

TEST(Reduction, ComplexSumsAndProducts) {
  vector_desc r;
  std::vector<float> c = {1, 2, 3, 4};  // (1,2), (3,4)
  // The element size spans both parts, 8 bytes for a REAL pair and 16 for a double one.
  ptr_desc dc = whole_desc(c.data(), {2}, 8);
  EXPECT_EQ(take_parts<float>(*dimprod_c(&r, 1, &dc, 1)), (std::vector<float>{-5, 10}));
  EXPECT_EQ(take_parts<float>(*dimsum_c(&r, 1, &dc, 1)), (std::vector<float>{4, 6}));
  std::vector<double> z = {1, 2, 3, 4, 0.5, 0};
  ptr_desc dz = whole_desc(z.data(), {3}, 16);
  EXPECT_EQ(take_parts<double>(*dimprod_dc(&r, 1, &dz, 1)), (std::vector<double>{-2.5, 5}));
  EXPECT_EQ(take_parts<double>(*dimsum_dc(&r, 1, &dz, 1)), (std::vector<double>{4.5, 6}));
}

// An empty DIM extent or an all-false mask leaves the starting values;
// otherwise the first element taking part seeds the running extreme.
TEST(Reduction, StartingExtremesAndSeeding) {
  vector_desc r;
  std::vector<int32_t> none;
  // Reducing along the empty dimension still gives a result of two elements, each made from
  // nothing. Its location is 0, which no real element can have.
  ptr_desc empty = whole_desc(none.data(), {0, 2}, 4);
  EXPECT_EQ(take<int32_t>(*maxv_dim_i(&r, 2, &empty, 1)), (std::vector<int32_t>{INT32_MIN, INT32_MIN}));
  EXPECT_EQ(take<int32_t>(*maxl_dim_i(&r, 2, &empty, 1)), (std::vector<int32_t>{0, 0}));
  std::vector<float> nonef;
  ptr_desc emptyf = whole_desc(nonef.data(), {2, 0}, 4);
  auto mins = take<float>(*minv_dim_r(&r, 2, &emptyf, 2));
  ASSERT_EQ(mins.size(), 2u);
  // Compared as bits because the starting value is not the largest REAL, 0x7F7FFFFF, but a
  // slightly smaller one. The starting maximum is the same pattern with the sign bit set.
  EXPECT_EQ(std::bit_cast<uint32_t>(mins[0]), 0x7F7FC99Eu);
  auto maxs = take<float>(*maxv_dim_r(&r, 2, &emptyf, 2));
  EXPECT_EQ(std::bit_cast<uint32_t>(maxs[1]), 0xFF7FC99Eu);
  std::vector<double> noned;
  ptr_desc emptyd = whole_desc(noned.data(), {0}, 8);
  EXPECT_EQ(std::bit_cast<uint64_t>(take<double>(*maxv_dim_d(&r, 1, &emptyd, 1))[0]), 0xFFEFDCF158ADBB99ull);
  EXPECT_EQ(std::bit_cast<uint64_t>(take<double>(*minv_dim_d(&r, 1, &emptyd, 1))[0]), 0x7FEFDCF158ADBB99ull);

  // Every element equals the integer starting value. A search that waited for something greater
  // would report location 0 instead of 1.
  std::vector<int32_t> lows = {INT32_MIN, INT32_MIN, INT32_MIN};
  ptr_desc dl = vec(lows);
  EXPECT_EQ(take<int32_t>(*maxl_dim_i(&r, 1, &dl, 1)), (std::vector<int32_t>{1}));
  EXPECT_EQ(take<int32_t>(*maxv_dim_i(&r, 1, &dl, 1)), (std::vector<int32_t>{INT32_MIN}));
  // The second element equals the starting minimum, so comparing against that value with a plain
  // "less than" would find nothing. Seeding with the infinity makes the second element win.
  std::vector<float> highs = {std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7F7FC99Eu)};
  ptr_desc dh = vec(highs);
  EXPECT_EQ(take<int32_t>(*minl_dim_r(&r, 1, &dh, 1)), (std::vector<int32_t>{2}));
  std::vector<int8_t> ties = {3, 7, 7, 2};
  ptr_desc dt = vec(ties);
  // On a tie the first location counts: 2, not 3.
  EXPECT_EQ(take<int32_t>(*maxl_dim_i1(&r, 1, &dt, 1)), (std::vector<int32_t>{2}));

  // Along DIM 2 with a mask: each column's first true element seeds it.
  std::vector<int16_t> a = {-32768, 5, -32768, 9, 4, -1};  // 2 x 3
  // Only the first row has true elements, both over -32768, so its maximum is a real value. The
  // second row has none and shows the starting values, -32768 and 32767.
  std::vector<uint8_t> m = {1, 0, 1, 0, 0, 0};
  ptr_desc da = whole_desc(a.data(), {2, 3}, 2), dm = whole_desc(m.data(), {2, 3}, 1);
  EXPECT_EQ(take<int16_t>(*m_l1_maxvd_i2(&r, 2, &da, 2, 0, &dm)), (std::vector<int16_t>{-32768, -32768}));
  EXPECT_EQ(take<int16_t>(*m_l1_minvd_i2(&r, 2, &da, 2, 0, &dm)), (std::vector<int16_t>{-32768, 32767}));
}

// A NaN neither traps nor hides the numbers after it; only an all-NaN
// selection gives a NaN.
TEST(Reduction, NaNsAreQuietAndGiveWayToNumbers) {
  auto child = run_in_child([] {
    // Makes invalid operations and overflows raise a signal. An ordinary "<" on a NaN is an
    // invalid operation, so the reductions have to test for NaN in a quiet way. The setting stays
    // in the child.
    feenableexcept(FE_INVALID | FE_OVERFLOW);
    // As a 2 by 2 array the columns are (1, NaN) and (2, 3e38). DIM 1 therefore gives the
    // locations 1 and 2, and DIM 2 skips the NaN that starts the second row and gives 2 and 2.
    std::vector<float> f = {1.0f, std::nanf(""), 2.0f, 3e38f};
    std::vector<double> d = {std::nan(""), 1.0, -2.0, 0.5};
    ptr_desc df = whole_desc(f.data(), {2, 2}, 4), dd = whole_desc(d.data(), {2, 2}, 8);
    vector_desc r;
    for (int dim = 1; dim <= 2; ++dim) {
      auto a = take<int32_t>(*maxl_dim_r(&r, 2, &df, dim));
      auto b = take<int32_t>(*minl_dim_d(&r, 2, &dd, dim));
      auto c = take<float>(*maxv_dim_r(&r, 2, &df, dim));
      auto e = take<double>(*minv_dim_d(&r, 2, &dd, dim));
      std::printf("%d,%d %d,%d %g,%g %g,%g\n", a[0], a[1], b[0], b[1], c[0], c[1], e[0], e[1]);
    }
    std::vector<float> nans = {std::nanf(""), std::nanf("")};
    ptr_desc dn = vec(nans);
    // With nothing but NaNs the location is 1, not 0: elements did take part.
    std::printf("%d %g\n", take<int32_t>(*maxl_dim_r(&r, 1, &dn, 1))[0], take<float>(*maxv_dim_r(&r, 1, &dn, 1))[0]);
  });
  // A trap would have ended the child by a signal, so the normal exit is a result in itself.
  EXPECT_TRUE(child.exited(0)) << child.err;
  EXPECT_EQ(child.out, "1,2 2,1 1,3e+38 1,-2\n2,2 2,2 2,3e+38 -2,0.5\n1 nan\n");
}

// SUM is a bitwise OR and PRODUCT a bitwise AND, while COUNT takes any nonzero value as true.
// Hence the 2 and the 1 of the first row are both counted, yet their product is 2 & 1 = 0.
TEST(Reduction, LogicalFormsCombineRawBits) {
  vector_desc r;
  std::vector<uint8_t> b = {2, 0, 1, 0};  // 2 x 2
  ptr_desc db = whole_desc(b.data(), {2, 2}, 1);
  EXPECT_EQ(take<uint8_t>(*dimsum_l1(&r, 2, &db, 1)), (std::vector<uint8_t>{2, 1}));
  EXPECT_EQ(take<uint8_t>(*dimprod_l1(&r, 2, &db, 2)), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(take<int32_t>(*dimcount_l1(&r, 2, &db, 1)), (std::vector<int32_t>{1, 1}));
  std::vector<uint16_t> h = {1, 3, 3};
  ptr_desc dh = vec(h);
  EXPECT_EQ(take<uint16_t>(*dimprod_l3(&r, 1, &dh, 1)), (std::vector<uint16_t>{1}));
  EXPECT_EQ(take<uint16_t>(*dimsum_l2(&r, 1, &dh, 1)), (std::vector<uint16_t>{3}));
  std::vector<uint32_t> w = {2, 3};
  ptr_desc dw = vec(w);
  // 2 & 3 alone would be 2; the expected 0 comes out when the product starts from 1, as 1 & 2 & 3.
  EXPECT_EQ(take<uint32_t>(*dimprod_l(&r, 1, &dw, 1)), (std::vector<uint32_t>{0}));
  EXPECT_EQ(take<int32_t>(*dimcount_l2(&r, 1, &dh, 1)), (std::vector<int32_t>{3}));
}

// A null mask means that MASK= is absent, not that it is false everywhere, so the elements all
// take part. Either form copies and releases its result before the other uses r.
TEST(Reduction, MaskedFormWithoutMaskIsTheUnmaskedOne) {
  std::vector<double> a = {1.5, -2, 4, 8, 0.25, 3};
  ptr_desc d = whole_desc(a.data(), {3, 2}, 8);
  vector_desc r;
  for (int dim = 1; dim <= 2; ++dim) {
    EXPECT_EQ(take<double>(*m_l2_dimsum_d(&r, 2, &d, dim, 0, nullptr)), take<double>(*dimsum_d(&r, 2, &d, dim)));
    EXPECT_EQ(take<double>(*m_l_dimprod_d(&r, 2, &d, dim, 0, nullptr)), take<double>(*dimprod_d(&r, 2, &d, dim)));
    EXPECT_EQ(take<double>(*m_l1_maxvd_d(&r, 2, &d, dim, 0, nullptr)), take<double>(*maxv_dim_d(&r, 2, &d, dim)));
  }
}

// Leaving out DIM 1 leaves the extent 0, so there are no elements, but the address must still be
// one that can be released.
TEST(Reduction, EmptyResultIsAValidTemporary) {
  std::vector<int32_t> none;
  ptr_desc d = whole_desc(none.data(), {3, 0}, 4);
  vector_desc r;
  dimsum_i(&r, 2, &d, 1);
  EXPECT_NE(r.address, nullptr);
  EXPECT_EQ(extents_of(r), (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1}));
  DeAlloc(r.address, 0);
}

class ReductionFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ReductionFatal, StopsWithItsMessage) { expect_fatal(GetParam()); }

// At namespace scope so that the table's lambdas need no capture; twelve elements fill the 3 by 4
// grids.
int32_t g_data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
uint32_t g_mask[12] = {};

ptr_desc grid(void* base, std::vector<int32_t> ext, int32_t size) { return whole_desc(base, ext, size); }

// Passes 4-byte data of rank 2 whatever type or rank the function is meant for. That is fit only
// for calls that stop in their argument checks, before an element is read or a result is stored.
void call_unmasked(vector_desc* (*f)(vector_desc*, int32_t, const ptr_desc*, int32_t), int32_t rank, int32_t dim) {
  ptr_desc d = grid(g_data, {3, 4}, 4);
  vector_desc r;
  f(&r, rank, &d, dim);
}

// A DIM below 1 is reported by value alone, one above the rank together with the rank. Rank 8 is
// refused with the same message even though DIM 1 would be in range.
const FatalCase kFatal[] = {
    {"SumDimZero", [] { call_unmasked(dimsum_i, 2, 0); }, "Out of range: DIM argument to SUM has value 0"},
    {"ProductDimAboveRank", [] { call_unmasked(dimprod_l, 2, 3); },
     "Out of range: DIM argument to PRODUCT has value 3 with ARRAY of rank 2"},
    {"MaxvalNegative", [] { call_unmasked(maxv_dim_r, 2, -1); }, "Out of range: DIM argument to MAXVAL has value -1"},
    {"MinvalAbove", [] { call_unmasked(minv_dim_d, 1, 2); },
     "Out of range: DIM argument to MINVAL has value 2 with ARRAY of rank 1"},
    {"MaxlocAbove", [] { call_unmasked(maxl_dim_i2, 2, 5); },
     "Out of range: DIM argument to MAXLOC has value 5 with ARRAY of rank 2"},
    {"MinlocZero", [] { call_unmasked(minl_dim_i1, 2, 0); }, "Out of range: DIM argument to MINLOC has value 0"},
    {"CountNamesTheMask", [] { call_unmasked(dimcount_l, 2, 3); },
     "Out of range: DIM argument to COUNT has value 3 with MASK of rank 2"},
    {"LogicalSumIsSum", [] { call_unmasked(dimsum_l1, 2, 0); }, "Out of range: DIM argument to SUM has value 0"},
    {"RankAboveSevenRefused", [] { call_unmasked(dimsum_r, 8, 1); },
     "Out of range: DIM argument to SUM has value 1 with ARRAY of rank 8"},
    {"ResultTooLarge",
     [] {
       // The extents go far beyond g_data, but the call must stop before reading it. Without DIM 1
       // there are 65536 * 65536 = 2**32 results of 4 bytes; a count kept in 32 bits would wrap to
       // 0 and seem to fit.
       ptr_desc d = grid(g_data, {2, 65536, 65536}, 4);
       vector_desc r;
       maxl_dim_d(&r, 3, &d, 1);
     },
     "Cannot allocate array temporary - out of memory"},
    {"ShapeBeforeDim",
     [] {
       // DIM 0 is wrong as well, so the expected message shows that the shapes are compared first.
       ptr_desc d = grid(g_data, {3, 4}, 4), m = grid(g_mask, {3, 3}, 4);
       vector_desc r;
       m_l_dimsum_i(&r, 2, &d, 0, 0, &m);
     },
     "Shape mismatch: Dimension 2 extents are 4 and 3"},
    {"MaskedMinvalDim",
     [] {
       // The shapes agree here, so the check of DIM is reached and names ARRAY, not MASK.
       ptr_desc d = grid(g_data, {3, 4}, 4), m = grid(g_mask, {3, 4}, 1);
       vector_desc r;
       m_l1_minvd_i(&r, 2, &d, 3, 0, &m);
     },
     "Out of range: DIM argument to MINVAL has value 3 with ARRAY of rank 2"},
};

INSTANTIATE_TEST_SUITE_P(Messages, ReductionFatal, ::testing::ValuesIn(kFatal),
                         fatal_case_name);

}  // namespace
