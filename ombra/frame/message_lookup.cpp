// Fetching a message from the table in IOF77#_.
#include <cstring>

#include "ombra/blocks.h"
#include "ombra/frame/errors.h"

namespace ombra {

// The result is a view into the block, not a copy, and has no terminator. A number such as 200
// falls back to message 0, while an index entry that points outside the text gives an empty view.
std::string_view message(int n) {
  if (n < 1 || n >= OMBRA_MESSAGE_COUNT) n = 0;
  std::string_view all(IOF77_h_.message_text, OMBRA_MESSAGE_TEXT);
  // The entry for message N sits in slot N + 1 and counts from 1, so an entry of 1 means offset 0.
  const int start = IOF77_h_.message_index[n + 1] - 1;
  if (start < 0 || static_cast<size_t>(start) >= all.size()) return {};
  size_t end = all.find('#', static_cast<size_t>(start));
  if (end == std::string_view::npos) end = all.size();
  return all.substr(static_cast<size_t>(start), end - static_cast<size_t>(start));
}

// The text lives in one static buffer, so the next call overwrites what an earlier result points
// to; copy it if it must last.
std::string_view system_text(int code) {
  static char text[256];
  const char* s = std::strerror(code);
  std::strncpy(text, s ? s : "", sizeof text - 1);
  // strncpy() adds no terminator when it cuts a long text, so the last byte is set by hand,
  // leaving room for 255 characters.
  text[sizeof text - 1] = '\0';
  return text;
}

}  // namespace ombra
