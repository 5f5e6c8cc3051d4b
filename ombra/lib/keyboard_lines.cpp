// GETCL# and GETCL1#: one line of standard input, read by the host without
// taking any byte past its line feed.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "host/ombra_services.h"
#include "ombra/frame/fortran_string.h"
#include "ombra/process.h"

namespace {

// Stores the line while room remains; a last line without a line feed is
// a line, the end of input after it gives -1.
void read_line(char* line, int16_t* n, int32_t line_len) {
  std::string text;
  const bool any = host::read_input_line(text);
  const size_t stored = std::min<size_t>(text.size(), static_cast<size_t>(std::max(line_len, 0)));
  if (stored) std::memcpy(line, text.data(), stored);
  *n = any ? static_cast<int16_t>(std::min<size_t>(stored, INT16_MAX)) : int16_t{-1};
}

}  // namespace

extern "C" {

RT_API void GETCL_h(char* line, int16_t* n, int32_t line_len) {
  ombra::assign(line, line_len, "");
  read_line(line, n, line_len);
}

RT_API void GETCL1_h(char* line, int16_t* n, int32_t line_len) { read_line(line, n, line_len); }

}  // extern "C"
