// The POINTER block list and its index: blocks released in any order leave
// the list whole and newest first, and a failed allocation changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "vexil/array/block_list.h"

using vexil::block_data;
using vexil::block_header;
using vexil::BlockList;

namespace {

// The data addresses on LIST, newest first, as a walk of the list sees them.
std::vector<char*> walk(const BlockList& list) {
  std::vector<char*> seen;
  for (block_header* b = list.newest(); b; b = b->next) seen.push_back(block_data(b));
  return seen;
}

TEST(BlockList, ReleasesInAnyOrderKeepTheListWhole) {
  BlockList list;
  std::vector<char*> live;  // oldest first
  for (int k = 0; k < 3000; ++k) live.push_back(list.allocate(k % 7));
  std::vector<char*> order = live;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (size_t k = 0; k < order.size(); ++k) {
    block_header* b = list.starting_at(order[k]);
    ASSERT_NE(b, nullptr);
    list.release(b);
    live.erase(std::find(live.begin(), live.end(), order[k]));
    if (k % 250 == 0) {
      std::vector<char*> expected(live.rbegin(), live.rend());
      ASSERT_EQ(walk(list), expected);
      ASSERT_EQ(list.size(), live.size());
    }
  }
  EXPECT_EQ(list.newest(), nullptr);
  EXPECT_EQ(list.size(), 0u);
}

TEST(BlockList, FindsBlocksByStartAndByContainment) {
  BlockList list;
  char* a = list.allocate(16);
  char* empty = list.allocate(0);
  EXPECT_EQ(list.starting_at(a + 4), nullptr);
  EXPECT_EQ(list.containing(a + 4), list.starting_at(a));
  EXPECT_EQ(list.containing(a + 16), list.starting_at(a));  // its end belongs to it
  EXPECT_EQ(list.starting_at(empty)->end, empty);
  EXPECT_EQ(list.containing(a - 1), nullptr);
  list.release(list.starting_at(a));
  list.release(list.starting_at(empty));
}

TEST(BlockList, AFailedAllocationChangesNothing) {
  BlockList list;
  char* a = list.allocate(8);
  EXPECT_EQ(list.allocate(-1), nullptr);
  EXPECT_EQ(list.allocate(INT64_C(1) << 40), nullptr);
  EXPECT_EQ(walk(list), std::vector<char*>{a});
  list.release(list.starting_at(a));
}

}  // namespace
