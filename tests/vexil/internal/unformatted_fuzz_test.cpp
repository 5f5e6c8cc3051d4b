// Random damaged files read as unformatted records: every READ must agree
// with a plain reading of the layout (record, end of file or 208), and what
// it returns must be the file's own bytes.  Bounded and seeded, so it runs
// the same way every time, under the sanitizers too.
#include <gtest/gtest.h>

#include <random>

#include "tests/vexil/internal/unit_connection.h"
#include "vexil/frame.h"
#include "vexil/positioning.h"
#include "vexil/unformatted.h"

using namespace testing_support;

namespace {

constexpr int32_t kUnit = 50;
constexpr int kFiles = 400;

// What the next READ at OFFSET of FILE must give: the record's data, or a code.
struct Expected {
  int32_t code = 0;
  std::string data;
  size_t next = 0;
};

Expected reference_read(const std::string& file, size_t offset) {
  Expected e;
  if (offset == file.size()) return {-1, "", offset};
  if (file.size() - offset < 4) return {208, "", offset};
  int32_t n;
  std::memcpy(&n, file.data() + offset, 4);
  if (n < 0 || file.size() - offset - 4 < static_cast<size_t>(n) + 4) return {208, "", offset};
  int32_t trailing;
  std::memcpy(&trailing, file.data() + offset + 4 + n, 4);
  if (trailing != n) return {208, "", offset};
  return {0, file.substr(offset + 4, static_cast<size_t>(n)), offset + 8 + static_cast<size_t>(n)};
}

std::string random_file(std::mt19937& rng) {
  auto pick = [&](uint32_t below) { return static_cast<uint32_t>(rng() % below); };
  std::string file;
  const uint32_t records = pick(6);
  for (uint32_t r = 0; r < records; ++r) {
    // Now and then a record past the buffer, or one that streams.
    const uint32_t size = pick(40);
    const uint32_t n = size == 0 ? (1u << 20) + pick(100) : size < 4 ? 65536 + pick(20000) : pick(300);
    std::string data(n, '\0');
    for (char& c : data) c = static_cast<char>(rng());
    file += record(data);
  }
  for (uint32_t m = pick(4); m > 0 && !file.empty(); --m) {
    const size_t at = pick(static_cast<uint32_t>(file.size()));
    switch (pick(4)) {
      case 0: file.resize(at); break;                                   // cut
      case 1: file[at] = static_cast<char>(rng()); break;               // flipped byte
      case 2: {                                                         // wild marker
        const int32_t wild[] = {-1, INT32_MIN, INT32_MAX, 0x10000000, static_cast<int32_t>(rng())};
        file.replace(at, std::min<size_t>(4, file.size() - at), marker(wild[pick(5)]));
        break;
      }
      default: file += std::string(pick(7), static_cast<char>(rng()));  // junk at the end
    }
  }
  return file;
}

TEST(UnformattedFuzz, ReadsAgreeWithTheLayout) {
  std::mt19937 rng(20261222);
  TempDir dir;
  const std::string path = dir.file("fuzz.bin");
  for (int i = 0; i < kFiles; ++i) {
    const std::string file = random_file(rng);
    write_file(path, file);
    ASSERT_EQ(connect_unit(kUnit, path), 0);
    size_t offset = 0;
    for (int guard = 0; guard < 20; ++guard) {
      const Expected e = reference_read(file, offset);
      const int32_t code = f90_readu(kUnit, -1);
      ASSERT_EQ(code, e.code) << "file " << i << " offset " << offset;
      if (code != 0) break;
      // Ask for up to two bytes more than the record holds.
      const int32_t want = static_cast<int32_t>(rng() % (e.data.size() + 3));
      std::string got(static_cast<size_t>(want), '\0');
      const int32_t item = readu(got.data(), want);
      if (static_cast<size_t>(want) > e.data.size()) {
        ASSERT_EQ(item, 206);
      } else {
        ASSERT_EQ(item, 0);
        ASSERT_EQ(got, e.data.substr(0, got.size())) << "file " << i;
        ASSERT_EQ(f90_endreadu(), 0);
      }
      // Now and then step back over the record and read it again.
      if (rng() % 4 == 0) {
        ASSERT_EQ(f90_backspace(kUnit, 1), 0);
        continue;
      }
      offset = e.next;
    }
    disconnect_quietly(kUnit);
  }
}

}  // namespace
