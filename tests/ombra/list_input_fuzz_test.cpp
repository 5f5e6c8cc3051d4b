// Random list-directed records and namelist groups, read through LSTIN#
// and RNML#: each ends in values or a numbered error taken by IOSTAT=,
// never a crash, a hang or a store outside the variables (guard bytes here,
// the sanitizer build for the record).  The seed is fixed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/io.h"

namespace {

// Feeds random text to list-directed and namelist input and checks that the statement sets IOSTAT=
// and leaves the guard bytes around the variables alone. The first test reads an internal file
// through a fixed series of items. The second builds a group descriptor with entry and put, and
// gets its lines from the device routine, which shares device_lines and device_next with the test.
// Both must be set before each statement.
constexpr uint16_t kInternal = 27 | (9 << 8), kIostat = 11 | (2 << 8), kUnit = 22 | (2 << 8), kNamelist = 41;

std::string random_text(std::mt19937& g, const std::string& alphabet, size_t most) {
  // The alphabet must not be empty, or size() - 1 would wrap round. The length may be 0, which
  // gives an empty string.
  std::uniform_int_distribution<size_t> length(0, most), pick(0, alphabet.size() - 1);
  std::string s(length(g), ' ');
  for (char& c : s) c = alphabet[pick(g)];
  return s;
}

uint32_t word_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// guard1 lies directly before i and guard2 directly after k, so a store past either end of the
// block shows up. A store from one variable into the next is not noticed here.
struct Variables {
  uint8_t guard1[8];
  int32_t i[3];
  double d;
  float z[2];
  char c[4];
  uint8_t l[2];
  int8_t k;
  uint8_t guard2[8];
  Variables() {
    std::memset(this, 0, sizeof *this);
    std::memset(guard1, 0xAA, sizeof guard1);
    std::memset(guard2, 0xAA, sizeof guard2);
  }
  bool guards_intact() const {
    for (int n = 0; n < 8; ++n)
      if (guard1[n] != 0xAA || guard2[n] != 0xAA) return false;
    return true;
  }
};

TEST(ListInputFuzz, RandomRecordsEndInValuesOrAnError) {
  std::mt19937 g(20261226);
  const std::string alphabet = "0123456789 +-.,*/'()EeDdTtFfZzOoBbXx:!";
  for (int n = 0; n < 20000; ++n) {
    // The numbers at the end give the later items something to read when the random part is short
    // or empty.
    std::string record = random_text(g, alphabet, 40) + " 1 2 3 4 5 6 7 8 9";
    Variables v;
    int32_t iostat = -99;
    const int16_t count = 4;
    const int32_t one = 1, three = 3, two = 2;
    RSF1_hh(&count, &kInternal, record.data(), &kIostat, &iostat, static_cast<int32_t>(record.size()));
    // The items are requested without a look at iostat, so after an early error the remaining
    // calls must leave their variables alone.
    I4_hRSF(v.i, &three);
    D8_hRSF(&v.d, &one);
    C8_hRSF(v.z, &one);
    CH_hRSF(v.c, &one, 4);
    L1_hRSF(v.l, &two);
    I1_hRSF(&v.k, &one);
    WSF2_h();
    // The starting value of -99 fails this check, so it also proves that the statement stored a
    // result.
    EXPECT_GE(iostat, -1) << record;
    EXPECT_TRUE(v.guards_intact()) << record;
  }
}

// A device routine giving the lines of the current text, one a call.
std::vector<std::string> device_lines;
size_t device_next = 0;
void device(char* buffer, const int32_t* capacity, int32_t* length, const int16_t*, int16_t* error) {
  *error = 0;
  if (device_next >= device_lines.size()) {
    *length = -1;
    return;
  }
  const std::string& line = device_lines[device_next++];
  *length = static_cast<int32_t>(std::min<size_t>(line.size(), static_cast<size_t>(*capacity)));
  std::memcpy(buffer, line.data(), static_cast<size_t>(*length));
}

template <typename T>
void put(std::vector<uint8_t>& b, T v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  b.insert(b.end(), p, p + sizeof v);
}

void entry(std::vector<uint8_t>& b, const std::string& name, int type, const void* address,
           std::vector<int32_t> bounds, int32_t len = 0) {
  // The first byte is the size of the whole entry and can be set only at the end. For "I" with
  // bounds {1, 3} it is 2 + 1 + 1 + 4 + 4 + 1 + 8 = 21. The name's byte holds its length plus one.
  std::vector<uint8_t> e{0, static_cast<uint8_t>(name.size() + 1)};
  e.insert(e.end(), name.begin(), name.end());
  e.push_back(static_cast<uint8_t>(type));
  put(e, word_of(address));
  put(e, len);
  e.push_back(static_cast<uint8_t>(bounds.size() / 2));
  for (int32_t x : bounds) put(e, x);
  e[0] = static_cast<uint8_t>(e.size());
  b.insert(b.end(), e.begin(), e.end());
}

TEST(ListInputFuzz, RandomNamelistGroupsEndInValuesOrAnError) {
  std::mt19937 g(20261227);
  const std::string alphabet = "&G IKDZCL()=,:*/'0123456789 .-TFxy";
  INITIO_h();
  IOF77_h_.unit_table[11] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | OMBRA_UNIT_BLANK_NULL;
  IOF77_h_.driver[11] = word_of(reinterpret_cast<void*>(&device));
  for (int n = 0; n < 20000; ++n) {
    // The variables are new in each round and the descriptor stores their addresses, so it has to
    // be rebuilt with them.
    Variables v;
    std::vector<uint8_t> group;
    put(group, int32_t{6});
    group.push_back(2);
    group.push_back('G');
    entry(group, "I", 2, v.i, {1, 3});
    entry(group, "D", 4, &v.d, {});
    entry(group, "Z", 5, v.z, {});
    entry(group, "C", 9, v.c, {1, 2}, 2);
    entry(group, "L", 11, v.l, {0, 1});
    entry(group, "K", 10, &v.k, {});
    // The fixed start lets the reader find the group, and the last line offers a slash in case the
    // random text has none.
    device_lines = {"&G " + random_text(g, alphabet, 30), random_text(g, alphabet, 30), "/"};
    device_next = 0;
    const int32_t unit = 11;
    int32_t iostat = -99;
    const int16_t count = 6;
    RNML_hh(&count, &kUnit, &unit, &kNamelist, group.data(), &kIostat, &iostat);
    EXPECT_GE(iostat, -1) << device_lines[0] << "|" << device_lines[1];
    EXPECT_TRUE(v.guards_intact()) << device_lines[0] << "|" << device_lines[1];
  }
  IOF77_h_.unit_table[11] = 0;
  IOF77_h_.driver[11] = 0;
}

}  // namespace
