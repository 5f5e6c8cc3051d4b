/*
 * Turns each preconnection into a call of the OPEN entry and, at exit, walks the unit table to
 * close what is still connected. Requests are recorded in a list that lives as long as the
 * process. Closing goes through a hook that the I/O system must install; until then, connected
 * units are passed over.
 */
#include "ombra/frame/fortran_io_plug.h"

#include "ombra/blocks.h"
#include "ombra/io.h"

namespace ombra {

namespace {
// A function-local static is built on first use, so the list exists even if a request arrives
// while other static objects are still being constructed.
std::vector<Preconnection>& requested() {
  static std::vector<Preconnection> list;
  return list;
}
}  // namespace

void (*close_unit_hook)(int unit) = nullptr;

// Through the OPEN statement entry, as compiled code would open the unit:
// OPEN's own errors are reported the same way.
void preconnect_unit(const Preconnection& p) {
  // Recorded before the OPEN, so a request whose OPEN fails is still in the list.
  requested().push_back(p);
  // Each code packs two bytes: the low one differs for every specifier, and the high one is 2 for
  // the integer unit and 9 for the three character values. The unit code is thus 22 + 512 = 534.
  const uint16_t unit_code = 22 | (2 << 8), file_code = 7 | (9 << 8), status_code = 20 | (9 << 8),
                 form_code = 9 | (9 << 8);
  const std::string status = p.read_only ? "READONLY" : "UNKNOWN";
  const std::string form = p.formatted ? "FORMATTED" : "UNFORMATTED";
  // Counts codes and values together: four specifiers at two arguments each. The three string
  // lengths that follow are not included, so another specifier raises this by 2.
  const int16_t count = 8;
  OPEN_hh(&count, &unit_code, &p.unit, &file_code, p.file.data(), &status_code, status.data(), &form_code,
          form.data(), static_cast<int32_t>(p.file.size()), static_cast<int32_t>(status.size()),
          static_cast<int32_t>(form.size()));
}

// A reference to the live list: a later preconnect_unit() call may move its elements, so do not
// hold on to one across such a call.
const std::vector<Preconnection>& preconnections() { return requested(); }

// Returns at once if the I/O system was never initialised, because the table then has no
// meaningful entries.
void close_connected_units() {
  if (!IOF77_h_.io.initialised) return;
  // Starts at 1, so slot 0 is never closed here. The slot is read just before its own close, so a
  // unit closed as a side effect of an earlier one is skipped.
  for (int unit = 1; unit < OMBRA_UNIT_SLOTS; ++unit) {
    if (IOF77_h_.unit_table[unit] != 0 && close_unit_hook) close_unit_hook(unit);
  }
}

}  // namespace ombra
