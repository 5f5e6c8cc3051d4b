// Writing a pending partial record, and disconnecting a unit.
#include "vexil/io/unit_table.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/storage.h"
#include "vexil/units.h"
#include "host/host.h"

#include <cerrno>
#include <cstring>
#include <stdio_ext.h>
#include <unistd.h>

namespace vexil {

namespace {

int32_t host_errno() { return errno ? errno : EIO; }

void note(int32_t& first, int32_t failure) {
  if (!first) first = failure;
}

// Cuts a sequential regular file after the last record written.
bool cut_here(FILE* stream) {
  off_t here = ftello(stream);
  return here >= 0 && ::ftruncate(fileno(stream), here) == 0;
}

bool wants_cut(const UnitRecord& rec, FILE* stream) {
  return rec.last_op == kWritten && rec.access == kSequential && rec.regular_file &&
         rec.has(kPositionable) && !host::is_standard_stream(stream);
}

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

DisconnectFailure disconnect_unit(int32_t unit, bool delete_file) {
  DisconnectFailure failure;
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) return failure;
  UnitRecord& rec = slot->rec;
  const bool standard = host::is_standard_stream(slot->stream);
  if (rec.has(kNonadvancingPending) && !delete_file)
    note(failure.host_errno, write_partial_record(unit, true));
  FILE* stream = slot->stream;
  slot->stream = nullptr;
  // Output bound for a file about to be deleted is dropped, not written.
  if (delete_file && !standard) __fpurge(stream);
  errno = 0;
  if (std::fflush(stream) != 0) note(failure.host_errno, host_errno());
  if (!delete_file && wants_cut(rec, stream) && !cut_here(stream)) failure.cut_failed = true;
  if (standard) {
    // Descriptors 0, 1 and 2 stay open for C code and exit handlers.
  } else {
    host::unregister_window(stream);
    errno = 0;
    if (std::fclose(stream) != 0) note(failure.host_errno, host_errno());
  }
  if (delete_file && rec.file_name && ::unlink(rec.file_name) != 0 && errno != ENOENT)
    note(failure.host_errno, host_errno());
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

int32_t report_disconnect_failure(int32_t unit, DisconnectFailure failure) {
  if (!failure.any() || crash_in_progress()) return 0;
  if (failure.host_errno) return host_error(unit, failure.host_errno);
  return ioerr(209, unit);
}

}  // namespace vexil

extern "C" RT_API void partial_write(int32_t unit, int32_t newline) {
  vexil::write_partial_record(unit, newline != 0);
}
