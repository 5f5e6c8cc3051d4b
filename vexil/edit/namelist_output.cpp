// NAMELIST WRITE: the whole group in one call, each value written by the
// list-directed item routines.  Characters go into the record through the
// sinks of formatted WRITE; a record ends with its own newline here.
#include "vexil/namelist.h"
#include "vexil/edit/namelist_shape.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/list_output.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

#include <cerrno>
#include <cstring>

namespace vexil::namelist {

namespace {

// Writes a group as " &NAME object = values, ... /", the form f90_readn parses. write_namelist
// emits names and punctuation, and for_each_value with write_scalar passes the values to the
// list-directed routines. All of them add to one record at io_state.pos, so the room left is
// tested before each object name and each separator. nendrec sends the record out, the last one
// included.
UnitSlot& unit() { return *io_state.records<TextRecords>().slot; }

// A position below 0 counts as an empty record, written as the newline alone. The position returns
// to 0 even when the write fails.
int32_t nendrec() {
  const size_t n = io_state.pos > 0 ? static_cast<size_t>(io_state.pos) : 0;
  UnitSlot& writing = unit();
  char* buffer = writing.rec.buffer;
  buffer[n] = '\n';  // the buffer holds recl + 1 characters
  const int failed = writing.stream->put_record(buffer, n + 1);
  io_state.pos = io_state.left_tab_limit = 0;
  return failed ? host_error(io_state.unit, failed) : 0;
}

char* nrecord() { return unit().rec.buffer; }

int32_t text(const char* s) { return f90_puts(s, static_cast<int32_t>(std::strlen(s))); }

// The leading blank matters on input: f90_readn joins records with no separator, and the blank
// keeps neighbouring items apart.
int32_t new_record() {
  if (int32_t code = nendrec()) return code;
  return f90_putc(' ');
}

// Copies the bytes instead of casting the pointer, so ADDRESS need not be aligned for T.
template <typename T>
T at(const char* address) {
  T v;
  std::memcpy(&v, address, sizeof v);
  return v;
}

// One value of a scalar type; an unknown type writes no value.
int32_t write_scalar(char* a, int32_t type, int32_t char_len) {
  switch (type) {
    case NML_INTEGER1: return lwrite_i1(at<int8_t>(a));
    case NML_INTEGER2: return lwrite_i2(at<int16_t>(a));
    case NML_INTEGER: return lwrite_i(at<int32_t>(a));
    case NML_REAL: return lwrite_r(at<float>(a));
    case NML_DOUBLE: return lwrite_d(at<double>(a));
    case NML_LOGICAL1: return lwrite_l1(at<int8_t>(a));
    case NML_LOGICAL: return lwrite_l(at<int32_t>(a));
    case NML_COMPLEX: return lwrite_c(at<float>(a), at<float>(a + 4));
    case NML_DOUBLE_COMPLEX: return lwrite_dc(at<double>(a), at<double>(a + 8));
    case NML_CHARACTER: return lwrite_ch(a, char_len);
    case NML_LOGICAL2: return lwrite_l2(at<int16_t>(a));
    default: return 0;
  }
}

int32_t write_namelist(const namelist_group* group) {
  const char* name = group->name ? group->name : "";
  if (int32_t code = text(" &")) return code;
  if (int32_t code = text(name)) return code;
  if (int32_t code = f90_putc(' ')) return code;
  for (int32_t k = 0; k < group->count; ++k) {
    const namelist_object* o = group->objects[k];
    const char* object = o->name ? o->name : "";
    const bool more = k + 1 < group->count;
    // Keeps a name and its " =" in one record. With a limit of 80 and a 5-letter name, position 72
    // still passes (72 + 5 + 3 = 80), while 73 starts a new record.
    if (int64_t{io_state.pos} + static_cast<int64_t>(std::strlen(object)) + 3 > io_state.limit)
      if (int32_t code = new_record()) return code;
    if (int32_t code = text(object)) return code;
    if (int32_t code = text(" =")) return code;
    if (int32_t code = for_each_value(static_cast<char*>(o->address), o->type, o->char_len, o->shape,
                                      o->components, write_scalar))
      return code;
    // Room for ", " or the closing "/". With a limit of 80, the comma goes to a new record from
    // position 78, the slash from 79.
    if ((more && int64_t{io_state.pos} + 2 >= io_state.limit) || int64_t{io_state.pos} + 1 >= io_state.limit)
      if (int32_t code = new_record()) return code;
    if (more)
      if (int32_t code = text(", ")) return code;
  }
  if (int32_t code = f90_putc('/')) return code;
  return nendrec();
}

// init_loutput also clears last_was_char, which would otherwise suppress the blank before a first
// undelimited character value.
int32_t start(int32_t unit) {
  if (int32_t code = start_sequential_output(unit)) return code;
  install_output_sinks(f90_putc, f90_puts, nendrec, nrecord);
  return init_loutput();
}

}  // namespace

}  // namespace vexil::namelist

using namespace vexil;

extern "C" RT_API int32_t f90_writen(int32_t unit, const namelist_group* group, int32_t error_flags) {
  lock_io();
  io_state.err_handled = error_flags != 0;
  int32_t code = namelist::start(unit);
  if (code == 0) code = namelist::write_namelist(group);
  // Whatever happened, the unit is left with no partial record.
  if (auto* text = std::get_if<TextRecords>(&io_state.source)) {
    // This runs after a failed start too, hence the test that the source holds text records.
    text->slot->rec.record_length = 0;
    text->slot->rec.set(kNonadvancingPending, false);
  }
  if (code) return code;
  io_state.active = 0;
  return 0;
}
