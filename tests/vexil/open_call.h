// OPEN and CLOSE called as compiled code calls them, with the specifiers
// named: absent ones are null.
#pragma once

#include <cstring>
#include <string>

#include "vexil/files.h"

namespace testing_support {

// Makes OPEN and CLOSE short to call from tests: a caller sets the members of Open it needs and
// then calls the object. length_of supplies the length passed beside each string, 0 for an absent
// one. With err left at 1, a failure comes back as a code.
inline int32_t length_of(const char* s) { return s ? static_cast<int32_t>(std::strlen(s)) : 0; }

// Holds only borrowed pointers, so the strings and the recl variable must stay alive until the
// call.
struct Open {
  int32_t unit = 10;
  const char* file = nullptr;
  const char* status = nullptr;
  const char* access = nullptr;
  const char* form = nullptr;
  const int32_t* recl = nullptr;
  const char* blank = nullptr;
  const char* position = nullptr;
  const char* action = nullptr;
  const char* delim = nullptr;
  const char* pad = nullptr;
  int32_t err = 1;  // IOSTAT= present

  int32_t operator()() const {
    return f90_open(unit, file, length_of(file), status, length_of(status), access,
                    length_of(access), form, length_of(form), recl, blank, length_of(blank),
                    position, length_of(position), action, length_of(action), delim,
                    length_of(delim), pad, length_of(pad), err);
  }
  // Same argument order as the plain call, with SHARE= and six zero arguments placed before err.
  int32_t shared(const char* share) const {
    return f90_open_s(unit, file, length_of(file), status, length_of(status), access,
                      length_of(access), form, length_of(form), recl, blank, length_of(blank),
                      position, length_of(position), action, length_of(action), delim,
                      length_of(delim), pad, length_of(pad), share, length_of(share), 0, 0, 0,
                      0, 0, 0, err);
  }
};

inline int32_t close_unit(int32_t unit, const char* status = nullptr, int32_t err = 1) {
  return f90_close(unit, status, length_of(status), err);
}

}  // namespace testing_support
