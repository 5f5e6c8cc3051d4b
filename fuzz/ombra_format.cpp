// Run-time formats of the Fortran 77 statements: the input up to its first
// newline is the format text a CHARACTER format specifier passes, the rest
// the record of an internal READ under it; the same format then writes the
// items to an internal record.  Every statement ends with IOSTAT= set.
#include <string>

#include "fuzz/ombra_support.h"

namespace {

int32_t run(bool input, std::string_view format, std::string& record) {
  int32_t iostat = -99;
  const int16_t count = 6;
  const auto entry = input ? RSF1_hh : WSF1_hh;
  entry(&count, &fuzzing::kOmbraInternal, record.data(), &fuzzing::kOmbraTextFormat, format.data(),
        &fuzzing::kOmbraIostat, &iostat, fuzzing::length(record), fuzzing::length(format));
  int32_t i[2] = {7, -8};
  int16_t h = 3;
  float r[2] = {1.5f, -2.0f};
  double d = 2.5;
  uint8_t l = 1;
  char ch[5] = {'a', 'b', 'c', 'd', 'e'};
  const int32_t one = 1, two = 2;
  if (input) {
    I4_hRSF(i, &two);
    D8_hRSF(&d, &one);
    CH_hRSF(ch, &one, 5);
    C8_hRSF(r, &one);
    I2_hRSF(&h, &one);
    L1_hRSF(&l, &one);
  } else {
    I4_hWSF(i, &two);
    D8_hWSF(&d, &one);
    CH_hWSF(ch, &one, 5);
    C8_hWSF(r, &one);
    I2_hWSF(&h, &one);
    L1_hWSF(&l, &one);
  }
  WSF2_h();
  return iostat;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Parts in = fuzzing::split(data, size);
  if (!fuzzing::nested_repeats_within(in.head)) return 0;
  fuzzing::start_ombra();
  std::string record(in.tail.empty() ? std::string_view(" ") : in.tail);
  run(true, in.head, record);
  std::string out(80, ' ');
  run(false, in.head, out);
  return 0;
}
