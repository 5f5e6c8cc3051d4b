// Random formats and items, bounded: every statement ends with 0 or one of
// the codes a malformed format, an unsuitable item or a full record gets,
// never with a crash, a hang or an access outside a buffer (the sanitizer
// build runs the same cases).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "tests/vexil/internal/memory_records.h"
#include "vexil/edit/format_state.h"
#include "vexil/format.h"
#include "vexil/write_items.h"

using testing_support::MemoryRecords;
using vexil::io_state;

namespace {

// Pieces of formats, good and bad.  Huge counts only come glued to a
// descriptor, never in front of a group, so no case repeats for long.
const char* const kTokens[] = {
    "I3", "I5.3", "F8.2", "F1.0", "E12.4", "E9.3E1", "EN10.2", "ES9.2E3", "D10.3", "G10.3", "G4.1", "G6.0",
    "A", "A4", "L2", "B8.3", "O5", "Z4", "X", "3X", "T5", "TL2", "TR3", "T1", "/", "2/", ":", "SP", "SS", "S",
    "BN", "BZ", "2P", "-1P", "+3P", "'lit'", "'it''s'", "\"q\"", "2Hab", "(", ")", "2(", "3(", ",", " ", "  ",
    "2147483647X", "4294967296I2", "99999999999P", "T2147483647", "I2147483647", "I5.2147483647",
    "F5.2147483647", "E3000000000.2", "EN12.2000000000", "G9.2147483647", "2147483647P", "-2147483647P",
    "F2000000000.1", "'", "H", "0", "9", "1", ".", "E", "Q", "\x00", "\xff", "B", "TL", "E5.2E0"};

// Joins up to 12 random tokens. Each parenthesis at the ends is left out about once in ten, and as
// often one byte is overwritten with an arbitrary value, so faults within a descriptor occur as
// well as badly ordered ones. All choices come from the caller's seeded generator, and the tests
// print the text when a code is unexpected.
std::string random_format(std::mt19937& gen) {
  std::uniform_int_distribution<int> pick(0, sizeof kTokens / sizeof kTokens[0] - 1), count(0, 12),
      byte(0, 255), coin(0, 9);
  std::string f = coin(gen) ? "(" : "";
  for (int n = count(gen); n > 0; --n) f += kTokens[pick(gen)];
  if (coin(gen)) f += ")";
  // The check for an empty text must come before the index is drawn, since size() - 1 would wrap
  // around to a huge value.
  if (coin(gen) == 0 && !f.empty()) f[std::uniform_int_distribution<size_t>(0, f.size() - 1)(gen)] = byte(gen);
  return f;
}

// Writes one item whose type is chosen without regard to the format, so mismatches with the
// descriptor are part of the test. The bounds of r and i are the last indices of the two tables,
// 13 and 7, and must change with them. Text lengths run from -3 to 12, which covers negative ones
// and stays within the 13 characters of kText.
int32_t random_item(std::mt19937& gen) {
  static const double kReals[] = {0.0, -0.0, 1.5, -2.5e-3, 1e300, -1e-310, 4.9e-324, 999.5, 0.09995,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), 123456789.125, -1e100};
  static const int32_t kInts[] = {0, 1, -1, 42, INT32_MIN, INT32_MAX, 255, -32768};
  std::uniform_int_distribution<int> kind(0, 6), r(0, 13), i(0, 7), len(-3, 12);
  static const char kText[] = "HELLO\0WORLD'\"";
  switch (kind(gen)) {
    case 0: return write_d(kReals[r(gen)]);
    case 1: return write_r(static_cast<float>(kReals[r(gen)]));
    case 2: return write_i(kInts[i(gen)]);
    case 3: return write_i1(static_cast<int8_t>(kInts[i(gen)]));
    case 4: return write_l(kInts[i(gen)]);
    case 5: return write_c(static_cast<float>(kReals[r(gen)]), 1.0f);
    default: return write_ch(kText, len(gen));
  }
}

// Success is not in the set; the tests accept 0 separately. A new error code that these formats
// can provoke has to be added here, or both tests will fail on it.
const std::set<int32_t> kCodes = {-2, -1, 100, 101, 102, 103, 115, 116, 117, 118, 120, 121, 122, 123, 124,
                                  125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 145};

// Each round is a whole WRITE with its own record length, from 1 to 90. The first nonzero code
// ends the statement: no further item is written and finish() is skipped, so the code checked is
// the one that stopped it.
TEST(FormatFuzz, OutputEndsWithAKnownCode) {
  std::mt19937 gen(20261223);
  std::uniform_int_distribution<int> items(0, 6), limit(1, 90);
  for (int n = 0; n < 20000; ++n) {
    std::string f = random_format(gen);
    MemoryRecords m(limit(gen), true, 6);
    int32_t rc = establish_format(f.data(), static_cast<int32_t>(f.size()), vexil::kOutput);
    for (int k = items(gen); k > 0 && rc == 0; --k) rc = random_item(gen);
    if (rc == 0) rc = m.finish();
    ASSERT_TRUE(rc == 0 || kCodes.count(rc)) << rc << " from " << f;
  }
}

// Steps through the format without reading any values, so only the walk itself and its positioning
// are exercised on the input side. Padding is switched at random because running past the nine
// characters of input is an error only without it.
TEST(FormatFuzz, InputWalkEndsWithAKnownCode) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> steps(0, 6), coin(0, 1);
  for (int n = 0; n < 20000; ++n) {
    std::string f = random_format(gen);
    MemoryRecords m(80, true, 6);
    m.input = "12345 ABC";
    io_state.input_length = static_cast<int32_t>(m.input.size());
    io_state.pad = coin(gen);
    int32_t rc = establish_format(f.data(), static_cast<int32_t>(f.size()), vexil::kInput);
    for (int k = steps(gen); k > 0 && rc == 0; --k) {
      // At a final parenthesis or a colon the walk waits to learn whether another item follows.
      // Asking for the next edit definitely, as a further item would, carries it past that point
      // before the usual step.
      if (vexil::format_state.letter == ')' || vexil::format_state.letter == ':') rc = definitely_next_edit(vexil::kInput);
      if (rc == 0) rc = maybe_next_edit(vexil::kInput);
    }
    ASSERT_TRUE(rc == 0 || kCodes.count(rc)) << rc << " from " << f;
  }
}

}  // namespace
