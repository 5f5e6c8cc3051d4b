// The common start of every I/O statement: the statement record is reset,
// the specifier list decoded into IOF77#_ and the record, the conditions
// found reported, and the statement's own routine run.
#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/io/conditions.h"
#include "ombra/io/connection.h"
#include "ombra/io/statement.h"
#include "ombra/io/transfer.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

constexpr int32_t kSizes[12] = {4, 2, 4, 4, 8, 8, 16, 2, 4, 1, 1, 1};
constexpr int kInquire = 8;
constexpr int kWriteStatement = 2;

template <typename T>
T load(uint32_t address) {
  T v;
  std::memcpy(&v, reinterpret_cast<const void*>(address), sizeof v);
  return v;
}

// An INTEGER value in its kind's width, sign-extended.
int32_t integer_value(uint32_t address, int kind) {
  switch (kind) {
    case 1: return load<int16_t>(address);
    case 10: return load<int8_t>(address);
    default: return load<int32_t>(address);
  }
}

// REC= and RECL=: zero-extended from the kind's width.
int32_t unsigned_value(uint32_t address, int kind) {
  switch (kind) {
    case 2: return load<int32_t>(address);
    case 1: return load<uint16_t>(address);
    default: return load<uint8_t>(address);
  }
}

// The IOSTAT= variable is 0 after a statement without error.
void clear_iostat(uint32_t address, int kind) {
  const size_t width = kind == 10 ? 1 : kind == 1 ? 2 : 4;
  std::memset(reinterpret_cast<void*>(address), 0, width);
}

// An INQUIRE answer stored later as one byte gives the whole value.
Answer inquiry_answer(uint32_t address, int kind) {
  const size_t above = (kind == 10 || kind == 11) ? 0 : (kind == 1 || kind == 7) ? 1 : 3;
  std::memset(reinterpret_cast<void*>(address + 1), 0, above);
  return {address, static_cast<int16_t>(kind)};
}

// A FORMAT statement's text follows the jump the compiler puts at its label.
uint32_t format_after_jump(uint32_t label) { return label + (load<uint8_t>(label) == 0xEB ? 2 : 5); }

// N bytes (16 or more) at P cleared with 16-byte stores in a straight
// line, every statement: the string instruction the compiler picks for a
// clear of this size is slow to start, and a loop costs a compare and a
// branch per store.
template <size_t N>
void clear_bytes(void* p) {
  static_assert(N >= 16);
  char* b = static_cast<char*>(p);
  const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 64
  for (size_t i = 0; i + 16 <= N; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), zero);
    asm("" : "+r"(b));  // keeps the stores from becoming the string instruction
  }
  if constexpr (N % 16 != 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(b + N - 16), zero);
}

// Everything of the previous statement goes: the statement code, the
// I/O-in-progress word, the initialised word and the fields compiled code
// or the host set (console prompt, overflow display) stay.
void begin_statement() {
  // Every field of the record starts as zero bits.
  static_assert(std::is_trivially_copyable_v<Statement>);
  clear_bytes<sizeof(Statement)>(&statement());
  auto& s = io();
  constexpr size_t head = offsetof(ombra_io_statement, current_unit);
  clear_bytes<offsetof(ombra_io_statement, io_in_progress) - head>(reinterpret_cast<char*>(&s) + head);
  constexpr size_t fields = offsetof(ombra_io_statement, descriptor);
  clear_bytes<offsetof(ombra_io_statement, console_prompt) - fields>(reinterpret_cast<char*>(&s) + fields);
  s.internal_record_count = 1;
  IOF77_h_.current_buffer = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.buffer));
}

struct Decoder {
  const uint32_t* extra;
  Specifiers& spec;
  ombra_io_statement& s;
  bool bad_label = false;

  int32_t next_length() { return static_cast<int32_t>(*extra++); }
  Text text(uint32_t address) { return {address, next_length()}; }
  void label_format(uint32_t label) {
    if (label == 0 || label == 0x80808080u) bad_label = true;
    else s.format_address = format_after_jump(label);
  }

  void one(int number, int kind, uint32_t value) {
    switch (number) {
      case 1: spec.access = text(value); break;
      case 2: spec.blank = text(value); break;
      case 3: spec.direct = text(value); break;
      case 4: s.end_label = value; break;
      case 5: case 28: s.err_label = value; break;
      case 6: spec.exist = inquiry_answer(value, kind); break;
      case 7:
        spec.file = text(value);
        spec.file_given = true;
        if (s.statement_code == kInquire) spec.unit_given = false;
        break;
      case 8: label_format(value); break;
      case 9: spec.form = text(value); break;
      case 10: spec.formatted = text(value); break;
      case 11:
        s.iostat_address = value;
        s.iostat_kind = static_cast<int16_t>(kind);
        clear_iostat(value, kind);
        break;
      case 12: spec.name = text(value); spec.file_given = true; break;
      case 13: spec.named = inquiry_answer(value, kind); break;
      case 14: spec.nextrec = {value, static_cast<int16_t>(kind)}; break;
      case 15: spec.number = inquiry_answer(value, kind); break;
      case 16: spec.opened = inquiry_answer(value, kind); break;
      case 17: s.rec = unsigned_value(value, kind); spec.rec_given = true; break;
      case 18:
        spec.recl_answer = {value, static_cast<int16_t>(kind)};
        if (s.statement_code != kInquire) spec.recl = unsigned_value(value, kind), spec.recl_given = true;
        break;
      case 19: spec.sequential = text(value); break;
      case 20: spec.status = text(value); break;
      case 21: spec.unformatted = text(value); break;
      case 22: spec.unit = integer_value(value, kind); spec.unit_given = true; break;
      case 23: spec.filetype = text(value); break;
      case 24: spec.handle = inquiry_answer(value, kind); break;
      case 25: spec.rename = text(value); break;
      case 26: s.ansi_flag = 1; break;
      case 27:
        s.internal_file = 1;
        s.internal_start = value;
        s.internal_record_length = next_length();
        break;
      case 29: break;
      case 30: {
        const int32_t n = integer_value(value, kind);
        if (n > 32767) spec.count_error = 100;
        else if (n < 1) spec.count_error = 37;
        s.internal_record_length = n;
        break;
      }
      case 31: case 32:
        s.text_format_address = value;
        s.text_format_length = number == 31 ? next_length() : kind_size(kind);
        s.text_format_position = 0;
        s.format_address = 1;
        break;
      case 33:
        s.internal_file = 1;
        s.internal_start = value;
        s.internal_record_length = kind_size(kind);
        break;
      case 34: s.internal_record_count = integer_value(value, kind); break;
      case 35: {
        const int64_t n = int64_t{s.text_format_length} * std::max(integer_value(value, kind), 0);
        s.text_format_length = static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
        break;
      }
      case 36: label_format(load<uint32_t>(value)); break;
      case 37: spec.device_routine = value; break;
      case 41: s.namelist_group = value; break;
      case 42: spec.transparent = text(value); break;
      default: spec.bad_specifier = number; break;
    }
  }
};

// The end of an internal file, computed wide: a length and count whose
// product leaves the address space describe no variable.
bool set_internal_end(ombra_io_statement& s) {
  if (!s.internal_file) return true;
  const int64_t records = std::max(s.internal_record_count, 0);
  const int64_t length = std::max(s.internal_record_length, 0);
  const int64_t end = int64_t{s.internal_start} + length * records;
  if (end > int64_t{UINT32_MAX}) return false;
  s.internal_end = static_cast<uint32_t>(end);
  return true;
}

// The conditions of the list, in the order they are reported; false when
// the statement cannot go on.
bool report_conditions(const Specifiers& spec, bool bad_label, bool wide_internal_file) {
  auto& s = io();
  if (spec.bad_specifier) {
    fail(0);
    return false;
  }
  if (spec.count_error) io_error(spec.count_error);
  else if (!wide_internal_file) io_error(19);
  else if (s.io_in_progress) {
    s.statement_code = kWriteStatement;
    io_error(49);
  } else if (spec.unit_given && !valid_unit(spec.unit) && s.statement_code != kInquire) {
    io_error(10);
  } else if (bad_label) {
    io_error(33);
  }
  return s.error_word == 0;
}

}  // namespace

int32_t kind_size(int kind) { return kind >= 1 && kind <= 11 ? kSizes[kind] : 4; }

// Decodes the list at WORDS into the block and the record, moves the saved
// stack position past every word consumed and reports the conditions
// found; false when the statement cannot go on.  In line in the one
// statement start.
[[gnu::always_inline]] inline bool decode_specifiers(const uint32_t* words) {
  auto& s = io();
  const int n = std::max<int>(load<int16_t>(words[0]), 0);
  const uint32_t* pair = words + 1;
  Decoder d{words + 1 + n, statement().spec, s};
  for (int k = 0; k < n / 2; ++k, pair += 2) {
    const auto code = load<uint16_t>(pair[0]);
    d.one(code & 0x3F, (code >> 8) & 0x3F, pair[1]);
  }
  // A label taken from here on resumes past every word of the list.
  IOF77_h_.saved_caller[2] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(d.extra));
  const bool wide_ok = set_internal_end(s);
  if (d.spec.unit_given && valid_unit(d.spec.unit)) s.current_unit = static_cast<int16_t>(d.spec.unit);
  return report_conditions(d.spec, d.bad_label, wide_ok);
}

}  // namespace ombra::io

using namespace ombra::io;

// The dispatch on the statement code: every formatted transfer starts in
// RSF1#; the statements whose routines are not part of the library yet end
// once their specifiers are decoded and checked.
namespace {
void run_statement(int code) {
  const Specifiers& spec = statement().spec;
  switch (code) {
    case 1: case 2: case 11: case 12: return start_transfer();
    case 9: case 10: return start_unformatted();
    case 13: case 14: return start_direct();
    case 15: return read_namelist();
    case 16: return write_namelist();
    case 3: return end_file();
    case 4: return rewind();
    case 5: return backspace();
    case 6: {
      OpenRequest r{spec.recl_given, spec.recl, spec.access, spec.blank, spec.form, spec.status,
                    spec.file, spec.filetype, spec.device_routine};
      return open_unit(r);
    }
    case 7: return close_unit_statement(spec.status, spec.rename);
    case 8: return inquire(spec);
    default: return;
  }
}
}  // namespace

extern "C" int32_t ombra_io_start_body(int32_t code, int32_t clear_in_progress, const uint32_t* words,
                                       uint32_t caller_ebp, uint32_t caller_ebx) {
  auto& s = io();
  if (code != 0) s.statement_code = static_cast<int16_t>(code);
  if (clear_in_progress) s.io_in_progress = 0;
  uint32_t* saved = IOF77_h_.saved_caller;
  saved[0] = caller_ebp;
  saved[1] = caller_ebx;
  const int n = std::max<int>(load<int16_t>(words[0]), 0);
  saved[2] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(words + 1 + n));
  if (!s.initialised) initialise_units(true);
  begin_statement();
  if (!decode_specifiers(words)) return 0;
  if (s.current_unit > 0) s.handle = static_cast<int16_t>(IOF77_h_.unit_table[s.current_unit] & 0x807F);
  run_statement(s.statement_code);
  return 0;
}
