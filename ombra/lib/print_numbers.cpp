// Numbers appended to the console line: decimal, hexadecimal, the 18-digit
// exponent form of reals, and byte dumps.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/ombra_services.h"
#include "ombra/console.h"
#include "ombra/lib/alias.h"

namespace {

void append(std::string_view text) {
  host::console_append(host::Console::standard, text.data(), static_cast<int32_t>(text.size()));
}

void print_decimal(int64_t v) {
  char text[24];
  const auto r = std::to_chars(text, text + sizeof text, v);
  append(std::string_view(text, static_cast<size_t>(r.ptr - text)));
}

constexpr char kHex[] = "0123456789ABCDEF";

// The low DIGITS hexadecimal digits of V, most significant first.
void print_hex(uint32_t v, int digits) {
  char text[8];
  for (int i = digits - 1; i >= 0; --i, v >>= 4) text[i] = kHex[v & 0xF];
  append(std::string_view(text, static_cast<size_t>(digits)));
}

// The x87 control word for the real forms: all exceptions masked, 64-bit
// precision, round to nearest.
constexpr uint16_t kExtendedNearest = 0x037F;

// X scaled into [1E17, 1E18) as single precision gives those bounds, the 18
// digits stored by rounding to nearest, and the exponent.  Runs with the
// control word above.
__attribute__((noinline)) std::string exponent_form(long double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  if (x == 0) return "0";
  std::string text;
  if (x < 0) {
    text = "-";
    x = -x;
  }
  int e = 17;
  while (x >= 1E39L) x /= 1E20L, e += 20;
  while (x < static_cast<long double>(0.1F)) x *= 1E20L, e -= 20;
  while (x >= static_cast<long double>(1E18F)) x /= 10, e += 1;
  while (x < static_cast<long double>(1E17F)) x *= 10, e -= 1;
  long long digits = std::llrintl(x);
  char d[18];
  for (int i = 17; i >= 0; --i, digits /= 10) d[i] = static_cast<char>('0' + digits % 10);
  text += d[0];
  text += '.';
  text.append(d + 1, 17);
  text += e < 0 ? "E-" : "E+";
  text += std::to_string(e < 0 ? -e : e);
  return text;
}

// The text and one blank; the caller's x87 environment (control word and
// flags) is as it was afterwards.
void print_real(long double x) {
  struct {
    uint32_t words[7];
  } saved;
  const uint16_t mine = kExtendedNearest;
  asm volatile("fnstenv %0\n\tfldcw %1" : "=m"(saved) : "m"(mine) : "memory");
  std::string text = exponent_form(x);
  asm volatile("fldenv %0" : : "m"(saved) : "memory");
  text += ' ';
  append(text);
}

void print_bytes(const uint8_t* a, int32_t n, bool reversed) {
  if (n <= 0) return;
  std::string text;
  text.reserve(static_cast<size_t>(n) * 3);
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t b = a[reversed ? n - 1 - i : i];
    text += kHex[b >> 4];
    text += kHex[b & 0xF];
    text += ' ';
  }
  append(text);
}

}  // namespace

extern "C" {

RT_API void PRINT_I4_h(const int32_t* v) { print_decimal(*v); }
RT_API void PRINT_I4(const int32_t*) OMBRA_ALIAS("PRINT_I4#");
RT_API void PRINT_I4_(const int32_t*) OMBRA_ALIAS("PRINT_I4#");
RT_API void PRINT_I2_h(const int16_t* v) { print_decimal(*v); }
RT_API void PRINT_I2(const int16_t*) OMBRA_ALIAS("PRINT_I2#");
RT_API void PRINT_I1_h(const int8_t* v) { print_decimal(*v); }

RT_API void PRINT_HEX4_h(const int32_t* v) { print_hex(static_cast<uint32_t>(*v), 8); }
RT_API void PRINT_HEX2_h(const int16_t* v) { print_hex(static_cast<uint16_t>(*v), 4); }
RT_API void PRINT_HEX1_h(const int8_t* v) { print_hex(static_cast<uint8_t>(*v), 2); }

RT_API void PRINT_R8_h(const double* x) { print_real(*x); }
RT_API void PRINT_R4_h(const float* x) { print_real(*x); }

RT_API void PRINT_BYTES_h(const uint8_t* a, const int32_t* n) { print_bytes(a, *n, false); }
RT_API void PRINT_BYTES_hR(const uint8_t* a, const int32_t* n) { print_bytes(a, *n, true); }

}  // extern "C"
