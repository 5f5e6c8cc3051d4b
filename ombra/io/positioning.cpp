// BACKSPACE, ENDFILE and REWIND.
#include "ombra/io/connection.h"

namespace ombra::io {
void backspace() {}
void end_file() {}
void rewind() {}
}  // namespace ombra::io
