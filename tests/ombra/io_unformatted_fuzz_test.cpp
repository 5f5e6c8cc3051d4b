// Damaged unformatted files read record by record: every READ ends in the
// record's bytes, end of file or a numbered error taken by IOSTAT=, never a
// crash, a hang, a store outside the items or bytes of an earlier record
// (the sanitizer build checks the stores).  The seed is fixed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint16_t kUnit = 22 | (2 << 8), kIostat = 11 | (2 << 8);
constexpr int32_t kU = 10;

void connect(const std::string& path) {
  int16_t handle = -1, error = -1;
  OPENRW_h(path.c_str(), &handle, &error, static_cast<int32_t>(path.size()));
  ASSERT_EQ(error, 0);
  IOF77_h_.unit_table[kU] = OMBRA_UNIT_CONNECTED | (7u << 16) | static_cast<uint16_t>(handle);
  IOF77_h_.recl[kU] = 32767;
}

// A file of RECORDS written through the statements.
std::string written(const std::string& path, const std::vector<std::string>& records) {
  connect(path);
  for (const auto& r : records) {
    int32_t iostat = -99;
    int16_t count = 4;
    WSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
    const int32_t one = 1;
    const int16_t character = 1;
    XSUX_h(const_cast<char*>(r.data()), &one, &character, static_cast<int32_t>(r.size()));
    WSU2_h();
  }
  CLOSE_UNITS_h();
  return testing_support::read_file(path);
}

TEST(UnformattedFuzz, DamagedFilesEndInRecordsOrErrors) {
  testing_support::TempDir dir;
  const std::string path = dir.file("fuzz.dat");
  std::mt19937 g(20261226);
  std::uniform_int_distribution<int> byte(0, 255);
  INITIO_h();
  const std::vector<size_t> sizes = {0, 1, 7, 239, 240, 300, 32767, 32768, 40000};
  for (int k = 0; k < 300; ++k) {
    std::vector<std::string> records;
    for (int r = 0; r < 4; ++r) {
      std::string data(sizes[g() % sizes.size()], '\0');
      for (char& c : data) c = static_cast<char>(byte(g));
      records.push_back(data);
    }
    std::string file = written(path, records);
    // A few damaged bytes, near the markers more often than not, or a cut.
    for (int d = 0; d < 3; ++d) {
      const size_t at = g() % 2 ? g() % 12 : g() % file.size();
      file[at] = static_cast<char>(byte(g));
    }
    if (g() % 3 == 0) file.resize(g() % file.size());
    testing_support::write_file(path, file);
    connect(path);
    for (int r = 0; r < 6; ++r) {
      int32_t iostat = -99;
      int16_t count = 4;
      RSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
      const size_t want = g() % 2 ? sizes[g() % sizes.size()] : (r < 4 ? records[r].size() : 0);
      std::string item(want, '?');
      const int32_t one = 1;
      const int16_t character = 1;
      if (iostat == 0) XSUX_h(item.data(), &one, &character, static_cast<int32_t>(want));
      EXPECT_TRUE(iostat == 0 || iostat == -1 || iostat == 110 || iostat == 158 || iostat == 104) << iostat;
      if (iostat != 0) break;
    }
    CLOSE_UNITS_h();
  }
}

}  // namespace
