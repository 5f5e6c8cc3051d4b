// Units connected by OPEN, as compiled code connects them, on files of a
// test's own temporary directory; and the record layout of unformatted
// files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <fcntl.h>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/units.h"

namespace testing_support {

constexpr int32_t kFormatted = 0;
constexpr int32_t kUnformatted = 1;

struct Connection {
  int32_t form = kUnformatted;
  int32_t access = vexil::kSequential;
  int32_t recl = 0;  // 0: the default
  int32_t action = vexil::kActionReadWrite;
  // Swap in a read-only stream behind OPEN's back (a cut is then refused).
  bool read_only_stream = false;
};

// Connects UNIT to the existing file at PATH with OPEN; 0 or its code.
inline int32_t connect_unit(int32_t unit, const std::string& path, const Connection& c = {}) {
  f90_io_init();
  static const char* const actions[] = {nullptr, "READ", "WRITE", "READWRITE"};
  Open open;
  open.unit = unit;
  open.file = path.c_str();
  open.form = c.form == kUnformatted ? "UNFORMATTED" : "FORMATTED";
  open.access = c.access == vexil::kDirect ? "DIRECT" : "SEQUENTIAL";
  open.recl = c.recl ? &c.recl : nullptr;
  open.action = actions[c.action];
  const int32_t code = open();
  if (code == 0 && c.read_only_stream) {
    vexil::UnitSlot& slot = vexil::unit_table[unit];
    vexil::UnitStream::close(slot.stream);
    slot.stream = vexil::UnitStream::over_descriptor(::open(path.c_str(), O_RDONLY));
  }
  return code;
}

// Closes UNIT and leaves no statement flags behind for later tests.
inline void disconnect_quietly(int32_t unit) {
  close_unit(unit);
  vexil::set_handling(false, false, false);
}

// A test on one unit connected to a file of its own directory, closed at
// the end of the test.
template <int32_t kUnitNumber>
class UnitFileTest : public ::testing::Test {
 protected:
  void TearDown() override { disconnect_quietly(kUnitNumber); }
  void connect(const std::string& contents = "", Connection c = {}) {
    path_ = dir_.file("data");
    write_file(path_, contents);
    ASSERT_EQ(connect_unit(kUnitNumber, path_, c), 0);
  }
  vexil::UnitStream* stream() const { return vexil::unit_table[kUnitNumber].stream; }
  vexil::UnitRecord& rec() const { return vexil::unit_table[kUnitNumber].rec; }
  // The file as it stands, buffered output included.
  std::string file() {
    stream()->flush();
    return read_file(path_);
  }
  TempDir dir_;
  std::string path_;
};

// A length marker (little-endian, as on this machine).
inline std::string marker(int32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

// An unformatted sequential record: marker, data, marker.
inline std::string record(const std::string& data) {
  const std::string m = marker(static_cast<int32_t>(data.size()));
  return m + data + m;
}

}  // namespace testing_support
