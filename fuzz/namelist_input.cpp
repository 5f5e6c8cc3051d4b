// NAMELIST input: the input is the file a NAMELIST READ of group NL reads,
// with scalars, arrays, a CHARACTER variable, derived-type objects and an
// array of them (subscripts, substrings, components, repeat counts).
#include "fuzz/fuzz_support.h"
#include "vexil/namelist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_run_time();
  fuzzing::write_scratch({reinterpret_cast<const char*>(data), size});
  int32_t i = 0;
  float r[3] = {};
  double z[2][2] = {};
  char s[8] = {};
  int8_t flag = 0;
  struct {
    int32_t k;
    char t[3];
  } p{}, q[2]{};
  namelist_shape r_shape{4, 1, {{3, 1}}};
  namelist_shape z_shape{16, 1, {{2, 0}}};
  namelist_shape q_shape{8, 1, {{2, 1}}};
  namelist_component parts[2] = {{"K", 0, nullptr, NML_INTEGER, 0, nullptr},
                                 {"T", 4, nullptr, NML_CHARACTER, 3, nullptr}};
  namelist_components comps{2, parts};
  namelist_object objs[7] = {{"I", &i, nullptr, NML_INTEGER, 0, nullptr},
                             {"R", r, &r_shape, NML_REAL, 0, nullptr},
                             {"Z", z, &z_shape, NML_DOUBLE_COMPLEX, 0, nullptr},
                             {"S", s, nullptr, NML_CHARACTER, 8, nullptr},
                             {"FLAG", &flag, nullptr, NML_LOGICAL1, 0, nullptr},
                             {"P", &p, nullptr, NML_DERIVED, 0, &comps},
                             {"Q", q, &q_shape, NML_DERIVED, 0, &comps}};
  const namelist_object* list[7] = {&objs[0], &objs[1], &objs[2], &objs[3],
                                    &objs[4], &objs[5], &objs[6]};
  namelist_group nl{"NL", list, 7};
  if (fuzzing::open_scratch(30, "FORMATTED") != 0) return 0;
  f90_readn(30, &nl, -1);
  fuzzing::close_scratch(30);
  return 0;
}
