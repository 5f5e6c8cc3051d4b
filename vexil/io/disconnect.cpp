// Writing a pending partial record, and disconnecting a unit.
#include "vexil/io/unit_table.h"
#include "vexil/storage.h"
#include "vexil/units.h"
#include "host/host.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vexil {

namespace {

int32_t host_errno() { return errno ? errno : EIO; }

}  // namespace

// A record is written up to its first NUL.
int32_t write_partial_record(int32_t unit, bool newline) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) return 0;
  UnitRecord& rec = slot->rec;
  int32_t failure = 0;
  if (rec.buffer && rec.record_length > 0) {
    size_t n = strnlen(rec.buffer, static_cast<size_t>(rec.record_length));
    errno = 0;
    if (std::fwrite(rec.buffer, 1, n, slot->stream) != n) failure = host_errno();
  }
  errno = 0;
  if (newline && std::putc('\n', slot->stream) == EOF && !failure) failure = host_errno();
  rec.record_length = 0;
  rec.set(kNonadvancingPending, false);
  return failure;
}

int32_t disconnect_unit(int32_t unit, bool delete_file) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) return 0;
  UnitRecord& rec = slot->rec;
  int32_t failure = 0;
  if (rec.has(kNonadvancingPending) && !delete_file) failure = write_partial_record(unit, true);
  FILE* stream = slot->stream;
  slot->stream = nullptr;
  errno = 0;
  if (std::fflush(stream) != 0 && !failure) failure = host_errno();
  if (host::is_standard_stream(stream)) {
    // Descriptors 0, 1 and 2 stay open for C code and exit handlers.
  } else {
    host::unregister_window(stream);
    errno = 0;
    if (std::fclose(stream) != 0 && !failure) failure = host_errno();
  }
  if (delete_file && rec.file_name) ::unlink(rec.file_name);
  // The slot keeps its access (it has been connected) and its preconnected mark.
  const int32_t access = rec.access;
  const bool preconnected = rec.has(kPreconnected);
  DeAlloc(rec.buffer, 0);
  DeAlloc(rec.file_name, 0);
  rec = UnitRecord{};
  rec.access = access;
  rec.set(kPreconnected, preconnected);
  return failure;
}

}  // namespace vexil

extern "C" RT_API void partial_write(int32_t unit, int32_t newline) {
  vexil::write_partial_record(unit, newline != 0);
}
