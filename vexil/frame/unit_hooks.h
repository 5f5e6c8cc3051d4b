// How the frame reaches the units without depending on them: the unit table
// sets these hooks when the library is loaded, and the frame (program start,
// normal end, crash) calls through them.  A null hook does nothing, so the
// frame stays the bottom layer.
#pragma once

namespace vexil {

struct UnitHooks {
  void (*open_units)() = nullptr;   // the unit table with its preconnected units
  void (*close_units)() = nullptr;  // every unit closed at the end of the program
};

extern UnitHooks unit_hooks;

inline void open_units() {
  if (unit_hooks.open_units) unit_hooks.open_units();
}

inline void close_units() {
  if (unit_hooks.close_units) unit_hooks.close_units();
}

}  // namespace vexil
