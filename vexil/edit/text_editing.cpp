// L and A editing.
#include "vexil/edit/output_editing.h"

namespace vexil {

int32_t output_L(int32_t v, const EditDescriptor& edit, const EditModes&, const RecordSink& sink) {
  FieldWriter out(sink);
  // Right-justifies the letter: w = 5 gives four blanks, then T or F.
  out.repeat(' ', int64_t{edit.w} - 1);
  out.put(v != 0 ? 'T' : 'F');
  return out.finish();
}

int32_t output_A(const char* s, int32_t len, const EditDescriptor& edit, const EditModes&,
                 const RecordSink& sink) {
  const int32_t w = edit.w;
  // A negative length counts as empty, leaving w blanks when w is positive.
  if (len < 0) len = 0;
  FieldWriter out(sink);
  if (w > len) {
    out.repeat(' ', int64_t{w} - len);
    out.put(s, len);
  } else {
    // A narrow field keeps the leftmost characters: HELLO with w = 3 gives HEL.
    out.put(s, w);
  }
  return out.finish();
}

}  // namespace vexil
