// NAMELIST WRITE: the group as "&NAME", one line for each scalar, the
// elements of an array four to a line, then "/".  Lines are built in the
// record buffer and written one by one.
#include <cstring>

#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/editors.h"
#include "ombra/io/namelist_group.h"
#include "ombra/io/records.h"
#include "ombra/io/transfer.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

enum Message : int { kMismatch = 1, kIncompatible = 40, kNotConnected = 44, kLineOverflow = 126 };
constexpr int kValuesPerLine = 4;

bool is_file_device(int d) { return d == 7 || d == 8 || d == 9; }

template <typename T>
T load(uint32_t address) {
  T v;
  std::memcpy(&v, at(address), sizeof v);
  return v;
}

// The line built so far ends before END.
void line_grown_to(const char* end) {
  auto& s = io();
  s.position = s.high_water = address_of(end);
  if (s.blank_limit < s.position) s.blank_limit = s.position;
}

void put(std::string_view text) {
  const auto n = static_cast<int32_t>(text.size());
  NMLWR_h(text.data(), &n);
}

// A logical value of SIZE bytes: T for any bit set.
bool any_bit(uint32_t address, int size) {
  for (int i = 0; i < size; ++i)
    if (at(address)[i] != 0) return true;
  return false;
}

// A CHARACTER value in quotes, each quote in it doubled so that it reads
// back.  Its room is checked before anything is written: a condition may
// resume at ERR= without returning here.
void put_character(uint32_t address, int32_t length) {
  auto& s = io();
  const char* p = at(address);
  int64_t n = 2;
  for (int32_t i = 0; i < length; ++i) n += p[i] == '\'' ? 2 : 1;
  if (int64_t{s.position} + n > int64_t{s.record_start} + s.record_length) return io_error(kLineOverflow);
  char* out = at(s.position);
  *out++ = '\'';
  for (int32_t i = 0; i < length; ++i) {
    *out++ = p[i];
    if (p[i] == '\'') *out++ = '\'';
  }
  *out++ = '\'';
  line_grown_to(out);
}

void write_value(uint32_t address, int type, int32_t length) {
  switch (type) {
    case 1: return write_integer(load<int16_t>(address), 2);
    case 2: return write_integer(load<int32_t>(address), 4);
    case 10: return write_integer(load<int8_t>(address), 1);
    case 3: return write_real(load<float>(address), at(address), 4);
    case 4: return write_real(load<double>(address), at(address), 8);
    case 5: return write_list_complex(at(address), 4);
    case 6: return write_list_complex(at(address), 8);
    case 7: return put(any_bit(address, 2) ? "T" : "F");
    case 8: return put(any_bit(address, 4) ? "T" : "F");
    case 11: return put(any_bit(address, 1) ? "T" : "F");
    case 9: return put_character(address, length);
    default: return io_error(kMismatch);
  }
}

void write_variable(const Variable& v) {
  auto& s = io();
  put(v.name);
  put(" = ");
  const uint32_t type = static_cast<uint32_t>(v.type);
  if (v.dimensions == 0) {
    WRTVAL_h(&v.address, reinterpret_cast<const uint8_t*>(&type), &v.char_length);
    return NMLWRLINE_h();
  }
  for (int64_t i = 0; i < v.elements && !s.error_word; ++i) {
    const uint32_t element = v.address + static_cast<uint32_t>(i * v.element_size);
    WRTVAL_h(&element, reinterpret_cast<const uint8_t*>(&type), &v.char_length);
    put(" ");
    if ((i + 1) % kValuesPerLine == 0 || i + 1 == v.elements) NMLWRLINE_h();
  }
}

void write_group() {
  auto& s = io();
  if (!valid_unit(s.current_unit) || !(IOF77_h_.unit_table[s.current_unit] & OMBRA_UNIT_CONNECTED))
    return io_error(kNotConnected);
  if (is_transparent()) return io_error(kIncompatible);
  if (!start_on_unit()) return;
  Group g;
  if (!read_group(s.namelist_group, g)) return io_error(kMismatch);
  begin_record();
  put("&");
  put(g.name);
  NMLWRLINE_h();
  uint32_t e = g.first_entry;
  for (int32_t i = 0; i < g.count && !s.error_word; ++i) {
    Variable v;
    if (e == 0 || !read_variable(e, v)) return io_error(kMismatch);
    write_variable(v);
    e = next_entry(e);
  }
  if (s.error_word) return;
  put("/");
  NMLWRLINE_h();
}

}  // namespace

void write_namelist() { write_group(); }

}  // namespace ombra::io

using namespace ombra::io;

extern "C" {

void WNML_h() { write_group(); }

void WRTVAL_h(const uint32_t* address, const uint8_t* type, const int32_t* len) {
  if (io().error_word) return;
  write_value(*address, *type, *len);
}

void NMLWR_h(const char* text, const int32_t* n) {
  auto& s = io();
  if (s.error_word || *n <= 0) return;
  const int64_t end = int64_t{s.record_start} + s.record_length;
  if (int64_t{s.position} + *n > end) return io_error(kLineOverflow);
  std::memcpy(at(s.position), text, static_cast<size_t>(*n));
  line_grown_to(at(s.position) + *n);
}

// Files take the line and CR LF with one host write; consoles, windows and
// device routines take it through the record writer.
void NMLWRLINE_h() {
  auto& s = io();
  if (s.error_word) return;
  s.high_water = s.position;
  if (is_file_device(device_of(unit_entry()))) {
    const auto n = static_cast<int32_t>(s.position - s.record_start);
    int16_t error = 0;
    WRITEFA1_h(at(s.record_start), &n, &s.handle, &error, n);
    if (error) return host_error(error, "NMLWRLINE@");
    ++IOF77_h_.record_number[s.current_unit];
  } else {
    write_record();
    if (s.error_word) return;
  }
  begin_record();
}

}  // extern "C"
