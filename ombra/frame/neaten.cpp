// Tidying a report: blank runs become one blank, no blank before ")" or after
// "(", "," or a colon (except the one of "Error:"), "%1" becomes the error
// string.
#include <string>

#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/fortran_string.h"

namespace ombra {

void neaten(std::string_view in, char* out, int32_t out_len) {
  auto at = [&](size_t k) { return k < in.size() ? in[k] : ' '; };
  int32_t j = 0;
  size_t i = 0;
  // The text ends where IN ends: past it there is nothing but blanks to drop.
  while (j < out_len && i < in.size()) {
    const char c = in[i];
    if (c == ' ') {
      const char next = at(i + 1);
      bool drop = next == ' ' || next == ')';
      if (!drop && j >= 2) {
        const char prev = out[j - 1];
        drop = prev == '(' || prev == ',' || (prev == ':' && out[j - 2] != 'r');
      }
      if (!drop) out[j++] = ' ';
      ++i;
    } else if (c == '%' && at(i + 1) == '1') {
      std::string_view s = trim_right(std::string_view(LIB_h_.error_string, sizeof LIB_h_.error_string));
      const int32_t n = std::min(static_cast<int32_t>(s.size()), out_len - j);
      std::memcpy(out + j, s.data(), static_cast<size_t>(n));
      j += n;
      i += 2;
    } else {
      out[j++] = c;
      ++i;
    }
  }
  if (j < out_len) std::memset(out + j, ' ', static_cast<size_t>(out_len - j));
}

}  // namespace ombra

extern "C" RT_API void NEATEN_h(const char* in, char* out, int32_t in_len, int32_t out_len) {
  ombra::neaten(std::string(ombra::fstr(in, in_len)), out, out_len);
}
