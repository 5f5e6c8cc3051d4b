// The unit table: set-up with the preconnected units, and closing at the end.
#include "vexil/io/unit_table.h"
#include "vexil/io/io_state.h"
#include "vexil/frame.h"
#include "vexil/frame/unit_hooks.h"
#include "vexil/storage.h"
#include "vexil/units.h"
#include "host/host.h"

#include <csignal>

namespace vexil {

UnitSlot unit_table[kUnitCount];
bool unit_table_ready = false;

namespace {

void preconnect(int32_t unit, FILE* stream, int32_t action, int32_t status, bool pad) {
  auto* buffer = static_cast<char*>(Alloc(kDefaultFormattedRecl + 1));
  UnitStream* unit_stream = UnitStream::over_file(stream);
  if (!buffer || !unit_stream) crash("Out of memory");
  UnitSlot& slot = unit_table[unit];
  slot.stream = unit_stream;
  slot.rec = UnitRecord{};
  slot.rec.buffer = buffer;
  slot.rec.recl = kDefaultFormattedRecl;
  slot.rec.access = kSequential;
  slot.rec.action = action;
  slot.rec.status = status;
  slot.rec.last_op = kAsis;
  slot.rec.flags = kPreconnected;
  slot.rec.modes.pad = pad ? kPadYes : kPadNo;
}

// A write beyond the file-size limit would kill the process with SIGXFSZ,
// mid-record and without a word: ignored, the write fails with EFBIG and the
// statement reports it.  A disposition the program chose is left alone.
void ignore_file_size_signal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

}  // namespace vexil

// The frame opens and closes the units through its hooks.
__attribute__((constructor)) static void install_unit_hooks() {
  vexil::unit_hooks = {f90_io_init, f90_io_finish};
}

using namespace vexil;

extern "C" {

RT_API void f90_io_init(void) {
  if (unit_table_ready) return;
  unit_table_ready = true;
  ignore_file_size_signal();
  for (UnitSlot& slot : unit_table) slot = UnitSlot{};
  preconnect(0, host::standard_error(), kActionWrite, kNew, false);
  preconnect(5, host::standard_input(), kActionRead, kOld, true);
  preconnect(6, host::standard_output(), kActionWrite, kNew, false);
}

// Units 1 to 99 are closed as CLOSE without STATUS= and without IOSTAT=
// would close them: records that cannot reach a file connected by OPEN are
// a fatal report, never lost in silence.  The standard streams end quietly,
// as C output does (a reader such as head may have gone).  Unit 0 and window
// units stay.
RT_API void f90_io_finish(void) {
  io_state.active = 0;
  for (int32_t unit = 1; unit < kUnitCount; ++unit) {
    UnitSlot& slot = unit_table[unit];
    if (!slot.stream) continue;
    if (slot.stream->is_window()) {
      slot.stream->flush();  // a window stays open to the end
      continue;
    }
    const bool standard = slot.stream->is_standard();
    set_handling(false, false, false);
    const DisconnectFailure failure = disconnect_unit(unit, slot.rec.status == kScratch);
    if (!standard) report_disconnect_failure(unit, failure);
  }
  std::fflush(host::standard_error());
}

}  // extern "C"
