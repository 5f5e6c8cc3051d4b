// NAMELIST input of the Fortran 77 statements (RNML##): the input is the
// file a READ of group G takes, connected to a formatted unit; the group
// holds an INTEGER array, a DOUBLE PRECISION, a COMPLEX, a CHARACTER array,
// a LOGICAL*1 array with a lower bound of 0 and an INTEGER*1.
#include "fuzz/ombra_support.h"
#include "tests/support/namelist_group.h"

namespace {
constexpr int32_t kU = 10;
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
  testing_support::Group group("G");
  group.var("I", 2, i, {1, 3}).var("D", 4, &d).var("Z", 5, z).var("C", 9, c, {1, 2}, 2);
  group.var("L", 11, l, {0, 1}).var("K", 10, &k);
  int32_t iostat = -99;
  const int16_t count = 6;
  RNML_hh(&count, &fuzzing::kOmbraUnit, &kU, &fuzzing::kOmbraNamelist, group.bytes.data(), &fuzzing::kOmbraIostat,
          &iostat);
  fuzzing::disconnect_scratch();
  return 0;
}
