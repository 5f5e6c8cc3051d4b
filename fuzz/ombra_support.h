// What the Fortran 77 fuzz targets share: the statement specifier codes
// compiled code passes, the I/O system started for each input, and a unit
// connected to the scratch file over a read-write handle.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"

namespace fuzzing {

constexpr uint16_t kOmbraUnit = 22 | (2 << 8), kOmbraIostat = 11 | (2 << 8), kOmbraInternal = 27 | (9 << 8),
                   kOmbraTextFormat = 31 | (9 << 8), kOmbraNamelist = 41;
constexpr uint32_t kOmbraSequential = 7u << 16;

// A fresh I/O state: no statement in progress, no unit left connected.
inline void start_ombra() {
  CLOSE_UNITS_h();
  INITIO_h();
}

// Connects UNIT to the scratch file, holding BYTES, with the entry BITS;
// false when the file does not open.
inline bool connect_scratch(std::string_view bytes, int32_t unit, uint32_t bits) {
  write_scratch(bytes);
  const std::string& p = scratch_path();
  int16_t handle = -1, error = -1;
  OPENRW_h(p.c_str(), &handle, &error, length(p));
  if (error != 0) return false;
  IOF77_h_.unit_table[unit] = OMBRA_UNIT_CONNECTED | bits | static_cast<uint16_t>(handle);
  IOF77_h_.recl[unit] = 32767;
  IOF77_h_.record_count[unit] = 0;
  IOF77_h_.record_number[unit] = 0;
  return true;
}

// Closes every unit and removes the scratch file.
inline void disconnect_scratch() {
  CLOSE_UNITS_h();
  unlink(scratch_path().c_str());
}

}  // namespace fuzzing
