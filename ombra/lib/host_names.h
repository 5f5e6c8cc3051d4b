// Fortran file names on their way to the host, and host errors on their way
// back.  A name loses its trailing blanks and nothing else: any length, and
// a blank or zero-length name is the empty name, which the host refuses
// (ENOENT).
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#include "ombra/lib/fortran_string.h"

namespace ombra {

inline std::string host_name(const char* text, int32_t len) { return std::string(trim_right(fstr(text, len))); }

// The host's error number for a failure just seen (-1 when it left none).
inline int16_t host_error_code() { return static_cast<int16_t>(errno ? errno : -1); }

// Sets ERROR from a host call's success.
inline void set_host_result(bool ok, int16_t* error) { *error = ok ? 0 : host_error_code(); }

}  // namespace ombra
