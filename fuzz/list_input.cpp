// List-directed input: the input is an internal file of 16-character records
// read list-directed into items of every type in turn: values, repeat
// counts, null values, slashes, quoted strings and complex pairs across
// records.
#include <string>

#include "fuzz/fuzz_support.h"
#include "vexil/internal_io.h"
#include "vexil/list_io.h"

namespace {

constexpr int32_t kRecordLength = 16;

int32_t read_item(int k) {
  fuzzing::Items v;
  switch (k % 10) {
    case 0: return lread_i(&v.i);
    case 1: return lread_r(v.r);
    case 2: return lread_ch(v.ch, sizeof v.ch);
    case 3: return lread_c(v.r);
    case 4: return lread_d(v.d);
    case 5: return lread_l(&v.i);
    case 6: return lread_dc(v.d);
    case 7: return lread_i1(&v.i1);
    case 8: return lread_l2(&v.i2);
    default: return lread_i2(&v.i2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_run_time();
  std::string storage(reinterpret_cast<const char*>(data), size);
  int32_t records = static_cast<int32_t>((size + kRecordLength - 1) / kRecordLength);
  if (records == 0) records = 1;
  storage.resize(static_cast<size_t>(records) * kRecordLength, ' ');
  cptr_desc file{};
  file.address = storage.data();
  file.char_len = kRecordLength;
  file.dim[0] = dim_desc{records, kRecordLength, 1};
  int32_t chars = 0;
  if (f90_ireada(1, &file, nullptr, 0, &chars, -1) != 0) return 0;
  for (int k = 0; k < 20; ++k)
    if (read_item(k) != 0) return 0;
  f90_endiread();
  return 0;
}
