// Unformatted sequential records: the input is the file, record markers and
// all.  Records are read with items of several sizes, some whole records
// are backspaced over and read again; every statement ends with 0 or a
// returned code.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "vexil/positioning.h"
#include "vexil/unformatted.h"

namespace {

int32_t read_record(int n) {
  static const int32_t kSizes[] = {4, 8, 1, 3, 100, 2, 16};
  if (f90_readu(31, -1) != 0) return 1;
  char item[100];
  for (int k = 0; k < 1 + n % 3; ++k)
    if (readu(item, kSizes[(n + k) % 7]) != 0) return 1;
  return f90_endreadu();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_run_time();
  fuzzing::write_scratch({reinterpret_cast<const char*>(data), size});
  if (fuzzing::open_scratch(31, "UNFORMATTED") != 0) return 0;
  for (int n = 0; n < 6; ++n) {
    if (read_record(n) != 0) break;
    if (n == 2 && (f90_backspace(31, 1) != 0 || f90_backspace(31, 1) != 0)) break;
  }
  fuzzing::close_scratch(31);
  return 0;
}
