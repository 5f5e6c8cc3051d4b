// Bounded random-input runs of NAMELIST READ: mutations of a valid group
// (wrong names, bad subscripts, stray characters, cut files, huge numbers)
// must give a reported code or a successful read, never a crash, a hang or
// a store outside the objects.  Run under the sanitizers in CI.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/namelist.h"

namespace {

TEST(NamelistFuzz, MutatedGroupsAreReadOrRefused) {
  f90_init1(0, nullptr);
  testing_support::TempDir dir;
  const std::string path = dir.file("fuzz.nml");
  const std::string seed =
      " &NL I = 5, R(2:3) = 1.5 2*7, S(2:4) = 'ab''c', P%K = 3,\n R(1:3:2) = , 4, Q(2)%T(1:2) = \"xy\" /\n";
  int32_t i = 0;
  float r[3] = {};
  char s[8] = {};
  struct { int32_t k; char t[3]; } p{}, q[2]{};
  namelist_shape r_shape{4, 1, {{3, 1}}};
  namelist_shape q_shape{8, 1, {{2, 1}}};
  namelist_component parts[2] = {{"K", 0, nullptr, NML_INTEGER, 0, nullptr},
                                 {"T", 4, nullptr, NML_CHARACTER, 3, nullptr}};
  namelist_components comps{2, parts};
  namelist_object objs[5] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"R", r, &r_shape, NML_REAL, 0, nullptr},
                             {"S", s, nullptr, NML_CHARACTER, 8, nullptr},
                             {"P", &p, nullptr, NML_DERIVED, 0, &comps},
                             {"Q", q, &q_shape, NML_DERIVED, 0, &comps}};
  const namelist_object* list[5] = {&objs[0], &objs[1], &objs[2], &objs[3], &objs[4]};
  namelist_group nl{"NL", list, 5};
  // NUL and a byte above 127 included: the string is built with its length.
  static constexpr char kNoise[] = "&/=%(),:*'\"0123456789 \n\t-+.EeAZaz_\0\xE9";
  const std::string noise(kNoise, sizeof kNoise - 1);
  std::mt19937 rng(11);
  for (int round = 0; round < 1500; ++round) {
    std::string text = seed;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = noise[rng() % noise.size()]; break;
        case 1: text.erase(at, 1 + rng() % 3); break;
        case 2: text.insert(at, std::string(1 + rng() % 12, "94"[rng() % 2])); break;
        default: text.resize(at); break;
      }
    }
    testing_support::write_file(path, text);
    testing_support::Open o;
    o.unit = 30;
    o.file = path.c_str();
    const int32_t recl = 16 + static_cast<int32_t>(rng() % 80);
    o.recl = &recl;
    ASSERT_EQ(o(), 0);
    f90_readn(30, &nl, -1);
    ASSERT_EQ(testing_support::close_unit(30), 0);
  }
}

}  // namespace
