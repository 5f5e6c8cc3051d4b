// NAMELIST READ: one group from a formatted sequential unit.  The records
// are one stream of characters; values are read by the list-directed reader.
#include "vexil/namelist.h"
#include "vexil/descriptors.h"
#include "vexil/edit/list_reader.h"
#include "vexil/edit/namelist_shape.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/line_record.h"
#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/list_io.h"
#include "vexil/units.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vexil::namelist {

namespace {

// Parses one group, "&NAME object = values ... /", and stores the values in the objects the
// caller's descriptors point to. Control runs from f90_readn through read_namelist to
// process_name_value, which resolves a designator into a View, and read_values then stores one
// value per element. Reader holds one character of lookahead, while the position in the record
// lives in io_state. The lookahead is handed to the list-directed reader before an object's values
// and fetched back after them.
constexpr int32_t kNameLimit = 31;

// The unit of the running statement.
UnitSlot& reading() { return *io_state.records<TextRecords>().slot; }

// ---- records and sinks ---------------------------------------------------

int32_t ngetrec() {
  UnitRecord& rec = reading().rec;
  int32_t length = 0;
  // Taken before the read, so it marks the start of the record about to be loaded.
  rec.record_offset = reading().stream->offset();
  const LineStatus status = read_line(reading().stream, rec.buffer, rec.recl, &length);
  rec.end_mark = status == LineStatus::kEndOfFile;  // BACKSPACE then stays at the end
  switch (status) {
    case LineStatus::kEndOfFile: return ioerr(-1, io_state.unit);
    case LineStatus::kError: return host_error(io_state.unit, errno);
    case LineStatus::kTooLong: return ioerr(104);
    case LineStatus::kRecord: break;
  }
  io_state.input_length = length;
  rec.record_length = length;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  return 0;
}

// The character at pos; at the end of a record the next one follows directly.
int32_t ngetc(char* c) {
  // A loop rather than a test, because an empty record has length 0: position 0 is already past
  // its end and another record is needed.
  while (io_state.pos < 0 || io_state.pos >= io_state.input_length)
    if (int32_t code = ngetrec()) return code;
  *c = io_state.records<TextRecords>().record[io_state.pos++];
  return 0;
}

int32_t ngets(char* text, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (int32_t code = ngetc(text + i)) return code;
  return 0;
}

// ---- the object being designated ----------------------------------------

struct View {
  char* address = nullptr;
  int32_t type = 0;
  int32_t char_len = 0;
  const namelist_shape* shape = nullptr;     // whole array not yet subscripted
  const namelist_components* components = nullptr;
  bool section = false;                      // an array section
  int32_t rank = 0;                          // of the section
  int64_t extent[MAX_RANK] = {};
  // Bytes between successive elements along each dimension, with the stride of the subscript
  // already multiplied in.
  int64_t multiplier[MAX_RANK] = {};
  bool array_parent = false;                 // reached through an array
  // Set by subscripts or a substring, so that the next parenthesis is not taken for array
  // subscripts; process_percent clears it for the component.
  bool subscripted = false;
};

// The character c is already taken from the record but not yet interpreted. Each parsing step
// starts on it and leaves the first character it did not use there.
struct Reader {
  const namelist_group* group;
  char c = ' ';
  std::string object;

  int32_t next() { return ngetc(&c); }
  int32_t skip_blanks() {
    while (c == ' ')
      if (int32_t code = next()) return code;
    return 0;
  }
  const char* group_name() const { return group->name ? group->name : ""; }
  const char* object_name() const { return object.c_str(); }
};

// The cast is needed because the character functions are undefined for negative values other than
// EOF, which a plain char can hold.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_name_char(char c) { return is_letter(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A name in upper case: letters, digits and underscores after the current
// letter.  False when it runs to 32 characters.
int32_t read_name(Reader& r, std::string* name, bool* too_long) {
  name->clear();
  *too_long = false;
  while (is_name_char(r.c)) {
    // Tested before appending, so 31 characters pass and a 32nd sets the flag. The result is still
    // 0: callers must look at TOO_LONG themselves.
    if (static_cast<int32_t>(name->size()) == kNameLimit) {
      *too_long = true;
      return 0;
    }
    *name += upper(r.c);
    if (int32_t code = r.next()) return code;
  }
  return 0;
}

// An unsigned literal, saturated at 2147483647 so range tests reject it.
int32_t get_integer(Reader& r, int64_t* value) {
  // Neither a sign nor a blank is accepted, so a negative subscript is reported here as 196.
  if (!std::isdigit(static_cast<unsigned char>(r.c))) return ioerr(196, r.object_name(), r.group_name());
  int64_t v = 0;
  while (std::isdigit(static_cast<unsigned char>(r.c))) {
    v = std::min<int64_t>(v * 10 + (r.c - '0'), 2147483647);
    if (int32_t code = r.next()) return code;
  }
  *value = v;
  return 0;
}

// Both bounds are inclusive: lower 0 with extent 5 admits 0 to 4. An extent of 0 admits no
// subscript at all.
int32_t check_subscript(Reader& r, int64_t s, int64_t lower, int64_t extent) {
  if (s < lower || s > lower + extent - 1)
    return ioerr(202, static_cast<int32_t>(s), r.object_name(), r.group_name());
  return 0;
}

void move(View& v, int64_t bytes) {
  v.address = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(v.address) + static_cast<uintptr_t>(bytes));
}

// Subscripts or a section of the whole array V.shape, after its "(".
int32_t process_dims(Reader& r, View& v) {
  const namelist_shape* shape = v.shape;
  if (shape->rank < 0 || shape->rank > MAX_RANK) crash("%s", kImpossible);
  if (v.array_parent) return ioerr(195, r.object_name(), r.group_name());
  // Work goes on in a copy, so V changes only once the whole list is accepted.
  View narrowed = v;
  narrowed.shape = nullptr;
  narrowed.rank = 0;
  // Bytes between neighbours in the current dimension; the first subscript varies fastest. With
  // 4-byte elements in A(3,5), A(2,3) moves by 1 * 4 and then by 2 * 12, 28 bytes in all.
  int64_t multiplier = shape->element_size;
  for (int32_t d = 0; d < shape->rank; ++d) {
    const int64_t lower = shape->dim[d].lower_bound, extent = shape->dim[d].extent;
    if (int32_t code = r.next()) return code;  // past "(" or ","
    int64_t l = 0, u = 0, s = 1;
    if (int32_t code = get_integer(r, &l)) return code;
    if (int32_t code = check_subscript(r, l, lower, extent)) return code;
    move(narrowed, (l - lower) * multiplier);
    if (r.c == ':') {
      if (int32_t code = r.next()) return code;
      if (int32_t code = get_integer(r, &u)) return code;
      if (int32_t code = check_subscript(r, u, lower, extent)) return code;
      if (r.c == ':') {
        if (int32_t code = r.next()) return code;
        if (int32_t code = get_integer(r, &s)) return code;
        if (s == 0) return ioerr(204, r.object_name(), r.group_name());
      }
      // get_integer reads no sign, so s is positive here and a section that starts above its end
      // is refused.
      if ((l > u && s > 0) || (l < u && s < 0)) return ioerr(203, r.object_name(), r.group_name());
      // The number of elements selected: 2:9:3 gives (9 - 2) / 3 + 1 = 3, for subscripts 2, 5 and
      // 8. A single subscript adds no rank.
      narrowed.extent[narrowed.rank] = (u - l) / s + 1;
      narrowed.multiplier[narrowed.rank] = s * multiplier;
      ++narrowed.rank;
    }
    const char expected = d + 1 < shape->rank ? ',' : ')';
    if (r.c != expected)
      return ioerr(expected == ',' ? 200 : 201, r.c, r.object_name(), r.group_name());
    multiplier *= extent > 0 ? extent : 0;
  }
  if (int32_t code = r.next()) return code;  // past ")"
  narrowed.section = narrowed.rank > 0;
  narrowed.subscripted = true;
  v = narrowed;
  return 0;
}

// Narrows a character value to the substring l:u, counted from 1, with both bounds required. For
// length 10, (3:5) moves the address by 2 and sets the length to 3. In a section this applies to
// each element, since extents and multipliers stay as they are.
int32_t process_ssspec(Reader& r, View& v) {
  int64_t l = 0, u = 0;
  if (int32_t code = r.next()) return code;
  if (int32_t code = get_integer(r, &l)) return code;
  if (r.c != ':') return ioerr(197, r.c, r.object_name(), r.group_name());
  if (int32_t code = r.next()) return code;
  if (int32_t code = get_integer(r, &u)) return code;
  if (r.c != ')') return ioerr(201, r.c, r.object_name(), r.group_name());
  if (u < l) return ioerr(198, r.object_name(), r.group_name());
  if (l < 1 || u > v.char_len)
    return ioerr(199, static_cast<int32_t>(l), static_cast<int32_t>(u), r.object_name(), r.group_name());
  v.char_len = static_cast<int32_t>(u - l + 1);
  move(v, l - 1);
  v.subscripted = true;
  return r.next();
}

// Turns the View of a derived type into that of the component named after "%". The extents and
// multipliers of an array parent are kept, so they step from the component in one element to the
// same component in the next.
int32_t process_percent(Reader& r, View& v) {
  if (int32_t code = r.next()) return code;  // past "%"
  if (!is_letter(r.c)) return ioerr(187, r.c);
  std::string name;
  bool too_long;
  if (int32_t code = read_name(r, &name, &too_long)) return code;
  if (too_long) return ioerr(193, r.object_name(), r.group_name());
  const namelist_components* list = v.components;
  const namelist_component* found = nullptr;
  for (int32_t i = 0; list && i < list->count; ++i)
    if (list->component[i].name && name == list->component[i].name) found = &list->component[i];
  if (!found) return ioerr(194, name.c_str(), r.object_name(), r.group_name());
  // A single element does not count as an array, since process_dims leaves neither a shape nor a
  // section for it. The View has room for one set of extents only.
  const bool parent_is_array = v.section || v.shape;
  if (parent_is_array && found->shape) return ioerr(195, r.object_name(), r.group_name());
  if (v.shape) {
    // The whole parent array: one component per element.
    const namelist_shape* shape = v.shape;
    if (shape->rank < 0 || shape->rank > MAX_RANK) crash("%s", kImpossible);
    // The step stays the parent's element size: with 24-byte elements and the component at offset
    // 8, values lie at bytes 8, 32, 56 and so on.
    int64_t multiplier = shape->element_size;
    v.rank = shape->rank;
    for (int32_t d = 0; d < shape->rank; ++d) {
      v.extent[d] = shape->dim[d].extent;
      v.multiplier[d] = multiplier;
      multiplier *= shape->dim[d].extent > 0 ? shape->dim[d].extent : 0;
    }
    v.section = true;
    v.shape = nullptr;
  }
  v.array_parent = v.array_parent || parent_is_array;
  move(v, found->offset);
  v.type = found->type;
  v.char_len = found->char_len;
  v.shape = found->shape;
  v.components = found->components;
  v.subscripted = false;
  return 0;
}

// ---- values -----------------------------------------------------------------

int32_t lread_scalar(char* address, int32_t type, int32_t char_len) {
  switch (type) {
    case NML_INTEGER1: return lread_i1(reinterpret_cast<int8_t*>(address));
    case NML_INTEGER2: return lread_i2(reinterpret_cast<int16_t*>(address));
    case NML_INTEGER: return lread_i(reinterpret_cast<int32_t*>(address));
    case NML_REAL: return lread_r(reinterpret_cast<float*>(address));
    case NML_DOUBLE: return lread_d(reinterpret_cast<double*>(address));
    case NML_LOGICAL1: return lread_l1(reinterpret_cast<int8_t*>(address));
    case NML_LOGICAL: return lread_l(reinterpret_cast<int32_t*>(address));
    case NML_COMPLEX: return lread_c(reinterpret_cast<float*>(address));
    case NML_DOUBLE_COMPLEX: return lread_dc(reinterpret_cast<double*>(address));
    case NML_CHARACTER: return lread_ch(address, char_len);
    case NML_LOGICAL2: return lread_l2(reinterpret_cast<int16_t*>(address));
    default: crash("%s", kImpossible);
  }
}

// The values of one scalar, element or component, derived types taken apart.
int32_t lread_value(char* address, int32_t type, int32_t char_len, const namelist_components* comps) {
  return for_each_value(address, type, char_len, nullptr, comps, lread_scalar);
}

// One value per element of the designated object, in array element order.
int32_t read_values(const View& v) {
  if (!v.section) {
    if (v.shape && !v.subscripted)
      return for_each_value(v.address, v.type, v.char_len, v.shape, v.components, lread_scalar);
    return lread_value(v.address, v.type, v.char_len, v.components);
  }
  // Needed because the loop below reads a value before it compares any counter with its extent.
  for (int32_t d = 0; d < v.rank; ++d)
    if (v.extent[d] <= 0) return 0;
  int64_t counter[MAX_RANK] = {};
  for (;;) {
    int64_t offset = 0;
    for (int32_t d = 0; d < v.rank; ++d) offset += counter[d] * v.multiplier[d];
    if (int32_t code = lread_value(element_at(v.address, 1, offset), v.type, v.char_len, v.components))
      return code;
    // Advances the counters with the first dimension fastest: extents 2 and 2 give (0,0), (1,0),
    // (0,1), (1,1). Once all have wrapped to 0, d equals the rank and the object is complete.
    int32_t d = 0;
    while (d < v.rank && ++counter[d] >= v.extent[d]) counter[d++] = 0;
    if (d == v.rank) return 0;
  }
}

// The "=" is consumed whatever the number of elements; the list-directed
// reader then starts at the character after it.
int32_t process_value(Reader& r, const View& v) {
  if (int32_t code = r.next()) return code;
  // This character has already left the record, so without the handover the list-directed reader
  // would miss the first one after "=".
  list_input::start_values(r.c);
  int32_t code = read_values(v);
  // Brings back the lookahead for the parser. After an error it is not needed, as the statement
  // ends.
  if (code == 0) r.c = outsync_namelist();
  return code;
}

// The comparison is exact and NAME arrives in upper case from read_name, so a descriptor name with
// lower-case letters cannot match.
const namelist_object* find_object(const Reader& r, const std::string& name) {
  for (int32_t i = 0; i < r.group->count; ++i) {
    const namelist_object* o = r.group->objects[i];
    if (o && o->name && name == o->name) return o;
  }
  return nullptr;
}

int32_t process_name_value(Reader& r) {
  bool too_long;
  if (int32_t code = read_name(r, &r.object, &too_long)) return code;
  if (too_long) return ioerr(188, r.group_name());
  if (r.c != '=' && r.c != '%' && r.c != '(' && r.c != ' ') return ioerr(187, r.c);
  const namelist_object* object = find_object(r, r.object);
  if (!object) return ioerr(190, r.object_name(), r.group_name());
  View v;
  v.address = static_cast<char*>(object->address);
  v.type = object->type;
  v.char_len = object->char_len;
  v.shape = object->shape;
  v.components = object->components;
  // Each pass handles one qualifier, so A(2)%B(1:3) takes three. A blank ends the designator: A
  // (2) leaves the loop unentered and fails the test for "=" at the parenthesis.
  while (r.c == '(' || r.c == '%') {
    int32_t code;
    if (r.c == '%') {
      code = v.type == NML_DERIVED ? process_percent(r, v)
                                   : ioerr(192, r.object_name(), r.group_name());
    } else if (v.shape && !v.subscripted) {
      code = process_dims(r, v);
    } else if (v.type == NML_CHARACTER) {
      // Reached by an array only after its subscripts, so in C(2)(1:3) the second parenthesis
      // selects a substring.
      code = process_ssspec(r, v);
    } else {
      code = ioerr(191, r.object_name(), r.group_name());
    }
    if (code) return code;
  }
  if (int32_t code = r.skip_blanks()) return code;
  if (r.c != '=') return ioerr(189, r.c);
  return process_value(r, v);
}

int32_t read_namelist(Reader& r) {
  if (int32_t code = r.next()) return code;
  if (int32_t code = r.skip_blanks()) return code;
  if (r.c != '&') return ioerr(184, r.c);
  if (int32_t code = r.next()) return code;
  if (r.c == ' ') return ioerr(205, r.group_name());
  std::string name;
  // Only a blank ends the name. As records join with no separator, a name that fills its record
  // runs on into the next one unless that begins with a blank.
  while (r.c != ' ') {
    if (static_cast<int32_t>(name.size()) == kNameLimit) return ioerr(185);
    name += upper(r.c);
    if (int32_t code = r.next()) return code;
  }
  if (name != r.group_name()) return ioerr(186, r.group_name(), name.c_str());
  // Each pass needs "/" or the first letter of an object. One comma at most is taken here after
  // the values; another would fail the letter test.
  for (;;) {
    if (int32_t code = r.skip_blanks()) return code;
    if (r.c == '/') return 0;
    if (!is_letter(r.c)) return ioerr(187, r.c);
    if (int32_t code = process_name_value(r)) return code;
    if (int32_t code = r.skip_blanks()) return code;
    if (r.c == ',')
      if (int32_t code = r.next()) return code;
  }
}

// Every exit leaves the unit with no record loaded.
void forget_record() {
  // Whatever follows the "/" in its record is dropped with it.
  if (auto* text = std::get_if<TextRecords>(&io_state.source)) {
    text->slot->rec.record_length = 0;
    text->slot->rec.record_pos = 0;
  }
  // The setting belongs to the shared list-directed reader and would otherwise carry over into
  // later statements.
  list_input::join_records(false);
}

}  // namespace

}  // namespace vexil::namelist

using namespace vexil;
using namespace vexil::namelist;

// Returns 0 or the code of the condition. A failed start returns at once; later failures pass
// through forget_record first.
extern "C" RT_API int32_t f90_readn(int32_t unit, const namelist_group* group, int32_t flags) {
  lock_io();
  // Bits 0 and 1 give the second and third settings. The value -1 has both bits set, so it turns
  // on all three.
  set_handling(flags == -1, (flags & 1) != 0, (flags & 2) != 0);
  if (int32_t code = start_sequential_input(unit)) return code;
  install_input_sinks(ngetc, ngets, ngetrec);
  int32_t code = 0;
  if (io_state.input_length == 0) code = ngetrec();
  if (code == 0) {
    init_linput();
    list_input::join_records(true);
    Reader r{group, ' ', {}};
    code = read_namelist(r);
  }
  forget_record();
  if (code) return code;
  io_state.active = 0;
  return 0;
}
