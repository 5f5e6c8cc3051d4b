// NAMELIST READ: the group "&NAME" is found (other groups are passed
// over), then "name = value", "name(subscripts) = value" and "array =
// values" until "/".  Values are read by the list-directed item routines.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/editors.h"
#include "ombra/io/formats.h"
#include "ombra/io/list_input.h"
#include "ombra/io/namelist_group.h"
#include "ombra/io/records.h"
#include "ombra/io/transfer.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

enum Message : int {
  kMismatch = 1, kInvalidCharacter = 2, kOverflow = 3, kRepeatCount = 12, kNotConnected = 44, kEndOfGroup = 127,
  kSyntax = 128, kTooManyValues = 129, kUnknownName = 130, kSubscriptCount = 131, kOutOfRange = 132,
};
constexpr int kNameLength = 32;
constexpr int64_t kLargestRepeat = 32767;

bool fail(int message) {
  io_error(message);
  return false;
}

bool at_end() { return io().position >= io().blank_limit; }
char current() { return at(io().position)[0]; }
bool ok() { return io().error_word == 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

void skip_blanks_in_record() {
  while (!at_end() && current() == ' ') ++io().position;
}

// The next record; its end of file is the end of the group (177).
bool next_line() {
  auto& s = io();
  s.position = s.blank_limit = s.record_start;
  read_record();
  if (!ok()) return false;
  if (s.end_of_file) return fail(kEndOfGroup);
  return true;
}

// Blanks and line ends up to the next character; false after 177.
bool skip_space() {
  NMLSKPSPC_h();
  return ok();
}

// Unsigned decimal digits, saturated above INT32_MAX (so that they are out
// of range rather than wrapped onto another element).
bool read_number(int64_t& v) {
  if (at_end() || !is_digit(current())) return fail(kInvalidCharacter);
  v = 0;
  while (!at_end() && is_digit(current())) {
    v = std::min<int64_t>(v * 10 + (current() - '0'), int64_t{INT32_MAX} + 1);
    ++io().position;
  }
  return true;
}

// Searches the group named in the statement: "&" and its name.
bool find_group(const Group& g) {
  auto& s = io();
  for (;;) {
    while (!at_end() && current() != '&') ++s.position;
    if (at_end()) {
      next_record();
      if (!ok()) return false;
      continue;
    }
    ++s.position;
    const auto n = static_cast<int32_t>(g.name.size());
    int32_t match = 0;
    NMLCHKID_h(g.name.data(), &n, &match);
    if (match) return true;
  }
}

// The substring "(i:j)" of a CHARACTER element of LENGTH characters.
bool read_substring(int32_t length, int32_t& first, int32_t& last) {
  auto& s = io();
  ++s.position;  // "("
  int64_t i = 1, j = length;
  skip_blanks_in_record();
  if (!at_end() && current() != ':' && !read_number(i)) return false;
  skip_blanks_in_record();
  if (at_end() || current() != ':') return fail(kSyntax);
  ++s.position;
  skip_blanks_in_record();
  if (!at_end() && current() != ')' && !read_number(j)) return false;
  skip_blanks_in_record();
  if (at_end() || current() != ')') return fail(kSyntax);
  ++s.position;
  if (i < 1 || i > j || j > length) return fail(kOutOfRange);
  first = static_cast<int32_t>(i);
  last = static_cast<int32_t>(j);
  return true;
}

// Reads one value of TYPE into ADDRESS (LEN characters for CHARACTER),
// through the list-directed item routine of its type.
void read_value(int type, uint32_t address, int32_t len) {
  auto& l = statement().list;
  l = ListInput{};
  read_list_items(at(address), 1, type, len);
}

bool integer_type(int type) { return type == 1 || type == 2 || type == 10; }
bool real_type(int type) { return type == 3 || type == 4; }

// A number given for a numeric element: reals take it, integers its
// truncation when their kind holds it (53 otherwise).
void store_number(int type, uint32_t address, double x) {
  char* p = at(address);
  if (type == 3) {
    const auto f = static_cast<float>(x);
    std::memcpy(p, &f, 4);
  } else if (type == 4) {
    std::memcpy(p, &x, 8);
  } else {
    const double t = std::trunc(x);
    const int size = kind_size(type);
    const double high = size == 1 ? 127 : size == 2 ? 32767 : INT32_MAX;
    const double low = size == 1 ? -128 : size == 2 ? -32768 : INT32_MIN;
    if (!(t >= low && t <= high)) return static_cast<void>(fail(kOverflow));
    const auto v = static_cast<int32_t>(t);
    std::memcpy(p, &v, static_cast<size_t>(size));
  }
}

// The text of a number at the position: up to a blank, ",", "/", "*" or
// the record end.  Its end is returned.
uint32_t number_end() {
  uint32_t p = io().position;
  while (p < io().blank_limit && std::strchr(" ,/*", at(p)[0]) == nullptr) ++p;
  return p;
}

// The number at the position as a REAL*8 (list-directed); false after an error.
bool read_double(uint32_t end, double& x) {
  auto& s = io();
  s.descriptor = kF;
  s.w = static_cast<int16_t>(std::min<uint32_t>(end - s.position, INT16_MAX));
  s.d = 0;
  s.e = -1;
  s.scale_factor = 0;
  float f = 0;
  if (!read_real(x, f, 8)) return false;
  s.position = end;
  return true;
}

// "r*" at the position; R = 0 when there is none.
bool read_repeat(uint32_t end, int64_t& r) {
  auto& s = io();
  r = 0;
  if (end >= s.blank_limit || at(end)[0] != '*') return true;
  for (uint32_t p = s.position; p < end; ++p) {
    if (!is_digit(at(p)[0])) return fail(kRepeatCount);
    r = std::min<int64_t>(r * 10 + (at(p)[0] - '0'), kLargestRepeat + 1);
  }
  if (r == 0 || r > kLargestRepeat) return fail(kRepeatCount);
  s.position = end + 1;
  return true;
}

void skip_comma() {
  skip_blanks_in_record();
  if (!at_end() && current() == ',') ++io().position;
}

void read_array(const Variable& v) {
  auto& s = io();
  const auto type = static_cast<uint8_t>(v.type);
  for (int64_t i = 0; i < v.elements && ok();) {
    if (!skip_space()) return;
    const uint32_t element = v.address + static_cast<uint32_t>(i * v.element_size);
    const char c = current();
    if (c == '/') return;  // the elements left keep their values
    if (c == ',') {
      ++s.position;
      ++i;
      continue;
    }
    int64_t r = 1;
    if (is_digit(c)) {
      const uint32_t end = number_end();
      if (!read_repeat(end, r)) return;
      if (r > v.elements - i) return static_cast<void>(fail(kTooManyValues));
      if (r == 0) {
        r = 1;
        double x = 0;
        if (integer_type(v.type) || real_type(v.type)) {
          if (!read_double(end, x)) return;
          store_number(v.type, element, x);
        } else {
          RDVAL_h(&type, &element, &v.char_length, nullptr, nullptr, nullptr, nullptr);
        }
        if (!ok()) return;
        skip_comma();
        ++i;
        continue;
      }
      if (at_end() || current() == ' ' || current() == ',') {
        skip_comma();
        i += r;
        continue;
      }
    }
    RDVAL_h(&type, &element, &v.char_length, nullptr, nullptr, nullptr, nullptr);
    if (!ok()) return;
    for (int64_t k = 1; k < r; ++k)
      std::memcpy(at(element + static_cast<uint32_t>(k * v.element_size)), at(element),
                  static_cast<size_t>(v.element_size));
    i += r;
    skip_comma();
  }
  if (!ok() || !skip_space()) return;
  if (current() == '\'' || is_digit(current())) fail(kTooManyValues);
}

// One "name ... = value" of the group; false at its "/" or after an error.
bool read_assignment() {
  auto& s = io();
  if (!skip_space()) return false;
  if (current() == '/') {
    ++s.position;
    return false;
  }
  char name[kNameLength];
  int32_t len = 0;
  NMLRDID_h(name, &len);
  if (!ok()) return false;
  uint32_t entry = 0;
  SRCHID_h(name, &len, &entry);
  Variable v;
  if (entry == 0 || !read_variable(entry, v)) return fail(kUnknownName);
  uint32_t address = v.address;
  int32_t first = 0, last = 0, selected = 0;
  if (!at_end() && current() == '(' && (v.dimensions > 0 || v.type == 9)) {
    NMLRDIND_h(&entry, &address, &first, &last, &selected);
    if (!ok()) return false;
  }
  skip_blanks_in_record();
  if (at_end()) return fail(kEndOfGroup);
  if (current() != '=') return fail(kInvalidCharacter);
  ++s.position;
  skip_blanks_in_record();
  if (at_end()) return fail(kEndOfGroup);
  if (v.dimensions > 0 && !selected) {
    NMLRDARR_h(&entry);
  } else {
    const auto type = static_cast<uint8_t>(v.type);
    RDVAL_h(&type, &address, &v.char_length, &first, &last, nullptr, nullptr);
    // One value: repetitions left over are values with no element to take them.
    if (ok() && statement().list.repeat > 0) return fail(kTooManyValues);
    if (ok()) skip_comma();
  }
  return ok();
}

void read_group() {
  auto& s = io();
  if (!valid_unit(s.current_unit) || !(IOF77_h_.unit_table[s.current_unit] & OMBRA_UNIT_CONNECTED))
    return io_error(kNotConnected);
  if (!(unit_entry() & OMBRA_UNIT_FORMATTED) || is_transparent()) return io_error(kMismatch);
  if (!start_on_unit()) return;
  Group g;
  if (!read_group(s.namelist_group, g)) return io_error(kMismatch);
  begin_record();
  if (!ok() || !find_group(g)) return;
  while (read_assignment()) {
  }
}

}  // namespace

void read_namelist() { read_group(); }

}  // namespace ombra::io

using namespace ombra::io;

extern "C" {

void RNML_h() { read_group(); }

void NMLSKPSPC_h() {
  auto& s = io();
  for (;;) {
    while (!at_end() && std::strchr(" \r\n", current()) != nullptr) ++s.position;
    if (!at_end() || !next_line()) return;
  }
}

void NMLCHKID_h(const char* name, const int32_t* len, int32_t* match) {
  auto& s = io();
  *match = 0;
  const int64_t n = std::max(*len, 0);
  if (int64_t{s.position} + n > s.blank_limit) return;
  for (int64_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(at(s.position)[i])) != static_cast<unsigned char>(name[i])) return;
  const uint32_t after = s.position + static_cast<uint32_t>(n);
  if (after < s.blank_limit && at(after)[0] != ' ') return;
  s.position = after;
  *match = 1;
}

// An identifier longer than the 32 characters of BUFFER is no name of any
// group (180), never a shortened one.
void NMLRDID_h(char* buffer, int32_t* len) {
  auto& s = io();
  std::memset(buffer, ' ', kNameLength);
  int32_t n = 0;
  while (!at_end() && std::isalnum(static_cast<unsigned char>(current()))) {
    if (n == kNameLength) return io_error(kUnknownName);
    buffer[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(current())));
    ++s.position;
  }
  *len = n + 1;
}

// After a variable's name: "(s1,...,sD)" selects one element of an array,
// "(i:j)" after it (or alone, for a CHARACTER scalar) part of a CHARACTER
// element.  ADDRESS becomes the selected element's; FIRST and LAST the
// substring (0 for none).
void NMLRDIND_h(const uint32_t* entry, uint32_t* address, int32_t* first, int32_t* last, int32_t* selected) {
  auto& s = io();
  Variable v;
  if (!read_variable(*entry, v)) return io_error(kUnknownName);
  *address = v.address;
  *first = *last = *selected = 0;
  if (v.dimensions > 0) {
    int32_t subscripts[kMaxDimensions] = {};
    ++s.position;  // "("
    for (int i = 0; i < v.dimensions; ++i) {
      skip_blanks_in_record();
      if (i > 0) {
        if (!at_end() && current() == ')') return io_error(kSubscriptCount);
        if (at_end() || current() != ',') return io_error(kSyntax);
        ++s.position;
        skip_blanks_in_record();
      }
      int64_t n = 0;
      if (!read_number(n)) return;
      if (n < v.lower[i] || n > v.upper[i]) return io_error(kOutOfRange);
      subscripts[i] = static_cast<int32_t>(n);
    }
    skip_blanks_in_record();
    if (!at_end() && current() == ',') return io_error(kSubscriptCount);
    if (at_end() || current() != ')') return io_error(kSyntax);
    ++s.position;
    *address = v.address + static_cast<uint32_t>(CALCOFF_h(entry, subscripts) * v.element_size);
    *selected = 1;
  }
  if (v.type == 9 && !at_end() && current() == '(') {
    if (!read_substring(v.char_length, *first, *last)) return;
    *selected = 1;
  }
}

void NMLRDARR_h(const uint32_t* entry) {
  Variable v;
  if (!read_variable(*entry, v)) return io_error(kUnknownName);
  read_array(v);
}

// One value into ADDRESS through the item routine of TYPE, or, with
// USE_STORED, the given number (integers truncated toward zero).  FIRST and
// LAST (when given and not 0) select a substring of a CHARACTER variable.
void RDVAL_h(const uint8_t* type, const uint32_t* address, const int32_t* len, const int32_t* first,
             const int32_t* last, const int32_t* use_stored, const double* stored) {
  if (!ok()) return;
  if (use_stored && *use_stored && stored) {
    if (integer_type(*type) || real_type(*type)) store_number(*type, *address, *stored);
    return;
  }
  uint32_t p = *address;
  int32_t n = len ? *len : 0;
  if (*type == 9 && first && last && *first > 0) {
    p += static_cast<uint32_t>(*first - 1);
    n = *last - *first + 1;
  }
  read_value(*type, p, n);
}

}  // extern "C"
