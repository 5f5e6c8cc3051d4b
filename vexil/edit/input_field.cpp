#include "vexil/edit/input_field.h"

namespace vexil::input {

bool InputField::past_record_end() const { return *source_.pos < 0 || *source_.pos >= source_.length; }

bool InputField::rest_is_padding() const {
  return remaining_ > 0 && chunk_at_ == chunk_length_ && pad_ && past_record_end();
}

void InputField::take_padding() {
  if (!rest_is_padding()) return;
  source_.padded = true;
  remaining_ = 0;
}

// Takes as much of the rest of the field as the record holds in one call of
// the sink, instead of one call per character.
int32_t InputField::refill() {
  const int64_t left = past_record_end() ? 0 : source_.length - *source_.pos;
  int64_t n = remaining_ < left ? remaining_ : left;
  if (n > static_cast<int64_t>(sizeof chunk_)) n = sizeof chunk_;
  chunk_at_ = chunk_length_ = 0;
  if (int32_t code = source_.gets(chunk_, static_cast<int32_t>(n))) return code;
  chunk_length_ = static_cast<int32_t>(n);
  return 0;
}

int32_t InputField::next(char* c, bool* end) {
  *end = remaining_ == 0;
  if (*end) return 0;
  if (chunk_at_ == chunk_length_ && !past_record_end())
    if (int32_t code = refill()) return code;
  --remaining_;
  if (chunk_at_ < chunk_length_) {
    *c = chunk_[chunk_at_++];
    return 0;
  }
  if (pad_) {
    source_.padded = true;
    *c = ' ';
    return 0;
  }
  return source_.getc(c);  // reports the end of the record
}

}  // namespace vexil::input
