// The walks over an array's elements: the array layer's cursor, the views of
// the elemental intrinsics and the runs of unformatted transfers visit the
// same elements in array element order, whatever the strides.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/arrays.h"
#include "vexil/array/array_walk.h"
#include "vexil/intrinsic/argument_view.h"
#include "vexil/io/element_runs.h"

using testing_support::section_desc;
using testing_support::Triplet;

namespace {

// One parameter of the suite. Extents and section must hold the same number of dimensions, because
// rank() counts the extents while expected() walks the triplets, and both index the dimensions of
// one descriptor.
struct Shape {
  const char* what;
  std::vector<int32_t> extents;  // of the parent
  std::vector<Triplet> section;
};

// The parent's elements hold their own index.
class ElementWalk : public ::testing::TestWithParam<Shape> {
 protected:
  // With each element equal to its index, a value read through the descriptor tells which parent
  // element was visited. For every other row of the 6 x 3 parent the walks must give 0 2 4, then 6
  // 8 10, then 12 14 16. The descriptor points into parent_, so the vector gets its final size
  // first and must not be resized afterwards.
  void SetUp() override {
    int32_t n = 1;
    for (int32_t e : GetParam().extents) n *= e;
    parent_.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) parent_[static_cast<size_t>(i)] = i;
    desc_ = section_desc(parent_.data(), GetParam().extents, GetParam().section, 4);
  }
  int32_t rank() const { return static_cast<int32_t>(GetParam().extents.size()); }

  // The section's elements, first subscript fastest, counted out by hand.
  std::vector<int32_t> expected() const {
    std::vector<int32_t> out;
    const std::vector<Triplet>& s = GetParam().section;
    std::vector<int32_t> at(s.size(), 0);
    // An empty section has to leave here: the loop below pushes an element before it looks at an
    // extent, and a subscript counted up from 0 would never equal an extent of 0.
    for (const Triplet& t : s)
      if (t.extent() == 0) return out;
    for (;;) {
      // The address is worked out afresh from all subscripts, so no stepping logic is shared with
      // the walks under test. Multipliers count bytes and are negative for a reversed dimension.
      const char* p = static_cast<const char*>(desc_.address);
      for (size_t k = 0; k < s.size(); ++k) p += static_cast<ptrdiff_t>(at[k]) * desc_.dim[k].multiplier;
      int32_t v;
      std::memcpy(&v, p, 4);
      out.push_back(v);
      // Counts up like an odometer: a subscript that reaches its extent returns to 0 and carries
      // into the next. With extents 2 and 3, {1, 0} becomes {0, 1}; from {1, 2} both wrap, k
      // reaches the rank and the walk is over.
      size_t k = 0;
      while (k < s.size() && ++at[k] == s[k].extent()) at[k++] = 0;
      if (k == s.size()) return out;
    }
  }

  std::vector<int32_t> parent_;
  ptr_desc desc_{};
};

int32_t value_at(const char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

TEST_P(ElementWalk, EveryWalkVisitsTheElementsInOrder) {
  const std::vector<int32_t> want = expected();

  std::vector<int32_t> cursor;
  vexil::arr::for_each_element(vexil::arr::Cursor(static_cast<char*>(desc_.address), desc_.dim, rank()),
                               [&](const char* p) { cursor.push_back(value_at(p)); });
  EXPECT_EQ(cursor, want) << "cursor";

  std::vector<int32_t> view, paired;
  vexil::ArrayView v(rank(), &desc_);
  EXPECT_EQ(v.count(), static_cast<int64_t>(want.size()));
  v.for_each([&](const char* p) { view.push_back(value_at(p)); });
  EXPECT_EQ(view, want) << "view";
  // Against a contiguous array of the same shape: the pairs line up.
  std::vector<int32_t> extents(static_cast<size_t>(rank()));
  for (int32_t k = 0; k < rank(); ++k) extents[static_cast<size_t>(k)] = desc_.dim[k].extent;
  // The spare element keeps the vector from being empty, and so its data pointer usable, when the
  // section has no elements; it is dropped before the comparison. As -1 is no parent index, a slot
  // the paired walk skipped shows up.
  std::vector<int32_t> dense(want.size() + 1, -1);
  ptr_desc dense_desc = testing_support::whole_desc(dense.data(), extents, 4);
  v.for_each_with(vexil::ArrayView(rank(), &dense_desc), [&](const char* p, char* q) {
    std::memcpy(q, p, 4);
  });
  dense.pop_back();
  EXPECT_EQ(dense, want) << "pairs";

  std::vector<int32_t> runs;
  vexil::ElementRuns r = vexil::element_runs(desc_.address, desc_.offset, desc_.dim, rank(), 4);
  EXPECT_EQ(r.total, static_cast<int64_t>(want.size()) * 4);
  // A run may span several adjacent elements, so it is cut back into 4-byte values; only their
  // order is compared, not how they were grouped into runs.
  vexil::for_each_run(r, [&](const char* p, int64_t bytes) {
    for (int64_t i = 0; i < bytes; i += 4) runs.push_back(value_at(p + i));
    return 0;
  });
  EXPECT_EQ(runs, want) << "runs";
}

// Cases are named by index because the descriptions contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Sections, ElementWalk,
    ::testing::Values(Shape{"whole matrix", {4, 3}, {{1, 4, 1}, {1, 3, 1}}},
                      Shape{"every other row", {6, 3}, {{1, 6, 2}, {1, 3, 1}}},
                      Shape{"reversed rows", {5, 2}, {{5, 1, -1}, {1, 2, 1}}},
                      Shape{"reversed columns", {3, 4}, {{1, 3, 1}, {4, 1, -1}}},
                      Shape{"a single row of a cube", {3, 4, 2}, {{2, 2, 1}, {1, 4, 1}, {1, 2, 1}}},
                      Shape{"a single column between strided planes", {4, 1, 5}, {{1, 4, 1}, {1, 1, 1}, {1, 5, 2}}},
                      Shape{"leading rows of a matrix", {5, 3}, {{1, 2, 1}, {1, 3, 1}}},
                      Shape{"one element", {3, 3}, {{2, 2, 1}, {3, 3, 1}}},
                      Shape{"empty", {3, 3}, {{1, 3, 1}, {3, 1, 1}}},
                      Shape{"seven dimensions", {2, 1, 2, 1, 2, 1, 2},
                            {{2, 1, -1}, {1, 1, 1}, {1, 2, 1}, {1, 1, 1}, {1, 2, 1}, {1, 1, 1}, {2, 1, -1}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
