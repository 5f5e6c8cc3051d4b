// NAMELIST input of the Fortran 77 statements (RNML##): the input is the
// file a READ of group G takes, connected to a formatted unit; the group
// holds an INTEGER array, a DOUBLE PRECISION, a COMPLEX, a CHARACTER array,
// a LOGICAL*1 array with a lower bound of 0 and an INTEGER*1.
#include <string>
#include <vector>

#include "fuzz/ombra_support.h"

namespace {

constexpr int32_t kU = 10;

uint32_t word_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

template <typename T>
void put(std::vector<uint8_t>& b, T v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  b.insert(b.end(), p, p + sizeof v);
}

// One variable of the group descriptor as compiled code lays it out.
void entry(std::vector<uint8_t>& b, const std::string& name, int type, const void* address,
           std::vector<int32_t> bounds, int32_t len = 0) {
  std::vector<uint8_t> e{0, static_cast<uint8_t>(name.size() + 1)};
  e.insert(e.end(), name.begin(), name.end());
  e.push_back(static_cast<uint8_t>(type));
  put(e, word_of(address));
  put(e, len);
  e.push_back(static_cast<uint8_t>(bounds.size() / 2));
  for (int32_t x : bounds) put(e, x);
  e[0] = static_cast<uint8_t>(e.size());
  b.insert(b.end(), e.begin(), e.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_ombra();
  if (!fuzzing::connect_scratch({reinterpret_cast<const char*>(data), size}, kU,
                                fuzzing::kOmbraSequential | OMBRA_UNIT_FORMATTED))
    return 0;
  int32_t i[3] = {};
  double d = 0;
  float z[2] = {};
  char c[4] = {};
  uint8_t l[2] = {};
  int8_t k = 0;
  std::vector<uint8_t> group;
  put(group, int32_t{6});
  group.push_back(2);
  group.push_back('G');
  entry(group, "I", 2, i, {1, 3});
  entry(group, "D", 4, &d, {});
  entry(group, "Z", 5, z, {});
  entry(group, "C", 9, c, {1, 2}, 2);
  entry(group, "L", 11, l, {0, 1});
  entry(group, "K", 10, &k, {});
  int32_t iostat = -99;
  const int16_t count = 6;
  RNML_hh(&count, &fuzzing::kOmbraUnit, &kU, &fuzzing::kOmbraNamelist, group.data(), &fuzzing::kOmbraIostat,
          &iostat);
  fuzzing::disconnect_scratch();
  return 0;
}
