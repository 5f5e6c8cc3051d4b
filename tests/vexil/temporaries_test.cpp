// Array and CHARACTER temporaries: their descriptors, their size, and
// exhaustion when the byte count does not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/fatal.h"
#include "vexil/inquiry.h"
#include "vexil/temporaries.h"

using testing_support::dies_with;

namespace {

using MakeTemporary = vector_desc* (*)(vector_desc*, int32_t, ...);
using FreeTemporary = void (*)(vector_desc);

// Ties an element type's allocation and release routines to its size in bytes, so that one
// parameterized test can cover the whole type list. The tests allocate a temporary, inspect its
// descriptor, write over the full block and release it by the matching routine.
struct Family {
  const char* suffix;
  MakeTemporary make;
  FreeTemporary release;
  int32_t bytes;
};

// The trailing comma belongs to the macro: the list expands to consecutive initializers, and a
// type added to it is tested without a change here.
#define FAMILY(suffix, bytes) Family{#suffix, mkatmp_##suffix, freevec_##suffix, bytes},
const Family kFamilies[] = {VEXIL_ELEMENT_TYPES(FAMILY)};
#undef FAMILY

class Temporary : public ::testing::TestWithParam<Family> {};

TEST_P(Temporary, HoldsTheProductOfItsExtents) {
  const Family& f = GetParam();
  vector_desc v;
  ASSERT_EQ(f.make(&v, 3, 2, 3, 4), &v);
  ASSERT_NE(v.address, nullptr);
  // Dimensions beyond the rank get extent 1, so a product over all seven still gives 2 x 3 x 4 =
  // 24.
  EXPECT_EQ((std::vector<int32_t>(v.extent, v.extent + MAX_RANK)), (std::vector<int32_t>{2, 3, 4, 1, 1, 1, 1}));
  std::memset(v.address, 0x7f, static_cast<size_t>(24 * f.bytes));  // all of it is there
  f.release(v);

  f.make(&v, 1, 0);  // empty, still a freeable block
  ASSERT_NE(v.address, nullptr);
  f.release(v);
}

INSTANTIATE_TEST_SUITE_P(Types, Temporary, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.suffix); });

TEST(Temporary, CharacterLengthFollowsTheExtents) {
  cvector_desc c;
  // The length follows the two extents as the last argument: 3 x 2 elements of 5 characters make
  // the 30 bytes filled below.
  ASSERT_EQ(mkatmp_ch(&c, 2, 3, 2, 5), &c);
  EXPECT_EQ(c.char_len, 5);
  EXPECT_EQ(c.extent[0], 3);
  EXPECT_EQ(c.extent[1], 2);
  EXPECT_EQ(c.extent[2], 1);
  std::memset(c.address, 'x', 30);
  freevec_ch(c);
}

TEST(Temporary, RankZeroIsOneElement) {
  vector_desc v;
  mkatmp_dc(&v, 0);
  // A product over no extents is 1, hence one 16-byte element.
  EXPECT_EQ(size_vector(v), 1);
  std::memset(v.address, 0, 16);
  freevec_dc(v);
}

TEST(Temporary, ChfreeReleasesAndClearsThePair) {
  // The block must come from the heap because chfree releases it when the length is not 0.
  char_temp pair{static_cast<char*>(std::malloc(8)), 8};
  chfree(&pair);
  EXPECT_EQ(pair.address, nullptr);
  EXPECT_EQ(pair.length, 0);
  // A pair of length 0 is only cleared: its address is not freed.
  static char not_heap[4];
  char_temp empty{not_heap, 0};
  chfree(&empty);
  EXPECT_EQ(empty.address, nullptr);
}

TEST(Temporary, ByteCountsThatDoNotFitAreExhaustion) {
  const std::string message = "Cannot allocate array temporary - out of memory";
  vector_desc v;
  cvector_desc c;
  // 65536 x 8192 doubles once wrapped to 0 bytes.
  EXPECT_TRUE(dies_with([&] { mkatmp_d(&v, 2, 65536, 8192); }, message));
  EXPECT_TRUE(dies_with([&] { mkatmp_i(&v, 1, -1); }, message));
  // 65536 elements of 65536 characters need 2^32 bytes, one more than 32 bits can hold.
  EXPECT_TRUE(dies_with([&] { mkatmp_ch(&c, 1, 0x10000, 0x10000); }, message));
  EXPECT_TRUE(dies_with([&] { mkatmp_ch(&c, 1, 4, -1); }, message));
  // Refused for its rank: eight extents exceed the seven a descriptor holds, although the product
  // is a single byte.
  EXPECT_TRUE(dies_with([&] { mkatmp_i1(&v, 8, 1, 1, 1, 1, 1, 1, 1, 1); }, message));
}

}  // namespace
