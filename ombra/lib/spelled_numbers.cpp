// SAYINT#: an integer in English words.
#include <array>
#include <cstdint>
#include <string>

#include "ombra/console.h"
#include "ombra/lib/alias.h"
#include "ombra/lib/fortran_string.h"

namespace {

// A number is split into millions and the rest, each spoken through the same thousands and
// hundreds steps into one growing text, whose last blank is trimmed. The flag for AND carries over
// between those steps, so their order matters. Words too long for the caller's field are replaced
// by asterisks as a whole.
constexpr std::array<const char*, 28> kWords = {
    "ZERO",    "ONE",     "TWO",       "THREE",    "FOUR",     "FIVE",    "SIX",       "SEVEN",    "EIGHT",  "NINE",
    "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN",   "SEVENTEEN", "EIGHTEEN",
    "NINETEEN", "TWENTY", "THIRTY",    "FORTY",    "FIFTY",    "SIXTY",   "SEVENTY",   "EIGHTY",   "NINETY"};

constexpr std::string_view kAsterisks = "****************************************************";  // 52

// The words, each followed by a blank; AND is owed once a HUNDRED or
// THOUSAND has been said.
struct Speaker {
  std::string text;
  bool and_due = false;

  void say(std::string_view word) {
    text += word;
    text += ' ';
  }

  void hundreds(uint32_t y) {
    const uint32_t h = y / 100;
    if (h != 0) {
      say(kWords[h]);
      say("HUNDRED");
      and_due = true;
    }
    uint32_t r = y - 100 * h;
    if (and_due && r != 0) say("AND");
    if (r / 10 > 1) {
      // Tens start at index 20 for TWENTY, hence the offset 18: 47 takes entry 22, FORTY, and
      // leaves 7.
      say(kWords[r / 10 + 18]);
      r %= 10;
    }
    if (r != 0) say(kWords[r]);
  }

  void thousands(uint32_t x) {
    const uint32_t t = x / 1000;
    if (t != 0) {
      hundreds(t);
      say("THOUSAND");
      and_due = true;
    }
    if (x - 1000 * t != 0) hundreds(x - 1000 * t);
  }
};

// Negative numbers are spelled from their unsigned magnitude, -2147483648 included.
std::string spelled(int32_t n) {
  if (n == 0) return "ZERO";
  Speaker s;
  uint32_t u = static_cast<uint32_t>(n);
  if (n < 0) {
    s.say("MINUS");
    u = 0u - u;
  }
  const uint32_t m = u / 1000000;
  uint32_t rest = u;
  if (m != 0) {
    // Millions can reach 2147, so they need the thousands step too.
    s.thousands(m);
    s.say("MILLION");
    rest = u - 1000000 * m;
    if (rest >= 1 && rest <= 99) s.say("AND");
  }
  // Without this reset 100000005 would get a second AND before FIVE, since the HUNDRED in the
  // millions left the flag set and the line above has already said the word.
  s.and_due = false;
  s.thousands(rest);
  return std::string(ombra::trim_right(s.text));
}

}  // namespace

extern "C" {

RT_API char* SAYINT_h(char* result, int32_t result_len, const int32_t* n) {
  const std::string words = spelled(*n);
  ombra::assign(result, result_len, static_cast<int64_t>(words.size()) <= result_len ? words : kAsterisks);
  return result;
}
RT_API char* SAYINT(char*, int32_t, const int32_t*) OMBRA_ALIAS("SAYINT#");

}  // extern "C"
