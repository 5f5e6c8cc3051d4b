// What an editor is given besides its value and its record: the data edit
// descriptor in force and the modes of the statement.  Editors read nothing
// else, so each is a function of (value, descriptor, modes, record).
#pragma once

#include <cstdint>

namespace vexil {

struct EditDescriptor {
  char letter = 0;   // A, B, D, E, F, G, I, L, O or Z
  char variant = 0;  // for E: 'N' (EN), 'S' (ES) or 0
  int32_t w = 0, d = 0;
  int32_t e = -1;    // exponent digits; -1 when no Ee was given
  int32_t m = 1;     // minimum digits of I, B, O and Z
};

struct EditModes {
  int32_t scale = 0;        // kP
  bool plus_sign = false;   // SP: a plus sign before positive values
  bool blank_zero = false;  // BZ: blanks in a numeric input field are zeros
  bool pad = true;          // input: a record shorter than its fields reads as blanks
};

}  // namespace vexil
