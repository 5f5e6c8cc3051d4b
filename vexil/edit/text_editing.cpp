// L and A editing.
#include "vexil/edit/field_writer.h"
#include "vexil/edit/output_editing.h"

namespace vexil {

int32_t format_L(int32_t v, int32_t w) {
  FieldWriter out;
  out.repeat(' ', int64_t{w} - 1);
  out.put(v != 0 ? 'T' : 'F');
  return out.finish();
}

int32_t format_A(const char* s, int32_t w, int32_t len) {
  if (len < 0) len = 0;
  FieldWriter out;
  if (w > len) {
    out.repeat(' ', int64_t{w} - len);
    out.put(s, len);
  } else {
    out.put(s, w);
  }
  return out.finish();
}

}  // namespace vexil
