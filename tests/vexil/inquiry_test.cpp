// SIZE, LBOUND, UBOUND and SHAPE on every descriptor form, the conformance
// check and the descriptor constructors, called as compiled code calls them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/fatal.h"
#include "vexil/inquiry.h"
#include "vexil/temporaries.h"

using testing_support::dies_with;

namespace {

// A rank-3 array (0:9, -1:1, 5:4) of 4-byte elements, the last dimension
// empty, in each descriptor form that carries bounds.
constexpr dim_desc kDims[3] = {{10, 4, 0}, {3, 40, -1}, {0, 120, 5}};

// The multipliers in kDims are byte strides: 4, then 4*10 = 40, then 40*3 = 120. The address stays
// null because the inquiries need only the bounds, and the slots beyond the third stay zero.
ptr_desc pointer_form() {
  ptr_desc d{};
  for (int k = 0; k < 3; ++k) d.dim[k] = kDims[k];
  return d;
}
// The character length stays 0 as well, so an inquiry that let it into its result would give
// itself away.
cptr_desc character_form() {
  cptr_desc d{};
  for (int k = 0; k < 3; ++k) d.dim[k] = kDims[k];
  return d;
}
// This form carries its own rank, which is why the info routines take no rank argument while the
// ptr and cptr ones do.
info_desc info_form() {
  info_desc d{};
  d.rank = 3;
  for (int k = 0; k < 3; ++k) d.dim[k] = kDims[k];
  return d;
}

// One form's inquiry routines, DIM as argument (the fixed lists have no
// SIZE routine of their own).
struct Form {
  const char* name;
  std::function<int32_t()> size;
  std::function<int32_t(int32_t)> extent, lower, upper;
};

// The descriptors are static so that the lambdas can use them without a capture and after this
// function has returned. The fixed routines have no descriptor: they take DIM, the rank and then
// one value per dimension, which is an extent, a lower bound or an upper bound depending on the
// routine.
std::vector<Form> forms() {
  static ptr_desc p = pointer_form();
  static cptr_desc c = character_form();
  static info_desc i = info_form();
  return {
      {"ptr", [] { return size_ptr(3, &p); }, [](int32_t d) { return extent_ptr(3, &p, d); },
       [](int32_t d) { return lbound_ptr(3, &p, d); }, [](int32_t d) { return ubound_ptr(3, &p, d); }},
      {"cptr", [] { return size_cptr(3, &c); }, [](int32_t d) { return extent_cptr(3, &c, d); },
       [](int32_t d) { return lbound_cptr(3, &c, d); }, [](int32_t d) { return ubound_cptr(3, &c, d); }},
      {"info", [] { return size_info(i); }, [](int32_t d) { return extent_info(i, d); },
       [](int32_t d) { return lbound_info(i, d); }, [](int32_t d) { return ubound_info(i, d); }},
      {"fixed", nullptr, [](int32_t d) { return extent_fixed(d, 3, 10, 3, 0); },
       [](int32_t d) { return lbound_fixed(d, 3, 0, -1, 5); },
       [](int32_t d) { return ubound_fixed(d, 3, 9, 1, 4); }},
  };
}

TEST(Inquiry, EveryFormReportsExtentsAndBounds) {
  const int32_t extent[] = {10, 3, 0}, lower[] = {0, -1, 5}, upper[] = {9, 1, 4};
  for (const Form& f : forms()) {
    SCOPED_TRACE(f.name);
    // The fixed form has an empty function here, and calling it would throw. For the others the
    // size is 10*3*0 = 0.
    if (f.size) {
      EXPECT_EQ(f.size(), 0);
    }
    for (int32_t d = 1; d <= 3; ++d) {
      EXPECT_EQ(f.extent(d), extent[d - 1]);
      EXPECT_EQ(f.lower(d), lower[d - 1]);
      // An empty dimension's upper bound is its lower bound minus 1.
      EXPECT_EQ(f.upper(d), upper[d - 1]);
    }
  }
}

TEST(Inquiry, SizeMultipliesOnlyTheFirstRankExtents) {
  ptr_desc p = pointer_form();
  p.dim[3].extent = 99;  // beyond the rank
  // 10*3 = 30. Counting the third extent would give 0, so the result shows that the rank passed in
  // ends the product.
  EXPECT_EQ(size_ptr(2, &p), 30);
  info_desc i = info_form();
  // Here the limit comes from the descriptor, so lowering its rank has the same effect as passing
  // 2 above.
  i.rank = 2;
  EXPECT_EQ(size_info(i), 30);
}

TEST(Inquiry, VectorsCarrySevenExtents) {
  // Unused extents must be 1, not 0, because the size is the product of all seven: 4*5*1*1*1*1*1 =
  // 20. The character length 8 of the second descriptor does not enter into it.
  vector_desc v{nullptr, {4, 5, 1, 1, 1, 1, 1}};
  cvector_desc c{nullptr, 8, {4, 5, 1, 1, 1, 1, 1}};
  EXPECT_EQ(size_vector(v), 20);
  EXPECT_EQ(size_cvector(c), 20);
  EXPECT_EQ(vector_size(v.extent), 20);
  // A vector carries no rank: DIM up to 7 answers the stored 1.
  EXPECT_EQ(extent_vector(v, 2), 5);
  EXPECT_EQ(extent_vector(v, 5), 1);
  EXPECT_EQ(extent_cvector(c, 7), 1);
  // Lower bounds of a vector are 1, so the upper bound equals the extent. The rank is passed
  // separately because the descriptor has none.
  EXPECT_EQ(ubound_vector(2, v.extent, 2), 5);
}

TEST(Inquiry, AssumedSizeFormsAnswerBelowTheLastDimension) {
  info_desc i = info_form();
  // Dimension 2 runs from -1 with extent 3, so its upper bound is -1 + 3 - 1 = 1. Only the last
  // dimension of an assumed-size array has no known upper bound; the refusals below cover it.
  EXPECT_EQ(ubound_ainfo(i, 2), 1);
  EXPECT_EQ(ubound_afixed(2, 3, 9, 1, 4), 1);
}

struct Refusal {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void()> call;
  std::string message;
};

class DimRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(DimRefusal, StopsWithTheIntrinsicsMessage) {
  EXPECT_TRUE(dies_with(GetParam().call, GetParam().message));
}

// These live at namespace scope so that the lambdas in the table can use them without captures.
// All three dimensions of p2 are filled; the rank of 2 comes from the calls.
ptr_desc p2 = pointer_form();
info_desc i3 = info_form();
vector_desc v2{nullptr, {4, 5, 1, 1, 1, 1, 1}};

// SIZE has one message for both ends of the range, while LBOUND and UBOUND tell a DIM below 1 from
// one above the rank. A vector has no stored rank, so SIZE refuses DIM only from 8 on, and its
// UBOUND message gives no rank.
INSTANTIATE_TEST_SUITE_P(
    Messages, DimRefusal,
    ::testing::Values(
        Refusal{"size_low", [] { extent_ptr(2, &p2, 0); }, "DIM argument to SIZE out of range (value 0)"},
        Refusal{"size_high", [] { extent_info(i3, 4); }, "DIM argument to SIZE out of range (value 4)"},
        Refusal{"size_vector", [] { extent_vector(v2, 8); }, "DIM argument to SIZE out of range (value 8)"},
        Refusal{"size_fixed", [] { extent_fixed(-1, 2, 1, 1); }, "DIM argument to SIZE out of range (value -1)"},
        Refusal{"lbound_low", [] { lbound_ptr(2, &p2, 0); }, "Out of range: DIM argument to LBOUND has value 0"},
        Refusal{"lbound_high", [] { lbound_ptr(2, &p2, 3); },
                "Out of range: DIM argument (3) to LBOUND greater than array rank (2)"},
        Refusal{"lbound_fixed", [] { lbound_fixed(3, 2, 1, 1); },
                "Out of range: DIM argument (3) to LBOUND greater than array rank (2)"},
        Refusal{"ubound_low", [] { ubound_info(i3, -2); }, "Out of range: DIM argument to UBOUND has value -2"},
        Refusal{"ubound_high", [] { cptr_desc c{}; ubound_cptr(1, &c, 2); },
                "Out of range: DIM argument (2) to UBOUND greater than array rank (1)"},
        Refusal{"ubound_vector", [] { ubound_vector(2, v2.extent, 3); },
                "Out of range: DIM argument (3) to UBOUND greater than array rank"},
        Refusal{"ubound_vector_low", [] { ubound_vector(2, v2.extent, 0); },
                "Out of range: DIM argument to UBOUND has value 0"},
        Refusal{"ubound_ainfo", [] { ubound_ainfo(i3, 3); },
                "Out of range: UBOUND of assumed-size array with DIM==rank (3)"},
        // A value is passed for the last dimension, yet it is not reported.
        Refusal{"ubound_afixed", [] { ubound_afixed(2, 2, 5, 7); },
                "Out of range: UBOUND of assumed-size array with DIM==rank (2)"},
        Refusal{"ubound_afixed_high", [] { ubound_afixed(3, 2, 5, 7); },
                "Out of range: DIM argument (3) to UBOUND greater than array rank (2)"},
        // No descriptor has an eighth slot, whatever rank the caller claims.
        Refusal{"size_rank9", [] { extent_ptr(9, &p2, 8); }, "DIM argument to SIZE out of range (value 8)"},
        Refusal{"lbound_rank9", [] { lbound_fixed(8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9); },
                "Out of range: DIM argument (8) to LBOUND greater than array rank (9)"},
        Refusal{"ubound_rank9", [] { ubound_ptr(9, &p2, 8); },
                "Out of range: DIM argument (8) to UBOUND greater than array rank (9)"},
        Refusal{"ubound_vector_rank9", [] { ubound_vector(9, v2.extent, 8); },
                "Out of range: DIM argument (8) to UBOUND greater than array rank"},
        Refusal{"shape_absent", [] { vector_desc r; shape_ptr(&r, 2, nullptr); },
                "Argument to SHAPE intrinsic is not PRESENT"},
        Refusal{"shape_c_absent", [] { vector_desc r; shape_cptr(&r, 2, nullptr); },
                "Argument to SHAPE intrinsic is not PRESENT"},
        Refusal{"shapes_differ", [] {
                  // The first extents agree and the multipliers are identical, so only the second
                  // extents, 4 and 5, can cause the stop; dimensions are counted from 1 in the
                  // message.
                  dim_desc a[2] = {{3, 4, 1}, {4, 12, 1}}, b[2] = {{3, 4, 1}, {5, 12, 1}};
                  check_shapes(a, b, 2);
                }, "Shape mismatch: Dimension 2 extents are 4 and 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shape, UpperBoundsAndShapeFillATemporary) {
  ptr_desc p = pointer_form();
  cptr_desc c = character_form();
  info_desc i = info_form();
  vector_desc shape;
  // The shape routines allocate the result themselves, one 4-byte integer per dimension, and
  // return their first argument. The caller has to release it with freevec_i.
  ASSERT_EQ(shape_ptr(&shape, 3, &p), &shape);
  ASSERT_EQ(shape.extent[0], 3);
  EXPECT_EQ(shape.extent[1], 1);
  auto* s = static_cast<int32_t*>(shape.address);
  EXPECT_EQ((std::vector<int32_t>{s[0], s[1], s[2]}), (std::vector<int32_t>{10, 3, 0}));
  // Released before the descriptor is used again, since shape_cptr puts a new temporary in it. The
  // pointer s must not be used from here on.
  freevec_i(shape);
  shape_cptr(&shape, 2, &c);
  EXPECT_EQ(shape.extent[0], 2);
  freevec_i(shape);

  vector_desc upper;
  // Unlike the shape routines, vubound_* fill a temporary that the caller has already made, so one
  // array of three elements serves all four calls.
  mkatmp_i(&upper, 1, 3);
  auto* u = static_cast<int32_t*>(upper.address);
  auto values = [&] { return std::vector<int32_t>{u[0], u[1], u[2]}; };
  vubound_ptr(&upper, 3, &p);
  EXPECT_EQ(values(), (std::vector<int32_t>{9, 1, 4}));
  // Cleared between calls because the next form gives the same values, and leftovers would hide a
  // routine that stores nothing.
  u[0] = u[1] = u[2] = 0;
  vubound_cptr(&upper, 3, &c);
  EXPECT_EQ(values(), (std::vector<int32_t>{9, 1, 4}));
  u[0] = u[1] = u[2] = 0;
  vubound_info(&upper, i);
  EXPECT_EQ(values(), (std::vector<int32_t>{9, 1, 4}));
  // Vector bounds start at 1, so the upper bounds are the extents themselves. They differ from the
  // earlier results, so no clearing is needed first.
  const int32_t extents[MAX_RANK] = {6, 7, 8, 1, 1, 1, 1};
  vubound_vector(&upper, 3, extents);
  EXPECT_EQ(values(), (std::vector<int32_t>{6, 7, 8}));
  freevec_i(upper);
}

TEST(Shape, OnlyExtentsAreCompared) {
  // Multipliers and lower bounds differ in both dimensions. Returning at all is the success here,
  // as a mismatch ends the process.
  dim_desc a[2] = {{3, 4, 1}, {4, 12, 1}}, b[2] = {{3, 8, -5}, {4, 99, 0}};
  check_shapes(a, b, 2);
  dim_desc c[2] = {{3, 4, 1}, {5, 12, 1}};
  check_shapes(a, c, 1);  // dimension 2 lies beyond the rank
}

TEST(MakeInfo, LaysOutDeclaredBounds) {
  info_desc info;
  // After the rank come pairs of lower and upper bounds. Multipliers count elements, not bytes: 1,
  // then 10. The offset is -(0*1 + (-1)*10) = 10, which puts the first element (0,-1) at 10 + 0 -
  // 10 = 0.
  ASSERT_EQ(make_info(&info, 2, 0, 9, -1, 1), &info);
  EXPECT_EQ(info.rank, 2);
  EXPECT_EQ(info.offset, 10);
  EXPECT_EQ(info.dim[0].extent, 10);
  EXPECT_EQ(info.dim[0].multiplier, 1);
  EXPECT_EQ(info.dim[1].extent, 3);
  EXPECT_EQ(info.dim[1].multiplier, 10);
  EXPECT_EQ(info.dim[1].lower_bound, -1);

  // An empty dimension leaves every later multiplier 0.
  make_info(&info, 3, 5, 4, 1, 3, 2, 2);
  EXPECT_EQ(info.dim[0].extent, 0);
  EXPECT_EQ(info.dim[0].multiplier, 1);
  EXPECT_EQ(info.dim[1].multiplier, 0);
  EXPECT_EQ(info.dim[2].multiplier, 0);
  EXPECT_EQ(info.offset, -5);
  EXPECT_EQ(ubound_info(info, 1), 4);
}

TEST(AssumeShape, KeepsExtentsAndMultipliersWithNewLowerBounds) {
  // A section taken with a negative stride along dimension 2.
  ptr_desc actual{reinterpret_cast<void*>(0x1000), 123, {{5, 8, 3}, {4, -80, 7}}};
  ptr_desc dummy;
  assume_shape(&dummy, &actual, 2, 1, 0);
  EXPECT_EQ(dummy.address, actual.address);
  EXPECT_EQ(dummy.dim[0].extent, 5);
  EXPECT_EQ(dummy.dim[0].multiplier, 8);
  EXPECT_EQ(dummy.dim[0].lower_bound, 1);
  EXPECT_EQ(dummy.dim[1].multiplier, -80);
  EXPECT_EQ(dummy.dim[1].lower_bound, 0);
  EXPECT_EQ(dummy.offset, -8);  // -(1*8 + 0*(-80))

  cptr_desc cactual{reinterpret_cast<char*>(0x2000), 12, 0, {{5, 12, 3}}};
  cptr_desc cdummy;
  // The new lower bound -2 with a multiplier of 12 gives the offset -(-2*12) = 24.
  assume_chshape(&cdummy, &cactual, 1, -2);
  EXPECT_EQ(cdummy.address, cactual.address);
  EXPECT_EQ(cdummy.char_len, 12);
  EXPECT_EQ(cdummy.dim[0].lower_bound, -2);
  EXPECT_EQ(cdummy.offset, 24);
}

TEST(Vdescribe, DescribesAContiguousArray) {
  double storage[6];
  vector_desc v;
  // A leftover value in an unused slot: vdescribe_d has to set all slots beyond the rank to 1, or
  // the size would come out wrong.
  v.extent[4] = 42;
  ASSERT_EQ(vdescribe_d(&v, storage, 2, 2, 3), &v);
  EXPECT_EQ(v.address, storage);
  EXPECT_EQ((std::vector<int32_t>(v.extent, v.extent + MAX_RANK)), (std::vector<int32_t>{2, 3, 1, 1, 1, 1, 1}));
  EXPECT_EQ(size_vector(v), 6);

  char text[10];
  cvector_desc c;
  // The character length 5 comes before the rank 1 and the extent 2, which together cover the 10
  // bytes of text.
  ASSERT_EQ(vdescribe_ch(&c, text, 5, 1, 2), &c);
  EXPECT_EQ(c.address, text);
  EXPECT_EQ(c.char_len, 5);
  EXPECT_EQ(size_cvector(c), 2);
  EXPECT_EQ(c.extent[1], 1);
}

}  // namespace
