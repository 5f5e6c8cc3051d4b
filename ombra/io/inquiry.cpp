// INQUIRE: answers about a unit or a file.
#include "ombra/io/connection.h"

namespace ombra::io {
void inquire(const Specifiers&) {}
}  // namespace ombra::io
