#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/io_state.h"

#include <cerrno>

namespace vexil {

int32_t reposition_after_read(UnitStream* stream) {
  const int failed = stream->reposition();
  return failed ? host_error(io_state.unit, failed) : 0;
}

int32_t check_formatted_sequential(int32_t unit, int32_t action) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot) return ioerr(147, unit);
  const UnitRecord& rec = slot->rec;
  // A null stream always means not connected (a closed unit keeps its access).
  if (!slot->stream) return ioerr(rec.access == kNeverConnected ? 150 : 148, unit);
  if (rec.access != kSequential) return ioerr(150, unit);
  if (!(rec.action & action)) return ioerr(action == kActionRead ? 151 : 153, unit);
  if (rec.form != 0) return ioerr(152, unit);
  return 0;
}

bool advancing_from(Specifier advance) {
  if (!advance.given() || cidata_match(advance.text, advance.length, "YES")) return true;
  if (cidata_match(advance.text, advance.length, "NO")) return false;
  fatal("ADVANCE= specifier must be 'YES' or 'NO'");
}

}  // namespace vexil
