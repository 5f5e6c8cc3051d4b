// Where the Fortran 77 I/O system plugs into start-up and exit: the units
// preconnected from the environment are opened through the OPEN statement
// entry (and remembered), and the units still connected at exit closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombra {

struct Preconnection {
  int32_t unit;
  std::string file;  // blank-padded to 256 characters
  bool read_only;    // STATUS='READONLY', otherwise 'UNKNOWN'
  bool formatted;    // FORM='FORMATTED', otherwise 'UNFORMATTED'
};

// OPEN of one preconnected unit, with OPEN's own errors.
void preconnect_unit(const Preconnection& p);

// CLOSE of every connected unit 1 to 150, in ascending order, once the unit
// table has been set up.
void close_connected_units();

// CLOSE of one unit; the I/O system installs it.
extern void (*close_unit_hook)(int unit);

// What preconnect_unit has been asked to open since start-up.
const std::vector<Preconnection>& preconnections();

}  // namespace ombra
