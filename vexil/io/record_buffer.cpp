/*
 * Reallocates a unit's record buffer after checking the 64-bit size, so that neither the narrowing
 * nor the extra byte overflows int32_t.
 */
#include "vexil/io/record_buffer.h"
#include "vexil/io/io_state.h"
#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

namespace vexil {

void grow_record_buffer(UnitRecord& rec, int64_t size) {
  if (size < 0 || size > kMaxRecordBytes) fatal("Out of memory");
  const auto bytes = static_cast<int32_t>(size);
  rec.buffer = static_cast<char*>(ReAlloc_90(rec.buffer, 1, rec.recl + 1, bytes + 1));
  rec.recl = bytes;
  io_state.limit = bytes;
}

}  // namespace vexil
