// Connecting a unit to a window: a formatted sequential READWRITE unit whose
// stream is the host's window stream.
#include "vexil/windows.h"
#include "vexil/frame.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/storage.h"
#include "host/host.h"

#include <cerrno>
#include <cstring>

namespace vexil {

namespace {

constexpr const char* kWindowName = "$WINDOW$";

// An earlier connection ends as CLOSE without STATUS= would end it: a
// scratch file is deleted, anything else kept, a standard stream detached.
void close_earlier(int32_t unit) {
  UnitSlot& slot = unit_table[unit];
  if (!slot.stream) return;
  report_disconnect_failure(unit, disconnect_unit(unit, slot.rec.status == kScratch));
}

// The record of a window unit: formatted, sequential, READWRITE, PAD, and
// no flag kept from an earlier connection.
UnitRecord window_record(char* buffer, char* name) {
  UnitRecord rec;
  rec.buffer = buffer;
  rec.file_name = name;
  rec.recl = kDefaultFormattedRecl;
  rec.access = kSequential;
  rec.action = kActionReadWrite;
  rec.last_op = kAsis;
  rec.status = kUnknown;
  rec.modes.pad = kPadYes;
  return rec;
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" RT_API void f90_open_to_window(const int32_t* unit_address, const uint32_t* handle) {
  check_not_in_transfer();
  set_handling(false, false, false);
  const int32_t unit = *unit_address;
  if (!unit_in_range(unit)) {
    ioerr(147, unit);  // fatal: nothing handles it
    return;
  }
  close_earlier(unit);
  errno = 0;
  FILE* stream = host::wopen(nullptr, "+", -1, *handle, 0, 0);
  if (!stream) {
    host_error(unit, errno);  // fatal, the unit left unconnected
    return;
  }
  auto* buffer = static_cast<char*>(Alloc(kDefaultFormattedRecl + 1));
  auto* name = static_cast<char*>(Alloc(std::strlen(kWindowName) + 1));
  UnitStream* unit_stream = UnitStream::over_file(stream);
  if (!buffer || !name || !unit_stream) {
    DeAlloc(buffer, 0);
    DeAlloc(name, 0);
    DeAlloc(unit_stream, 0);
    host::unregister_window(stream);
    std::fclose(stream);
    crash("Out of memory");
  }
  std::memcpy(name, kWindowName, std::strlen(kWindowName) + 1);
  UnitSlot& slot = unit_table[unit];
  slot.rec = window_record(buffer, name);
  slot.stream = unit_stream;
}
