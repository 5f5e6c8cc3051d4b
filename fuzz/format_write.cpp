// The run-time format walk on WRITE: an internal WRITE with the format given
// by the input (up to its first newline), then one item for each byte after
// it, of the type the byte selects.  Every statement ends with 0 or a
// returned code (IOSTAT= is given).
#include "fuzz/fuzz_support.h"
#include "vexil/internal_io.h"
#include "vexil/write_items.h"

namespace {

int32_t write_item(unsigned char selector) {
  static const double kReals[] = {0.0, -1.5, 3.25e10, 1e-300, 1.0 / 3.0, -0.0, 1e300, 123456789.0};
  static const int32_t kIntegers[] = {0, -1, 2147483647, -2147483647 - 1, 42, -99999, 7, 1000000};
  double v = kReals[(selector >> 4) % 8];
  switch (selector % 11) {
    case 0: return write_i(kIntegers[(selector >> 4) % 8]);
    case 1: return write_i1(static_cast<int8_t>(selector));
    case 2: return write_i2(static_cast<int16_t>(selector * 257));
    case 3: return write_l(selector & 16);
    case 4: return write_l1(static_cast<int8_t>(selector & 32));
    case 5: return write_r(static_cast<float>(v));
    case 6: return write_d(v);
    case 7: return write_c(static_cast<float>(v), -1.0f);
    case 8: return write_dc(v, 2.5);
    case 9: return write_ch("text", 4);
    default: return write_l2(static_cast<int16_t>(selector & 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_run_time();
  fuzzing::Parts in = fuzzing::split(data, size);
  if (!fuzzing::nested_repeats_within(in.head)) return 0;
  char record[96];
  if (f90_iwrites(record, sizeof record, in.head.data(), fuzzing::length(in.head), 1) != 0) return 0;
  for (size_t k = 0; k < in.tail.size() && k < 24; ++k)
    if (write_item(static_cast<unsigned char>(in.tail[k])) != 0) return 0;
  f90_endiwrite();
  return 0;
}
