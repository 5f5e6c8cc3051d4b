// Decoding the character specifiers of OPEN and CLOSE.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "vexil/units.h"

namespace vexil {

struct Keyword {
  const char* text;  // upper case
  int32_t value;
};

// A character specifier as compiled code passes it: address (null when
// absent) and length.
struct Specifier {
  const char* text;
  int32_t length;
  bool given() const { return text != nullptr; }
};

// Sets VALUE from the keyword SPEC matches (case-insensitive, trailing blanks
// allowed); an absent specifier keeps VALUE.  False for an unknown value.
inline bool decode_keyword(Specifier spec, std::initializer_list<Keyword> keywords, int32_t& value) {
  if (!spec.given()) return true;
  for (const Keyword& k : keywords) {
    if (cidata_match(spec.text, spec.length, k.text)) {
      value = k.value;
      return true;
    }
  }
  return false;
}

}  // namespace vexil
