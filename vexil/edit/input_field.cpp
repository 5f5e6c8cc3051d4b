#include "vexil/edit/input_field.h"
#include "vexil/edit/input_fields.h"

namespace vexil::input {

int32_t pending_eor = 0;

bool Field::rest_is_padding() const {
  return remaining_ > 0 && io_state.pad && (io_state.pos < 0 || io_state.pos >= io_state.input_length);
}

void Field::note_padding() {
  if (io_state.nonadvancing_read && io_state.eor_handled) pending_eor = -2;
}

void Field::take_padding() {
  if (!rest_is_padding()) return;
  note_padding();
  remaining_ = 0;
}

int32_t Field::next(char* c, bool* end) {
  *end = remaining_ == 0;
  if (*end) return 0;
  --remaining_;
  if (io_state.pad && (io_state.pos < 0 || io_state.pos >= io_state.input_length)) {
    note_padding();
    *c = ' ';
    return 0;
  }
  return io_state.sink_getc(c);
}

}  // namespace vexil::input
