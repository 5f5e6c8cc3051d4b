/*
 * Turns a short read into a reported condition, saving the stream's error before clearing it.
 */
#include "vexil/io/stream_ops.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"

namespace vexil {

int32_t short_read(UnitStream* stream, int32_t unit, int32_t code) {
  const int failed = stream->error();
  stream->clear_error();
  return failed ? host_error(unit, failed) : ioerr(code, unit);
}

}  // namespace vexil
