// Cutting a unit's file at its position, and the exported ftruncate.
#include "vexil/io/stream_ops.h"
#include "vexil/io/unit_table.h"
#include "vexil/positioning.h"

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

using namespace vexil;

extern "C" {

RT_API int32_t f90_truncate(int32_t unit) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) {
    errno = EBADF;
    return -1;
  }
  return cut_at_position(slot->stream);
}

// Programs that call ftruncate reach this one in place of the C library's,
// so it is the same system call with the same result and errno.
RT_API int32_t vexil_ftruncate(int32_t fd, int32_t length) {
  return static_cast<int32_t>(syscall(SYS_ftruncate, fd, static_cast<long>(length)));
}

}  // extern "C"
