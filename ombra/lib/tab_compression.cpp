// COMPRESS#: blank runs into tabs at the tab stops 9, 17, 25, ...
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "ombra/files.h"
#include "ombra/lib/fortran_string.h"

extern "C" {

RT_API void COMPRESS_h(char* line, int16_t* n, int32_t line_len) {
  std::string out;
  int64_t pending = 0;
  for (int32_t column = 1; column <= line_len; ++column) {
    const char c = line[column - 1];
    if (c == ' ') {
      ++pending;
      if (column % 8 == 0) {  // the next column is a tab stop
        out += '\t';
        pending = 0;
      }
      continue;
    }
    out.append(static_cast<size_t>(pending), ' ');
    pending = 0;
    out += c;
  }
  if (!out.empty()) std::memcpy(line, out.data(), out.size());
  *n = static_cast<int16_t>(std::min<size_t>(out.size(), INT16_MAX));
}

}  // extern "C"
