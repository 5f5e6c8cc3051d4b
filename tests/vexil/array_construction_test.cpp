// PACK, RESHAPE and SPREAD as compiled code calls them: results, the forms
// per mask kind and element kind, empty and oversized results, messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>

#include "tests/support/arrays.h"
#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/array_construction.h"
#include "vexil/storage.h"

using namespace testing_support;

namespace {

// Describes a whole vector as a rank-1 array with sizeof(T) as its multiplier. The descriptor only
// borrows the storage, so the vector must outlive it and must not be resized meanwhile.
template <class T>
ptr_desc vec(std::vector<T>& v) {
  return whole_desc(v.data(), {static_cast<int32_t>(v.size())}, sizeof(T));
}

// Copies the elements out and then releases the result block, so each result may be taken only
// once. The descriptor is passed by value, which leaves the caller's copy with a stale address
// until the next call refills it.
std::vector<int32_t> take(vector_desc r) {
  std::vector<int32_t> v = elements<int32_t>(r);
  DeAlloc(r.address, 0);
  return v;
}

// The same for character results, with each element returned as a string of the result's character
// length.
std::vector<std::string> take(cvector_desc r) {
  std::vector<std::string> v = elements(r);
  DeAlloc(r.address, 0);
  return v;
}

// Shared by many cases as source, VECTOR or PAD. The expected values rely on it staying 1 to 4, so
// no test may write to it.
std::vector<int32_t> g_1234 = {1, 2, 3, 4};

TEST(Pack, SelectsTrueElementsThenTheRestOfVector) {
  std::vector<uint32_t> m = {1, 0, 1, 0};
  std::vector<int32_t> nines = {9, 9, 9, 9};
  ptr_desc a = vec(g_1234), dm = vec(m), v = vec(nines);
  vector_desc r;
  // The mask is true at positions 1 and 3. Without VECTOR the result is just as long as the number
  // of true elements. The call returns a pointer to the result descriptor, which is why it can be
  // dereferenced at once.
  EXPECT_EQ(take(*pack(&r, 1, &a, 0, &dm, nullptr, 4)), (std::vector<int32_t>{1, 3}));
  pack(&r, 1, &a, 0, &dm, &v, 4);
  // With VECTOR the result takes its size, 4, whatever the mask selects. The two selected elements
  // come first and positions 3 and 4 are filled from VECTOR.
  EXPECT_EQ(extents_of(r)[0], 4);
  EXPECT_EQ(take(r), (std::vector<int32_t>{1, 3, 9, 9}));
}

// Every mask kind: a true element has its low byte clear where it can.
TEST(Pack, EveryMaskKindTestsTheWholeValue) {
  // The value 2 has its lowest bit clear and 0x100 its whole low byte, so testing just a bit or a
  // byte would lose the true elements. The masks select positions 2 and 4, then 1 and 4.
  std::vector<uint8_t> m1 = {0, 2, 0, 2};
  std::vector<uint16_t> m2 = {0x100, 0, 0, 0x100};
  ptr_desc a = vec(g_1234), d1 = vec(m1), d2 = vec(m2);
  vector_desc r;
  EXPECT_EQ(take(*l1_pack(&r, 1, &a, 0, &d1, nullptr, 4)), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(take(*l2_pack(&r, 1, &a, 0, &d2, nullptr, 4)), (std::vector<int32_t>{1, 4}));
  cvector_desc c;
  l2_dtpack(&c, 1, &a, 0, &d2, nullptr, 4);
  // This form returns a character descriptor, whose length field carries the element size of 4
  // bytes.
  EXPECT_EQ(c.char_len, 4);
  EXPECT_EQ(static_cast<int32_t*>(static_cast<void*>(c.address))[1], 4);
  DeAlloc(c.address, 0);
}

TEST(Pack, ReversedSectionAndCharacterElements) {
  // With the values 1 to 12 in a 3 x 4 array, the section visits 3, 2, 1 and then 9, 8, 7.
  // Clearing m[0] masks out the 1. Clearing m[5] hits column 2, which the section skips, so it
  // must have no effect.
  std::vector<int32_t> a(12);
  std::iota(a.begin(), a.end(), 1);
  std::vector<uint8_t> m(12, 1);
  m[0] = m[5] = 0;
  // a(3:1:-1, 1:4:2) and the matching mask section.
  ptr_desc da = section_desc(a.data(), {3, 4}, {{3, 1, -1}, {1, 4, 2}}, 4);
  ptr_desc dm = section_desc(m.data(), {3, 4}, {{3, 1, -1}, {1, 4, 2}}, 1);
  vector_desc r;
  EXPECT_EQ(take(*l1_pack(&r, 2, &da, 0, &dm, nullptr, 4)), (std::vector<int32_t>{3, 2, 9, 8, 7}));

  std::string text = "abcdefgh";
  cptr_desc dc = char_desc(text.data(), {4}, 2);
  std::vector<uint32_t> m4 = {0, 1, 1, 0};
  ptr_desc dm4 = vec(m4);
  // The elements are all different to show that VECTOR is read by position. Two elements are
  // selected, so the result goes on with the third, xx, and not with zz.
  std::string pad = "zzyyxxww";
  cptr_desc dv = char_desc(pad.data(), {4}, 2);
  cvector_desc c;
  chpack(&c, 1, &dc, 0, &dm4, &dv);
  EXPECT_EQ(c.char_len, 2);
  EXPECT_EQ(take(c), (std::vector<std::string>{"cd", "ef", "xx", "ww"}));
}

// An all-false mask gives extent 0, both without VECTOR and with an empty one. The address must
// still be a real block, because the caller releases every result in the same way.
TEST(Pack, NothingSelectedGivesAnEmptyFreeableResult) {
  std::vector<uint32_t> m(4, 0);
  std::vector<int32_t> none;
  ptr_desc a = vec(g_1234), dm = vec(m), v = vec(none);
  vector_desc r;
  pack(&r, 1, &a, 0, &dm, nullptr, 4);
  EXPECT_EQ(extents_of(r)[0], 0);
  ASSERT_NE(r.address, nullptr);
  DeAlloc(r.address, 0);
  pack(&r, 1, &a, 0, &dm, &v, 4);
  EXPECT_EQ(extents_of(r)[0], 0);
  DeAlloc(r.address, 0);
}

// A rank beyond seven reads only the seven dimensions a descriptor holds
// (the descriptors sit alone on the heap, so a read past them is caught).
TEST(Pack, RankAboveSevenStaysInsideTheDescriptors) {
  std::vector<uint32_t> m = {1, 0, 1, 0};
  // The trailing extents are 1, so the array still has 4 elements and the answer is that of a
  // rank-1 call, although the rank passed below is 8.
  auto a = std::make_unique<ptr_desc>(whole_desc(g_1234.data(), {4, 1, 1, 1, 1, 1, 1}, 4));
  auto dm = std::make_unique<ptr_desc>(whole_desc(m.data(), {4, 1, 1, 1, 1, 1, 1}, 4));
  vector_desc r;
  EXPECT_EQ(take(*pack(&r, 8, a.get(), 0, dm.get(), nullptr, 4)), (std::vector<int32_t>{1, 3}));
}

TEST(Reshape, FillsInElementOrderOrInTheGivenOrder) {
  std::vector<int32_t> six = {1, 2, 3, 4, 5, 6}, shape = {2, 3}, order = {2, 1};
  ptr_desc s = vec(six), sh = vec(shape), o = vec(order);
  vector_desc r;
  reshape(&r, 1, &s, &sh, 0, nullptr, nullptr, 4);
  // The shape has two elements; the dimensions after them are set to extent 1 and not left unset.
  EXPECT_EQ(extents_of(r), (std::vector<int32_t>{2, 3, 1, 1, 1, 1, 1}));
  EXPECT_EQ(take(r), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // ORDER (2, 1) makes the second subscript vary fastest. The values 1, 2, 3 fill the first row
  // and 4, 5, 6 the second, which reads 1, 4, 2, 5, 3, 6 in storage order.
  EXPECT_EQ(take(*reshape(&r, 1, &s, &sh, 0, nullptr, &o, 4)), (std::vector<int32_t>{1, 4, 2, 5, 3, 6}));

  std::vector<int32_t> eight(8), cube = {2, 2, 2}, order3 = {2, 3, 1};
  std::iota(eight.begin(), eight.end(), 1);
  ptr_desc s8 = vec(eight), sc = vec(cube), o3 = vec(order3);
  // Dimension 2 varies fastest, then 3, then 1. The first four values therefore fill the plane
  // where the first subscript is 1, and 5 to 8 the other one, so the two groups alternate in
  // storage.
  EXPECT_EQ(take(*reshape(&r, 1, &s8, &sc, 0, nullptr, &o3, 4)), (std::vector<int32_t>{1, 5, 2, 6, 3, 7, 4, 8}));

  // A reversed rank-2 source is read in its own element order.
  ptr_desc rev = section_desc(six.data(), {2, 3}, {{2, 1, -1}, {3, 1, -1}}, 4);
  std::vector<int32_t> flat = {6};
  ptr_desc sf = vec(flat);
  cvector_desc c;
  // The source rank is 2 while the shape has one element, 6. Both subscripts run backwards, so
  // element order starts at the last value and gives 6 down to 1.
  dtreshape(&c, 2, &rev, &sf, 0, nullptr, nullptr, 4);
  EXPECT_EQ(c.char_len, 4);
  const int32_t* got = static_cast<const int32_t*>(static_cast<void*>(c.address));
  EXPECT_EQ(std::vector<int32_t>(got, got + 6), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
  DeAlloc(c.address, 0);
}

TEST(Reshape, PadRepeatsFromItsFirstElement) {
  std::vector<int32_t> two = {1, 2}, five = {5}, pad = {7, 8};
  ptr_desc s = vec(two), sh = vec(five), p = vec(pad);
  vector_desc r;
  // Two elements come from the source and three from PAD, which has only two, so it starts again:
  // 7, 8, 7.
  EXPECT_EQ(take(*reshape(&r, 1, &s, &sh, 1, &p, nullptr, 4)), (std::vector<int32_t>{1, 2, 7, 8, 7}));
  std::vector<int32_t> one = {1}, nine = {9}, square = {7, 8, 9, 10};
  ptr_desc s1 = vec(one), sh9 = vec(nine), p2 = whole_desc(square.data(), {2, 2}, 4);
  // PAD is a 2 x 2 array here, so its rank is passed as 2. After the single source element it is
  // run through twice in element order, 8 elements in all.
  EXPECT_EQ(take(*reshape(&r, 1, &s1, &sh9, 2, &p2, nullptr, 4)),
            (std::vector<int32_t>{1, 7, 8, 9, 10, 7, 8, 9, 10}));

  std::string text = "ab", padding = "xyz";
  cptr_desc cs = char_desc(text.data(), {2}, 1), cp = char_desc(padding.data(), {3}, 1);
  std::vector<int32_t> four = {4};
  ptr_desc sh4 = vec(four);
  cvector_desc c;
  EXPECT_EQ(take(*chreshape(&c, 1, &cs, &sh4, 1, &cp, nullptr)), (std::vector<std::string>{"a", "b", "x", "y"}));
}

// One zero extent makes the whole result empty, while the other extent is kept as 3. A source with
// more elements than the result needs is accepted.
TEST(Reshape, EmptyShapeGivesAFreeableBlock) {
  std::vector<int32_t> zero = {3, 0};
  ptr_desc s = vec(g_1234), sh = vec(zero);
  vector_desc r;
  reshape(&r, 1, &s, &sh, 0, nullptr, nullptr, 4);
  EXPECT_EQ(extents_of(r), (std::vector<int32_t>{3, 0, 1, 1, 1, 1, 1}));
  ASSERT_NE(r.address, nullptr);
  DeAlloc(r.address, 0);
}

TEST(Spread, CopiesAlongTheNewDimension) {
  std::vector<int32_t> two = {1, 2};
  ptr_desc s = vec(two);
  vector_desc r;
  // The new dimension is the first, so the copies of one element lie next to each other: 1, 1, 1,
  // 2, 2, 2. With the new dimension last, the whole source is repeated instead.
  spread(&r, 1, &s, 1, 3, 4);
  EXPECT_EQ(extents_of(r), (std::vector<int32_t>{3, 2, 1, 1, 1, 1, 1}));
  EXPECT_EQ(take(r), (std::vector<int32_t>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(take(*spread(&r, 1, &s, 2, 3, 4)), (std::vector<int32_t>{1, 2, 1, 2, 1, 2}));

  // A 2 x 2 source spread along its middle dimension, and a scalar.
  std::vector<int32_t> sq = {1, 2, 3, 4};
  ptr_desc dsq = whole_desc(sq.data(), {2, 2}, 4);
  // The new dimension goes between the two old ones, so each column of the source is repeated
  // before the next begins: 1, 2 twice, then 3, 4 twice.
  spread(&r, 2, &dsq, 2, 2, 4);
  EXPECT_EQ(extents_of(r), (std::vector<int32_t>{2, 2, 2, 1, 1, 1, 1}));
  EXPECT_EQ(take(r), (std::vector<int32_t>{1, 2, 1, 2, 3, 4, 3, 4}));
  int32_t scalar = 42;
  // A scalar source has rank 0, so only the address is set and the dimensions stay zero. The
  // result is a rank-1 array of 3 copies.
  ptr_desc ds{};
  ds.address = &scalar;
  EXPECT_EQ(take(*spread(&r, 0, &ds, 1, 3, 4)), (std::vector<int32_t>{42, 42, 42}));

  std::string text = "pq";
  cptr_desc cs = char_desc(text.data(), {2}, 1);
  cvector_desc c;
  EXPECT_EQ(take(*chspread(&c, 1, &cs, 2, 2)), (std::vector<std::string>{"p", "q", "p", "q"}));
}

TEST(Spread, NoCopiesGiveAnEmptyFreeableResult) {
  ptr_desc s = vec(g_1234);
  // A negative count is treated as 0, so the extent is stored as 0 and not as -5.
  for (int32_t n : {0, -5}) {
    vector_desc r;
    spread(&r, 1, &s, 2, n, 4);
    EXPECT_EQ(extents_of(r)[1], 0);
    ASSERT_NE(r.address, nullptr);
    DeAlloc(r.address, 0);
  }
}

class ConstructionFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ConstructionFatal, StopsWithItsMessage) { expect_fatal(GetParam()); }

std::vector<int32_t> g_shape;
// Result descriptors for the fatal cases. Nothing reads or releases them, because each call is
// expected to stop the program first.
vector_desc g_r;
cvector_desc g_c;

// Runs a reshape of the four-element array, mostly to provoke a message. An empty order means no
// ORDER argument. Cases with an oversized shape ask for a PAD, as otherwise the complaint would be
// that the source is too small.
void reshape_with(std::vector<int32_t> shape, std::vector<int32_t> order = {}, bool pad = false) {
  static std::vector<int32_t> o;
  g_shape = std::move(shape);
  o = std::move(order);
  ptr_desc s = vec(g_1234), sh = vec(g_shape), od = vec(o), p = vec(g_1234);
  reshape(&g_r, 1, &s, &sh, 1, pad ? &p : nullptr, o.empty() ? nullptr : &od, 4);
}

const FatalCase kFatal[] = {
    {"PackVectorTooSmall",
     [] {
       // Three elements are selected but VECTOR holds one. VECTOR fixes the size of the result, so
       // it must have room for every true element.
       static std::vector<uint32_t> m = {1, 1, 1, 0};
       static std::vector<int32_t> one = {9};
       ptr_desc a = vec(g_1234), dm = vec(m), v = vec(one);
       pack(&g_r, 1, &a, 0, &dm, &v, 4);
     },
     "VECTOR argument to PACK is too small"},
    {"PackEmptyVectorTooSmall",
     [] {
       // An empty VECTOR is still a VECTOR argument: it is harmless when nothing is selected, but
       // here one element is.
       static std::vector<uint32_t> m = {0, 1, 0, 0};
       static std::vector<int32_t> none;
       ptr_desc a = vec(g_1234), dm = vec(m), v = vec(none);
       pack(&g_r, 1, &a, 0, &dm, &v, 4);
     },
     "VECTOR argument to PACK is too small"},
    {"PackShape",
     [] {
       // The message names the array's extent first and the mask's second.
       static std::vector<uint32_t> m = {1, 1, 1};
       ptr_desc a = vec(g_1234), dm = vec(m);
       pack(&g_r, 1, &a, 0, &dm, nullptr, 4);
     },
     "Shape mismatch: Dimension 1 extents are 4 and 3"},
    {"PackCharacterLength",
     [] {
       static std::string t = "abcd";
       static std::vector<uint32_t> m = {1, 1};
       // The same four bytes are seen as two elements of length 2 and as four of length 1. VECTOR
       // has enough elements, so the length alone is at fault.
       cptr_desc a = char_desc(t.data(), {2}, 2), v = char_desc(t.data(), {4}, 1);
       ptr_desc dm = vec(m);
       l1_chpack(&g_c, 1, &a, 0, &dm, &v);
     },
     "VECTOR argument to PACK has incompatible character length"},
    {"PackTooLarge",
     [] {
       static std::vector<uint32_t> m = {1, 1, 1, 1};
       ptr_desc a = vec(g_1234), dm = vec(m);
       // Four elements of 2^30 bytes make 2^32. The source is far smaller than the element size
       // claims, so the size has to be refused before anything is copied.
       dtpack(&g_c, 1, &a, 0, &dm, nullptr, 1 << 30);
     },
     "Out of memory in PACK intrinsic"},
    {"ReshapeNegativeShape", [] { reshape_with({2, -1}); }, "Element 2 of SHAPE argument to RESHAPE is negative"},
    {"ReshapeShapeTooLong", [] { reshape_with({1, 1, 1, 1, 1, 1, 1, 1}); },
     "SHAPE argument to RESHAPE has more than 7 elements (8)"},
    {"ReshapeNoPad", [] { reshape_with({5}); }, "SOURCE too small for specified SHAPE in RESHAPE, and no PAD"},
    {"ReshapeOrderTwice", [] { reshape_with({2, 2}, {1, 1}); }, "Value 1 occurs twice in ORDER argument to RESHAPE"},
    {"ReshapeOrderRange", [] { reshape_with({2, 2}, {1, 3}); },
     "Element 2 of ORDER argument to RESHAPE is out of range (3)"},
    {"ReshapeOrderSize", [] { reshape_with({2, 2}, {1}); },
     "SHAPE and ORDER arguments to RESHAPE have different sizes (2 and 1)"},
    {"ReshapeTooLarge", [] { reshape_with({65536, 65536}, {}, true); }, "Out of memory"},
    // 2^80 elements: a product kept in 64 bits would come back as 0.
    {"ReshapeShapeProductPast64Bits", [] { reshape_with({65536, 65536, 65536, 65536, 65536}, {}, true); },
     "Out of memory"},
    {"DtReshapeTooLarge",
     [] {
       // 65536 * 65536 elements of 4 bytes are 2^34 bytes. PAD is present so that the size is what
       // fails, and this form names the intrinsic in its message where reshape does not.
       g_shape = {65536, 65536};
       ptr_desc s = vec(g_1234), sh = vec(g_shape), p = vec(g_1234);
       dtreshape(&g_c, 1, &s, &sh, 1, &p, nullptr, 4);
     },
     "Out of memory in RESHAPE intrinsic"},
    {"ChReshapePadLength",
     [] {
       static std::string t = "abcd";
       g_shape = {2};
       // Source and PAD share the text but use lengths 2 and 1. The source alone would fill the
       // shape of 2, so the lengths are compared even when no padding is needed.
       cptr_desc s = char_desc(t.data(), {2}, 2), p = char_desc(t.data(), {4}, 1);
       ptr_desc sh = vec(g_shape);
       chreshape(&g_c, 1, &s, &sh, 1, &p, nullptr);
     },
     "SOURCE and PAD arguments to RESHAPE have different character lengths"},
    {"SpreadDim", [] { ptr_desc s = vec(g_1234); spread(&g_r, 1, &s, 3, 2, 4); },
     "Invalid value 3 for argument DIM for SPREAD of rank 1 source"},
    {"SpreadRankSeven",
     [] {
       // DIM 1 would be valid for a smaller source. A rank-7 source leaves no dimension free in
       // the descriptor for the copies, so every DIM is invalid.
       static int32_t one = 1;
       ptr_desc s = whole_desc(&one, {1, 1, 1, 1, 1, 1, 1}, 4);
       spread(&g_r, 7, &s, 1, 2, 4);
     },
     "Invalid value 1 for argument DIM for SPREAD of rank 7 source"},
    {"SpreadTooLarge", [] { ptr_desc s = vec(g_1234); spread(&g_r, 1, &s, 1, 1 << 29, 4); }, "Out of memory"},
    {"DtSpreadTooLarge", [] { ptr_desc s = vec(g_1234); dtspread(&g_c, 1, &s, 2, 2147483647, 4); },
     "Out of memory in SPREAD intrinsic"},
};

INSTANTIATE_TEST_SUITE_P(Messages, ConstructionFatal, ::testing::ValuesIn(kFatal),
                         fatal_case_name);

}  // namespace
