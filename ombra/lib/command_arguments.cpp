// The program's arguments as recorded in LIB#_: one at a time, by number,
// as a number, and joined into one line.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "ombra/blocks.h"
#include "ombra/lib/alias.h"
#include "ombra/lib/fortran_string.h"
#include "ombra/process.h"

namespace {

constexpr size_t kNumberArea = 80;
constexpr size_t kArgumentArea = 128;

int32_t argument_count() {
  // The count includes entry 0, the program's name, so the functions that report it subtract one.
  const int32_t n = LIB_h_.argument_count;
  return n > 0 && LIB_h_.argument_vector != 0 ? n : 0;
}

// Entry I of the argument vector, or null when there is none.
const char* argument(int32_t i) {
  if (i < 0 || i >= argument_count()) return nullptr;
  // The block holds the vector's address as an integer, so it is widened before it becomes a
  // pointer.
  const auto* vector = reinterpret_cast<const char* const*>(static_cast<uintptr_t>(LIB_h_.argument_vector));
  return vector[i];
}

std::string_view argument_text(int32_t i) {
  const char* a = argument(i);
  return a ? std::string_view(a) : std::string_view();
}

// Digits after an optional sign up to a blank or the area's end; false for
// anything else or a value beyond INTEGER*4, with *N the digits so far.
bool parse_number(std::string_view text, int32_t* n) {
  // 64 bits hold the next step before it is tested: MAGNITUDE never exceeds LIMIT, so ten times it
  // plus a digit cannot overflow.
  int64_t magnitude = 0;
  int64_t limit = INT32_MAX;
  bool negative = false;
  size_t i = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    // One more is allowed below zero: -2147483648 is accepted, 2147483648 refused.
    limit += negative;
    i = 1;
  }
  *n = 0;
  // Text after the first blank is ignored: "12 x" gives 12. Text with no digits gives 0 and true,
  // so CMNUM_h tests for a blank argument itself.
  for (; i < text.size() && text[i] != ' '; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int64_t next = magnitude * 10 + (c - '0');
    if (next > limit) return false;
    magnitude = next;
    *n = static_cast<int32_t>(magnitude);
  }
  *n = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

extern "C" {

RT_API void CMNAM_h(char* arg, int32_t arg_len) {
  const int32_t next = LIB_h_.next_argument;
  // Past the last argument the counter stays, so further calls give the empty text again until
  // CMNAMR_h sets it back to 1.
  if (next < 1 || !argument(next)) {
    ombra::assign(arg, arg_len, "");
    return;
  }
  ombra::assign(arg, arg_len, argument_text(next));
  LIB_h_.next_argument = next + 1;
}
RT_API void CMNAM(char*, int32_t) OMBRA_ALIAS("CMNAM#");
RT_API void CMNAM_(char*, int32_t) OMBRA_ALIAS("CMNAM#");

RT_API void CMNAMR_h(void) { LIB_h_.next_argument = 1; }
RT_API void CMNAMR(void) OMBRA_ALIAS("CMNAMR#");
RT_API void CMNAMR_(void) OMBRA_ALIAS("CMNAMR#");

// Without an argument vector the result is -1, not 0.
RT_API int16_t CMNARGS_h(void) { return static_cast<int16_t>(argument_count() - 1); }
RT_API int16_t CMNARGS(void) OMBRA_ALIAS("CMNARGS#");
RT_API int16_t CMNARGS_(void) OMBRA_ALIAS("CMNARGS#");

RT_API int32_t IARGC(void) { return argument_count() - 1; }
RT_API int32_t IARGC_(void) __attribute__((alias("IARGC")));

RT_API int32_t CMNUM_h(int32_t* n) {
  // CMNAM_h moves the counter on; putting it back after a failure lets the caller fetch the same
  // argument as text.
  const int32_t saved = LIB_h_.next_argument;
  ombra::Field<kNumberArea> area;
  CMNAM_h(area.text, kNumberArea);
  int32_t value = 0;
  if (area.trimmed().empty() || !parse_number(area.view(), &value)) {
    // A blank or absent argument leaves N as it was, a malformed one stores the digits read: "12x"
    // gives 12 and the result 1.
    if (!area.trimmed().empty()) *n = value;
    LIB_h_.next_argument = saved;
    return 1;
  }
  *n = value;
  return 0;
}

RT_API void CMPROGNM_h(char* name, int32_t name_len) { ombra::assign(name, name_len, argument_text(0)); }
RT_API void CMPROGNM(char*, int32_t) OMBRA_ALIAS("CMPROGNM#");
RT_API void CMPROGNM_(char*, int32_t) OMBRA_ALIAS("CMPROGNM#");
RT_API void GET_PROGRAM_NAME_h(char*, int32_t) OMBRA_ALIAS("CMPROGNM#");

// Number 0 gives the program's name, a number outside the vector the empty text.
RT_API void GETARG(const int32_t* n, char* arg, int32_t arg_len) { ombra::assign(arg, arg_len, argument_text(*n)); }
RT_API void GETARG_(const int32_t*, char*, int32_t) __attribute__((alias("GETARG")));

// Each argument, cut at 128 characters, one blank after what LINE holds.
RT_API void COMMAND_LINE_h(char* line, int32_t line_len) {
  // LINE must be empty first, since each pass finds its place from what LINE already holds.
  ombra::assign(line, line_len, "");
  for (int32_t i = 1; i < argument_count(); ++i) {
    const ombra::Field<kArgumentArea> area(argument_text(i));
    const auto used = static_cast<int64_t>(ombra::trim_right(ombra::fstr(line, line_len)).size());
    // With "AB" in LINE, USED is 2 and the next argument starts at offset 3, leaving one blank
    // between. A blank argument adds nothing to USED, so it leaves no gap.
    const int64_t at = used == 0 ? 0 : used + 1;
    if (at >= line_len) continue;
    // Cut to the room left: at offset 3 of a 100-character LINE, 97 characters are copied.
    const auto n = static_cast<size_t>(std::min<int64_t>(kArgumentArea, line_len - at));
    std::memcpy(line + at, area.text, n);
  }
}
RT_API void COMMAND_LINE(char*, int32_t) OMBRA_ALIAS("COMMAND_LINE#");
RT_API void COMMAND_LINE_(char*, int32_t) OMBRA_ALIAS("COMMAND_LINE#");

RT_API char* CNUM_h(char* result, int32_t result_len, const int32_t* n) {
  const std::string digits = std::to_string(*n);
  // A number too long for the result becomes asterisks, not cut digits: -12345 in five characters.
  // The longest number takes 11 characters, so a result that is too short has at most 10 and 17
  // asterisks fill it.
  ombra::assign(result, result_len,
                static_cast<int64_t>(digits.size()) <= result_len ? std::string_view(digits)
                                                                  : std::string_view("*****************"));
  return result;
}
RT_API char* CNUM(char*, int32_t, const int32_t*) OMBRA_ALIAS("CNUM#");
RT_API char* CNUM_(char*, int32_t, const int32_t*) OMBRA_ALIAS("CNUM#");

}  // extern "C"
