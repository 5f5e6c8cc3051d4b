// TEMP_FILE# and TEMP_PATH#: names F$nnnnnn not yet in use, counted in LIB#_.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ombra/blocks.h"
#include "ombra/files.h"
#include "ombra/lib/host_names.h"
#include "ombra/lib/temporary_names.h"

namespace {

constexpr int32_t kLastName = 999999;
constexpr int16_t kExhausted = 9;
constexpr int16_t kDoesNotFit = 34;
constexpr size_t kDirectoryField = 80;

// The directory of TEMP_PATH#, chosen at its first call after initialisation.
std::optional<std::string>& chosen_directory() {
  static std::optional<std::string> directory;
  return directory;
}

// TMPDIR through its first 80 characters, else /tmp; blank when it does not exist.
const std::string& temporary_directory() {
  std::optional<std::string>& chosen = chosen_directory();
  if (!chosen) {
    const char* value = std::getenv("TMPDIR");
    std::string dir(ombra::trim_right(ombra::Field<kDirectoryField>(value ? value : "").view()));
    if (dir.empty()) dir = "/tmp";
    chosen = FILE_EXISTS_h(dir.data(), static_cast<int32_t>(dir.size())) ? dir : std::string();
  }
  return *chosen;
}

// Any directory entry, a dangling link included, makes a name used.
bool in_use(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0;
}

void next_free_name(bool in_directory, char* name, int16_t* error, int32_t name_len) {
  int32_t& counter = LIB_h_.temporary_path_flag;
  if (counter < 1) counter = 1;
  std::string candidate;
  do {
    if (counter > kLastName) {
      *error = kExhausted;
      return;
    }
    char base[16];
    std::snprintf(base, sizeof base, "F$%06d", static_cast<int>(counter));
    ++counter;
    candidate = base;
    if (in_directory) {
      const std::string& dir = temporary_directory();
      candidate = dir.empty() ? candidate + ".tmp" : dir + "/" + candidate + ".tmp";
    }
  } while (in_use(candidate));
  if (static_cast<int64_t>(candidate.size()) > name_len) {
    *error = kDoesNotFit;
    return;
  }
  ombra::assign(name, name_len, candidate);
  errno = 0;
  *error = 0;
}

}  // namespace

namespace ombra {

void reset_temporary_names() {
  LIB_h_.temporary_path_flag = 1;
  chosen_directory().reset();
}

}  // namespace ombra

extern "C" {

RT_API void TEMP_FILE_h(char* name, int16_t* error, int32_t name_len) { next_free_name(false, name, error, name_len); }

RT_API void TEMP_PATH_h(char* name, int16_t* error, int32_t name_len) { next_free_name(true, name, error, name_len); }

}  // extern "C"
