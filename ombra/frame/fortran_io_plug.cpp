#include "ombra/frame/fortran_io_plug.h"

#include "ombra/blocks.h"

namespace ombra {

namespace {
std::vector<Preconnection>& requested() {
  static std::vector<Preconnection> list;
  return list;
}
}  // namespace

void (*close_unit_hook)(int unit) = nullptr;

void preconnect_unit(const Preconnection& p) { requested().push_back(p); }

const std::vector<Preconnection>& preconnections() { return requested(); }

void close_connected_units() {
  if (!IOF77_h_.io.initialised) return;
  for (int unit = 1; unit < OMBRA_UNIT_SLOTS; ++unit) {
    if (IOF77_h_.unit_table[unit] != 0 && close_unit_hook) close_unit_hook(unit);
  }
}

}  // namespace ombra
