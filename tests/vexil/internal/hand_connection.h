// Units connected by hand, as OPEN leaves them, on files of a test's own
// temporary directory; and the record layout of unformatted files.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/temp_dir.h"
#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/storage.h"
#include "vexil/units.h"

namespace testing_support {

constexpr int32_t kFormatted = 0;
constexpr int32_t kUnformatted = 1;

struct Connection {
  int32_t form = kUnformatted;
  int32_t access = vexil::kSequential;
  int32_t recl = vexil::kDefaultUnformattedRecl;
  int32_t action = vexil::kActionReadWrite;
  const char* mode = "r+b";  // the file exists
};

// Connects UNIT to the file at PATH as OPEN would.
inline void connect_by_hand(int32_t unit, const std::string& path, const Connection& c = {}) {
  f90_io_init();
  vexil::UnitSlot& slot = vexil::unit_table[unit];
  slot.stream = std::fopen(path.c_str(), c.mode);
  slot.rec = vexil::UnitRecord{};
  slot.rec.buffer = static_cast<char*>(Alloc(c.recl + 1));
  slot.rec.file_name = static_cast<char*>(Alloc(static_cast<int32_t>(path.size() + 1)));
  std::memcpy(slot.rec.file_name, path.c_str(), path.size() + 1);
  slot.rec.recl = c.recl;
  slot.rec.access = c.access;
  slot.rec.action = c.action;
  slot.rec.form = c.form;
  slot.rec.status = vexil::kOld;
  slot.rec.last_op = vexil::kAsis;
  slot.rec.flags = vexil::kPositionable | vexil::kPad;
}

// Disconnects UNIT and leaves no statement flags behind for later tests.
inline void disconnect_by_hand(int32_t unit) {
  vexil::disconnect_unit(unit, false);
  vexil::set_handling(false, false, false);
}

// A length marker (little-endian, as on this machine).
inline std::string marker(int32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

// An unformatted sequential record: marker, data, marker.
inline std::string record(const std::string& data) {
  const std::string m = marker(static_cast<int32_t>(data.size()));
  return m + data + m;
}

}  // namespace testing_support
