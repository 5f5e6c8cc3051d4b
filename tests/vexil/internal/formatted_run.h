// One formatted WRITE statement into memory records, with its items given
// as calls of the item routines.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/vexil/internal/memory_records.h"
#include "vexil/format.h"
#include "vexil/write_items.h"

namespace testing_support {

using Item = std::function<int32_t()>;

inline Item I(int32_t v) { return [v] { return write_i(v); }; }
inline Item D(double v) { return [v] { return write_d(v); }; }
inline Item A(const char* s) { return [s] { return write_ch(s, static_cast<int32_t>(std::strlen(s))); }; }

struct Outcome {
  std::string text;  // the records joined with '|'
  int32_t code;
};

inline Outcome formatted(const std::string& format, const std::vector<Item>& items, int32_t limit = 80) {
  MemoryRecords m(limit);
  int32_t rc = establish_format(format.data(), static_cast<int32_t>(format.size()), vexil::kOutput);
  for (size_t i = 0; i < items.size() && rc == 0; ++i) rc = items[i]();
  if (rc == 0) rc = m.finish();
  return {rc == 0 ? m.text() : std::string(), rc};
}

inline Item R(float v) { return [v] { return write_r(v); }; }
inline Item L(int32_t v) { return [v] { return write_l(v); }; }

}  // namespace testing_support
