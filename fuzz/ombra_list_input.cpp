// List-directed input of the Fortran 77 statements (LSTIN#): the input is
// the record of an internal READ with no format, read into items of every
// type: values, repeat counts, null values, slashes, quoted strings and
// complex pairs.
#include <string>

#include "fuzz/ombra_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_ombra();
  std::string record(reinterpret_cast<const char*>(data), size);
  if (record.empty()) record = " ";
  int32_t i[3] = {};
  double d = 0;
  float z[2] = {};
  double dz[2] = {};
  char c[4] = {};
  uint8_t l[2] = {};
  int8_t k = 0;
  int16_t h = 0;
  int32_t iostat = -99;
  const int16_t count = 4;
  const int32_t one = 1, two = 2, three = 3;
  RSF1_hh(&count, &fuzzing::kOmbraInternal, record.data(), &fuzzing::kOmbraIostat, &iostat,
          fuzzing::length(record));
  I4_hRSF(i, &three);
  D8_hRSF(&d, &one);
  C8_hRSF(z, &one);
  CH_hRSF(c, &one, sizeof c);
  L1_hRSF(l, &two);
  I1_hRSF(&k, &one);
  CD_hRSF(dz, &one);
  I2_hRSF(&h, &one);
  R4_hRSF(z, &two);
  WSF2_h();
  return 0;
}
