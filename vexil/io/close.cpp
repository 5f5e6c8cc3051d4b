// CLOSE: keeping or deleting the file of a unit.
#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/io/specifier.h"
#include "vexil/io/unit_table.h"

using namespace vexil;

namespace {

enum Disposition : int32_t { kKeep = 0, kDelete = 1 };

}  // namespace

extern "C" RT_API int32_t f90_close(int32_t unit, const char* status, int32_t status_len,
                                    int32_t err_flag) {
  check_not_in_transfer();
  set_handling(err_flag != 0, false, false);
  if (unit < 0) return ioerr(147, unit);
  UnitSlot* slot = unit_slot(unit);
  // Closing a unit that has no slot or no open stream succeeds and does nothing, before STATUS= is
  // even decoded.
  if (!slot || !slot->stream) return 0;
  const bool scratch = slot->rec.status == kScratch;
  int32_t disposition = scratch ? kDelete : kKeep;
  if (!decode_keyword({status, status_len}, {{"KEEP", kKeep}, {"DELETE", kDelete}}, disposition))
    return ioerr(163);
  // A scratch unit starts from kDelete, so kKeep here can only come from an explicit STATUS= of
  // KEEP, which is refused with 172 while the unit is still connected.
  if (scratch && disposition == kKeep) return ioerr(172);
  return report_disconnect_failure(unit, disconnect_unit(unit, disposition == kDelete));
}
