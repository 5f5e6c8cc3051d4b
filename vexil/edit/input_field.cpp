#include "vexil/edit/input_field.h"
#include "vexil/edit/input_fields.h"

namespace vexil::input {

namespace {

bool past_record_end() { return io_state.pos < 0 || io_state.pos >= io_state.input_length; }

}  // namespace

bool Field::rest_is_padding() const {
  return remaining_ > 0 && chunk_at_ == chunk_length_ && io_state.pad && past_record_end();
}

void Field::note_padding() {
  if (io_state.nonadvancing_read && io_state.eor_handled) io_state.pending_eor = -2;
}

void Field::take_padding() {
  if (!rest_is_padding()) return;
  note_padding();
  remaining_ = 0;
}

// Takes as much of the rest of the field as the record holds in one call of
// the sink, instead of one call per character.
int32_t Field::refill() {
  const int64_t left = past_record_end() ? 0 : io_state.input_length - io_state.pos;
  int64_t n = remaining_ < left ? remaining_ : left;
  if (n > static_cast<int64_t>(sizeof chunk_)) n = sizeof chunk_;
  chunk_at_ = chunk_length_ = 0;
  if (int32_t code = io_state.sink_gets(chunk_, static_cast<int32_t>(n))) return code;
  chunk_length_ = static_cast<int32_t>(n);
  return 0;
}

int32_t Field::next(char* c, bool* end) {
  *end = remaining_ == 0;
  if (*end) return 0;
  if (chunk_at_ == chunk_length_ && !past_record_end())
    if (int32_t code = refill()) return code;
  --remaining_;
  if (chunk_at_ < chunk_length_) {
    *c = chunk_[chunk_at_++];
    return 0;
  }
  if (io_state.pad) {
    note_padding();
    *c = ' ';
    return 0;
  }
  return io_state.sink_getc(c);  // reports the end of the record
}

}  // namespace vexil::input
