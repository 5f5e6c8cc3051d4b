// Writing a pending partial record, and disconnecting a unit.
#include "vexil/io/unit_table.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/storage.h"
#include "vexil/units.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vexil {

namespace {

int32_t host_errno() { return errno ? errno : EIO; }

void note(int32_t& first, int32_t failure) {
  if (!first) first = failure;
}

bool wants_cut(const UnitRecord& rec, const UnitStream* stream) {
  return rec.last_op == kWritten && rec.access == kSequential && rec.regular_file &&
         rec.has(kPositionable) && !stream->is_standard();
}

}  // namespace

// A record is written up to its first NUL.
int32_t write_partial_record(int32_t unit, bool newline) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) return 0;
  UnitRecord& rec = slot->rec;
  int32_t failure = 0;
  size_t n = 0;
  if (rec.buffer && rec.record_length > 0) n = strnlen(rec.buffer, static_cast<size_t>(rec.record_length));
  // The buffer holds recl + 1 characters: the newline joins the text.
  if (newline && rec.buffer) rec.buffer[n++] = '\n';
  if (n > 0) {
    failure = slot->stream->put(rec.buffer, n);
    if (newline && !failure) slot->stream->end_record();
  }
  rec.record_length = 0;
  rec.set(kNonadvancingPending, false);
  return failure;
}

DisconnectFailure disconnect_unit(int32_t unit, bool delete_file) {
  DisconnectFailure failure;
  UnitSlot* slot = unit_slot(unit);
  if (!slot || !slot->stream) return failure;
  UnitRecord& rec = slot->rec;
  const bool standard = slot->stream->is_standard();
  if (rec.has(kNonadvancingPending) && !delete_file)
    note(failure.host_errno, write_partial_record(unit, true));
  UnitStream* stream = slot->stream;
  slot->stream = nullptr;
  // Output bound for a file about to be deleted is dropped, not written.
  if (delete_file && !standard) stream->discard_output();
  if (int failed = stream->flush()) note(failure.host_errno, failed);
  if (!delete_file && wants_cut(rec, stream) && stream->cut_here() != 0)
    failure.cut_failed = true;
  // Descriptors 0, 1 and 2 stay open for C code and exit handlers.
  if (int failed = UnitStream::close(stream)) note(failure.host_errno, failed);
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
