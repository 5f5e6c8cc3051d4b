#include "vexil/edit/input_field.h"

namespace vexil::input {

void InputField::take_padding() {
  if (!rest_is_padding()) return;
  source_.padded = true;
  remaining_ = 0;
}

// Takes the rest of the field that the record holds: in place in one call
// of the sink, or copied through gets in pieces of 64.
int32_t InputField::take_piece() {
  const int64_t left = past_record_end() ? 0 : source_.length - *source_.pos;
  int64_t n = remaining_ < left ? remaining_ : left;
  at_ = end_ = nullptr;
  if (source_.take) {
    const char* text = nullptr;
    if (int32_t code = source_.take(static_cast<int32_t>(n), &text)) return code;
    at_ = text;
  } else {
    if (n > static_cast<int64_t>(sizeof chunk_)) n = sizeof chunk_;
    if (int32_t code = source_.gets(chunk_, static_cast<int32_t>(n))) return code;
    at_ = chunk_;
  }
  end_ = at_ + n;
  return 0;
}

// The next character once the piece in hand is used up: from a new piece,
// a padding blank, or the sink's report of the record's end.
int32_t InputField::next_beyond_piece(char* c) {
  if (!past_record_end()) {
    if (int32_t code = take_piece()) return code;
    if (at_ < end_) {
      --remaining_;
      *c = *at_++;
      return 0;
    }
  }
  --remaining_;
  if (pad_) {
    source_.padded = true;
    *c = ' ';
    return 0;
  }
  return source_.getc(c);  // reports the end of the record
}

}  // namespace vexil::input
