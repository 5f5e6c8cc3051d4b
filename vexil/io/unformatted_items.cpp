// The item routines of unformatted READ and WRITE: list items are copied
// byte for byte between memory and the unit's record buffer.  A sequential
// record grows as items arrive; a direct-access record never grows.
#include "vexil/io/byte_copy.h"
#include "vexil/io/element_runs.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/io/large_record.h"
#include "vexil/io/record_buffer.h"
#include "vexil/unformatted.h"

#include <algorithm>
#include <cstring>

namespace vexil {

namespace {

constexpr int64_t kGrowthStep = 65536;

// Room in the buffer for BYTES more bytes on output: grows a sequential
// record (in steps of 64 KiB) or reports 100.
int32_t make_room(int64_t bytes) {
  const int64_t need = int64_t{buffered_bytes(io_state.pos)} + bytes;
  if (need <= io_state.limit) return 0;
  UnitRecord& rec = statement_record();
  if (rec.access != kSequential || need > kMaxRecordBytes) return fail_write(100);
  const int64_t step = (bytes + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
  grow_record_buffer(rec, std::min(int64_t{io_state.limit} + step, kMaxRecordBytes));
  return 0;
}

// BYTES more bytes are left in the input record, or 206 (the unit then
// stands after the record, as after a whole READ).
int32_t check_left(int64_t bytes) {
  if (bytes >= 0 && int64_t{io_state.pos} + bytes <= io_state.input_length) return 0;
  finish_large_read(io_state.input_length);
  return ioerr(206, io_state.unit);
}

[[gnu::noinline]] int32_t put_item(const ElementRuns& runs) {
  if (runs.total < 0 || int64_t{io_state.pos} + runs.total > kMaxRecordBytes) return fail_write(100);
  if (runs.run_bytes >= kLargeRecordBytes && large_write_possible())
    return for_each_run(runs, [](char* element, int64_t bytes) {
      if (int32_t failed = write_large_run(element, bytes)) return failed;
      io_state.pos += static_cast<int32_t>(bytes);
      return 0;
    });
  if (int32_t refused = make_room(runs.total)) return refused;
  char* at = statement_record().buffer + buffered_bytes(io_state.pos);
  for_each_run(runs, [&](char* element, int64_t bytes) {
    std::memcpy(at, element, static_cast<size_t>(bytes));
    at += bytes;
    return 0;
  });
  io_state.pos += static_cast<int32_t>(runs.total);
  return 0;
}

[[gnu::noinline]] int32_t take_item(const ElementRuns& runs) {
  if (int32_t refused = check_left(runs.total)) return refused;
  if (active_large_record())
    return for_each_run(runs, [](char* element, int64_t bytes) {
      if (int32_t failed = read_large_run(element, bytes)) return failed;
      io_state.pos += static_cast<int32_t>(bytes);
      return 0;
    });
  const char* at = statement_record().buffer + io_state.pos;
  for_each_run(runs, [&](char* element, int64_t bytes) {
    std::memcpy(element, at, static_cast<size_t>(bytes));
    at += bytes;
    return 0;
  });
  io_state.pos += static_cast<int32_t>(runs.total);
  return 0;
}

// BYTES at ADDRESS as one item, by the general path.
[[gnu::noinline]] int32_t put_bytes(const void* address, int32_t bytes) { return put_item(byte_run(address, bytes)); }
[[gnu::noinline]] int32_t take_bytes(void* address, int32_t bytes) { return take_item(byte_run(address, bytes)); }

// A contiguous item of BYTES at FROM that fits the record as it stands (no
// growth, no large record) is copied straight in; any other goes through
// put_item.
[[gnu::always_inline]] inline int32_t put_run(const char* from, int32_t bytes) {
  // pos and limit are never negative, so their difference cannot overflow.
  if (bytes >= 0 && bytes < kLargeRecordBytes && bytes <= io_state.limit - io_state.pos &&
      io_state.limit <= kMaxRecordBytes && !active_large_record()) {
    copy_bytes(statement_record().buffer + io_state.pos, from, static_cast<size_t>(bytes));
    io_state.pos += bytes;
    return 0;
  }
  return put_bytes(from, bytes);
}

// The input side of put_run: a contiguous item the record holds, outside a
// large record, is copied straight out.
[[gnu::always_inline]] inline int32_t take_run(char* into, int32_t bytes) {
  if (bytes >= 0 && bytes <= io_state.input_length - io_state.pos && !active_large_record()) {
    copy_bytes(into, statement_record().buffer + io_state.pos, static_cast<size_t>(bytes));
    io_state.pos += bytes;
    return 0;
  }
  return take_bytes(into, bytes);
}

// An array item that is not one run (or no array at all): through its runs.
template <typename Descriptor>
[[gnu::noinline]] int32_t transfer_runs(bool output, int32_t rank, const Descriptor* array, int64_t element_size) {
  const ElementRuns runs =
      array ? element_runs(array->address, array->offset, array->dim, rank, element_size) : byte_run(nullptr, -1);
  return output ? put_item(runs) : take_item(runs);
}

// An array item: one run straight through put_run or take_run, others by
// their runs.
template <typename Descriptor>
[[gnu::always_inline]] inline int32_t transfer_array(bool output, int32_t rank, const Descriptor* array,
                                                     int64_t element_size) {
  char* first;
  int32_t bytes;
  if (array && single_run(array->address, array->offset, array->dim, rank, element_size, &first, &bytes))
    return output ? put_run(first, bytes) : take_run(first, bytes);
  return transfer_runs(output, rank, array, element_size);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t writeu(const void* address, int32_t count) {
  return put_run(static_cast<const char*>(address), count);
}

RT_API int32_t readu(void* address, int32_t count) { return take_run(static_cast<char*>(address), count); }

RT_API int32_t writeua(int32_t rank, const ptr_desc* array, int32_t element_size) {
  return transfer_array(true, rank, array, element_size);
}

RT_API int32_t readua(int32_t rank, const ptr_desc* array, int32_t element_size) {
  return transfer_array(false, rank, array, element_size);
}

RT_API int32_t writeucha(int32_t rank, const cptr_desc* array, int32_t factor) {
  return transfer_array(true, rank, array, array ? int64_t{array->char_len} * factor : 0);
}

RT_API int32_t readucha(int32_t rank, const cptr_desc* array, int32_t factor) {
  return transfer_array(false, rank, array, array ? int64_t{array->char_len} * factor : 0);
}

}  // extern "C"
