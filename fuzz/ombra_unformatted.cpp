// Unformatted sequential records of the Fortran 77 statements: the input is
// the file, record markers and all, connected to a unit and read record by
// record (RSU1##, then XSUX# for each item) with items of several sizes.
// Every READ ends in the record's bytes, end of file or IOSTAT= set.
#include <string>

#include "fuzz/ombra_support.h"

namespace {

constexpr int32_t kU = 10;

bool read_record(int n) {
  static const int32_t kSizes[] = {4, 8, 1, 3, 300, 2, 16, 0};
  int32_t iostat = -99;
  const int16_t count = 4;
  RSU1_hh(&count, &fuzzing::kOmbraUnit, &kU, &fuzzing::kOmbraIostat, &iostat);
  if (iostat != 0) return false;
  const int32_t one = 1;
  const int16_t character = 1, word = 4;
  char item[300];
  int32_t words[3];
  for (int k = 0; k < 1 + n % 3 && IOF77_h_.io.error_word == 0; ++k) {
    if ((n + k) % 4 == 3) XSUX_h(words, &one, &word, 0);
    else XSUX_h(item, &one, &character, kSizes[(n + k) % 8]);
  }
  return IOF77_h_.io.error_word == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_ombra();
  if (!fuzzing::connect_scratch({reinterpret_cast<const char*>(data), size}, kU, fuzzing::kOmbraSequential))
    return 0;
  for (int n = 0; n < 8 && read_record(n); ++n) {
  }
  fuzzing::disconnect_scratch();
  return 0;
}
