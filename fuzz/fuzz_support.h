// What the fuzz targets share: the run time started once, the input split
// into its parts, and a scratch file for the targets that read a unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "vexil/files.h"
#include "vexil/frame.h"

namespace fuzzing {

inline void start_run_time() {
  static const bool started = [] {
    f90_init1(0, nullptr);
    return true;
  }();
  (void)started;
}

// The input up to the first newline, and the rest.
struct Parts {
  std::string_view head, tail;
};

inline Parts split(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t nl = all.find('\n');
  if (nl == std::string_view::npos) return {all, {}};
  return {all.substr(0, nl), all.substr(nl + 1)};
}

inline int32_t length(std::string_view s) { return static_cast<int32_t>(s.size()); }

// A format whose nested group repeat counts multiply past LIMIT is legal,
// but walking it takes as long as the product: "(9999(9999('')),I2)" walks
// 10^8 empty passes before its I2.  The format targets skip such formats
// rather than report them as slow.  The scan is rough (an H or quoted
// literal holding parentheses may count): it only decides what is skipped.
inline bool nested_repeats_within(std::string_view format, double limit = 1e5) {
  double product = 1, count = 0;
  double stack[64];
  int depth = 0;
  char quote = 0;
  for (char c : format) {
    if (quote) {
      quote = c == quote ? 0 : quote;
      continue;
    }
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    if (c == '(' && depth < 64) {
      stack[depth++] = product;
      product *= count > 0 ? count : 1;
      if (product > limit) return false;
    } else if (c == ')' && depth > 0) {
      product = stack[--depth];
    }
    count = 0;
  }
  return true;
}

// Storage for one input item of each kind.
struct Items {
  int32_t i = 0;
  int8_t i1 = 0;
  int16_t i2 = 0;
  float r[2] = {};
  double d[2] = {};
  char ch[9] = {};
};

// One file name per process, the file written for each input.
inline const std::string& scratch_path() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir && *dir ? dir : "/tmp") + "/vexil-fuzz-XXXXXX";
    int fd = mkstemp(p.data());
    if (fd < 0) std::abort();
    close(fd);
    return p;
  }();
  return path;
}


inline void write_scratch(std::string_view bytes) {
  std::FILE* f = std::fopen(scratch_path().c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

// OPEN (UNIT=unit, FILE=scratch, STATUS='OLD', FORM=form, IOSTAT=...).
inline int32_t open_scratch(int32_t unit, const char* form) {
  const std::string& p = scratch_path();
  return f90_open(unit, p.c_str(), length(p), "OLD", 3, nullptr, 0, form, length(form), nullptr,
                  nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1);
}

// CLOSE (UNIT=unit, IOSTAT=...); the file goes until the next input writes it.
inline void close_scratch(int32_t unit) {
  f90_close(unit, nullptr, 0, 1);
  unlink(scratch_path().c_str());
}

}  // namespace fuzzing
