// The polygon handle registry over the caller's records: the smallest free
// handle, the ascending chains linked both ways, lookups and deletion with
// their errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/frame/startup.h"

namespace {

// Exercises the registry with records that stay in the caller's memory, which it links by address
// through their own fields. The fixture resets the drawing state around each test, so numbering
// starts again at 1, and its helpers turn the by-reference calls into plain return values. A
// record must not move while it is entered, so the vectors are sized up front. The last test needs
// no registry and checks colour packing.
struct Record {
  int32_t previous = 0, next = 0, handle = 0;
};

int32_t address_of(const Record& r) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(&r)); }

class PolygonRegistry : public ::testing::Test {
 protected:
  void SetUp() override { ombra::reset_drawing_state(); }
  void TearDown() override { ombra::reset_drawing_state(); }

  int16_t allocate(Record& r) {
    const int32_t address = address_of(r);
    int16_t h = 0;
    ALLOCATE_POLYGON_HANDLE_h(&address, &h);
    return h;
  }
  int16_t remove(int16_t h) {
    // Starts at 9, neither success (0) nor unknown handle (2), so an unwritten result shows up.
    int16_t err = 9;
    DELETE_POLYGON_DEFINITION_h(&h, &err);
    return err;
  }
  std::pair<int32_t, int16_t> find(int16_t h) {
    int32_t r = 0;
    int16_t err = 9;
    FIND_POLYGON_h(&h, &r, &err);
    return {r, err};
  }
};

TEST_F(PolygonRegistry, SmallestFreeHandleAndItsReuse) {
  std::vector<Record> records(12);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(allocate(records[k]), k + 1);
  EXPECT_EQ(records[8].handle, 9);
  EXPECT_EQ(remove(2), 0);
  EXPECT_EQ(remove(7), 0);
  // Of the two freed handles the lower comes back first, not the one freed last.
  EXPECT_EQ(allocate(records[10]), 2);
  EXPECT_EQ(allocate(records[11]), 7);
  EXPECT_EQ(find(2), std::make_pair(address_of(records[10]), int16_t{0}));
  EXPECT_EQ(find(9), std::make_pair(address_of(records[8]), int16_t{0}));
}

// Handles 1, 9 and 17 share chain 0, in ascending order, linked both ways,
// whatever order they were entered in.
TEST_F(PolygonRegistry, ChainsAscendingAndLinkedBothWays) {
  std::vector<Record> records(17);
  for (auto& r : records) allocate(r);
  ASSERT_EQ(remove(9), 0);
  Record late;
  ASSERT_EQ(allocate(late), 9);
  EXPECT_EQ(LIB_h_.polygon_chains[0], address_of(records[0]));
  EXPECT_EQ(records[0].previous, -1);
  EXPECT_EQ(records[0].next, address_of(late));
  EXPECT_EQ(late.previous, address_of(records[0]));
  EXPECT_EQ(late.next, address_of(records[16]));
  EXPECT_EQ(records[16].previous, address_of(late));
  EXPECT_EQ(records[16].next, -1);
  ASSERT_EQ(remove(1), 0);
  EXPECT_EQ(LIB_h_.polygon_chains[0], address_of(late));
  EXPECT_EQ(late.previous, -1);
}

TEST_F(PolygonRegistry, UnknownHandles) {
  Record r;
  allocate(r);
  // 40000 wraps to -25536 as a 16-bit handle. 9 belongs to the same chain as the live handle 1, so
  // the chain is searched and not just found empty.
  for (int16_t h : {int16_t{0}, int16_t{-1}, int16_t{2}, int16_t{9}, static_cast<int16_t>(40000), int16_t{32767}}) {
    EXPECT_EQ(find(h), std::make_pair(int32_t{-1}, int16_t{2})) << h;
    EXPECT_EQ(remove(h), 2) << h;
  }
  EXPECT_EQ(find(1).second, 0);
}

TEST_F(PolygonRegistry, NoHandleAbove32767) {
  // One record more than the largest 16-bit handle, so the last allocation must fail.
  std::vector<Record> records(32768);
  for (int k = 0; k < 32767; ++k) ASSERT_EQ(allocate(records[k]), k + 1);
  EXPECT_EQ(allocate(records[32767]), -1);
  EXPECT_EQ(records[32767].next, 0);  // not entered
  EXPECT_EQ(remove(32767), 0);
  EXPECT_EQ(allocate(records[32767]), 32767);
}

TEST(DrawingHelpers, Rgb) {
  struct Case {
    // Only the low byte of each part counts: 256 + 7 gives 7, -1 gives 0xFF and 511 gives 0xFF.
    int32_t r, g, b, value;
  } cases[] = {{1, 2, 3, 0x030201}, {255, 0, 0, 255}, {256 + 7, -1, 0, 0xFF07}, {0, 0, 511, 0xFF0000}};
  for (const Case& k : cases) EXPECT_EQ(RGB_h(&k.r, &k.g, &k.b), k.value);
}

}  // namespace
