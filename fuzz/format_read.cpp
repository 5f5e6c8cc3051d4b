// The run-time format walk on READ: an internal READ of the records after the
// input's first newline (each further newline starts the next record of an
// array internal file) with the format given before it, into items of every
// type in turn.  Every statement ends with 0 or a returned code.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "vexil/internal_io.h"
#include "vexil/read_items.h"

namespace {

int32_t read_item(int k) {
  fuzzing::Items v;
  switch (k % 9) {
    case 0: return read_i(&v.i);
    case 1: return read_r(v.r);
    case 2: return read_d(v.d);
    case 3: return read_ch(v.ch, sizeof v.ch);
    case 4: return read_l(&v.i);
    case 5: return read_c(v.r);
    case 6: return read_dc(v.d);
    case 7: return read_i1(&v.i1);
    default: return read_i2(&v.i2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::start_run_time();
  fuzzing::Parts in = fuzzing::split(data, size);
  if (!fuzzing::nested_repeats_within(in.head)) return 0;
  // Records of equal length, as a CHARACTER array holds them.
  std::vector<std::string_view> lines;
  std::string_view rest = in.tail;
  for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
    lines.push_back(rest.substr(0, nl));
  lines.push_back(rest);
  size_t width = 1;
  for (auto l : lines) width = std::max(width, l.size());
  std::string storage;
  for (auto l : lines) storage += std::string(l) + std::string(width - l.size(), ' ');
  cptr_desc records{};
  records.address = storage.data();
  records.char_len = static_cast<int32_t>(width);
  records.dim[0] = dim_desc{static_cast<int32_t>(lines.size()), static_cast<int32_t>(width), 1};
  int32_t chars = 0;
  if (f90_ireada(1, &records, in.head.data(), fuzzing::length(in.head), &chars, -1) != 0) return 0;
  for (int k = 0; k < 16; ++k)
    if (read_item(k) != 0) return 0;
  f90_endiread();
  return 0;
}
