// The FAIL family: an error number, or one of the special reports, becomes a
// tidied 130-character text for ERRTEXT#.
#include <string>

#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/fortran_string.h"

namespace ombra {

namespace {

constexpr size_t kReport = 130;

// Names of the argument-check type codes, each a 16-character field.
std::string type_name(uint8_t code) {
  static constexpr std::string_view kNames[16] = {
      "",          "an integer*2", "an integer*4", "a real*4",    "a real*8", "a complex*8",
      "a complex*16", "a logical*2", "a logical*4", "a character", "",         "",
      "",          "",             "a procedure", "a label"};
  std::string s(kNames[code & 15]);
  s.resize(16, ' ');
  return s;
}

std::string result_kind(uint8_t code) {
  return (code & 15) == 0 ? std::string("a subroutine") : type_name(code) + " function";
}

// Before initialisation error_unit still holds the undefined pattern: no header.
std::string header() {
  const int16_t unit = LIB_h_.error_unit;
  if (unit == static_cast<int16_t>(0x8080)) return "";
  if (unit == -1) return "I/O error on internal file:";
  if (unit != 0) return "I/O error on Fortran unit " + std::to_string(unit) + ":";
  return "";
}

void report(std::string body) {
  body.resize(kReport, ' ');
  std::string text = std::string(trim_right(header())) + body;
  text.resize(kReport, ' ');
  char out[kReport];
  neaten(text, out, kReport);
  error_text(std::string_view(out, kReport), true);
}

// Error 6 from the argument check: counts or the first differing type codes.
std::string inconsistent_call(int32_t actual, int32_t expected, const uint8_t* actual_code,
                              const uint8_t* expected_code) {
  const std::string lead = "Error: Attempt to call ";
  if (actual != expected)
    return lead + "a routine with " + std::to_string(actual - 1) + " arguments when " +
           std::to_string(expected - 1) + " were expected";
  const auto* start = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(LIB_h_.argument_list_start));
  const int64_t k = start ? actual_code - start : 0;
  if (k >= 1)
    return lead + "a routine with argument number " + std::to_string(k) + " as " +
           type_name(*actual_code) + " when " + type_name(*expected_code) + " was expected";
  return lead + result_kind(*expected_code) + " as if it were " + result_kind(*actual_code);
}

}  // namespace

void fail(int n) { report("Error: " + std::string(message(n))); }

void special_fail(int32_t n, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  switch (n) {
    case 6:
      report(inconsistent_call(static_cast<int32_t>(a), static_cast<int32_t>(b),
                               reinterpret_cast<const uint8_t*>(c), reinterpret_cast<const uint8_t*>(d)));
      return;
    case 19:
      report("Error: Attempt to call a routine with argument number " +
             std::to_string(static_cast<int32_t>(a)) + " containing too few array elements");
      return;
    case 114: {
      const auto len = static_cast<int32_t>(a);
      report("User defined error: " + std::string(fstr(reinterpret_cast<const char*>(b), std::min(len, 109))));
      return;
    }
    default:
      fail(n);
  }
}

}  // namespace ombra

extern "C" {

RT_API void FAIL_h(const int16_t* n) { ombra::fail(*n); }

RT_API void FAIL_hh(int32_t n, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  ombra::special_fail(n, a, b, c, d);
}

// The report half of FAIL1#; the entry resumes at its address afterwards.
void ombra_fail1_body(int32_t n) { ombra::fail(n); }

}  // extern "C"
