// The random-number generator: two 32-bit words in LIB#_ (S1, S2), started
// at 45 and 1 by the library's initialisation.  Each call steps
// S1 := S1 * 1027 mod 2^20 and S2 := S2 * 7 mod 10^8 (unsigned 64-bit
// products) and gives (S1 + S2 / 10^8) / 1048577 in extended precision,
// rounded to REAL*8.  S2 is 0 after every seeding, so S1 alone carries the
// sequence: a seeding that would leave S1 = 0 sets 1 instead.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/clock.h"
#include "ombra/lib/alias.h"
#include "ombra/blocks.h"
#include "ombra/intrinsics.h"

namespace {

uint32_t& s1() { return LIB_h_.random_state[0]; }
uint32_t& s2() { return LIB_h_.random_state[1]; }

void seed(int32_t first, int32_t second) {
  s1() = first == 0 ? 1u : static_cast<uint32_t>(first);
  s2() = static_cast<uint32_t>(second);
}

// The time of day as "HH:MM:SS".
void time_of_day(char (&text)[9]) {
  std::tm t{};
  if (!host::local_time(host::current_time(), t)) t = std::tm{};
  const int fields[3] = {t.tm_hour, t.tm_min, t.tm_sec};
  for (int k = 0; k < 3; ++k) {
    const unsigned v = static_cast<unsigned>(fields[k]) % 100u;
    text[3 * k] = static_cast<char>('0' + v / 10);
    text[3 * k + 1] = static_cast<char>('0' + v % 10);
    if (k < 2) text[3 * k + 2] = ':';
  }
  text[8] = '\0';
}

}  // namespace

namespace ombra::intrinsics {

// DATE_TIME_SEED#'s state for the eight characters TEXT: P and Q are the
// two little-endian words of the text.
void seed_from_time_text(const char* text) {
  int32_t p, q;
  std::memcpy(&p, text, 4);
  std::memcpy(&q, text + 4, 4);
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(p) * static_cast<uint32_t>(q));
  seed(product % 20000, p % 19999);
}

}  // namespace ombra::intrinsics

extern "C" {

RT_API double RANDOM_h(void) {
  s1() = static_cast<uint32_t>(uint64_t{s1()} * 1027u % 1048576u);
  s2() = static_cast<uint32_t>(uint64_t{s2()} * 7u % 100000000u);
  const long double v = (static_cast<long double>(s1()) + static_cast<long double>(s2()) / 100000000.0L) / 1048577.0L;
  return static_cast<double>(v);
}
double RANDOM(void) OMBRA_ALIAS("RANDOM#");
double RANDOM_(void) OMBRA_ALIAS("RANDOM#");

// 62831.854820251465 is 20000 times pi rounded to REAL*4.
RT_API void SET_SEED_h(const double* x) {
  const double r = std::fmod(*x * 62831.854820251465, 20000.0);
  seed(std::isnan(r) ? 0 : static_cast<int32_t>(r), 0);
}

RT_API void DATE_TIME_SEED_h(void) {
  char text[9];
  time_of_day(text);
  ombra::intrinsics::seed_from_time_text(text);
}

}  // extern "C"
