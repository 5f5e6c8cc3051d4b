/*
 * Answers questions about the loaded module and the process: dladdr gives the file and load
 * address behind an address, a registry keeps what the library registers at load and its exception
 * texts, and main_arguments rebuilds argc and argv. Registry entries are set and read through
 * registry(), which builds the registry on first use, so registration works however early it runs.
 * Nothing here takes a lock.
 */
#include "host/host.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <vector>

namespace host {

std::string module_path(const void* address_in_module) {
  Dl_info info{};
  // dladdr answers 0 for failure, unlike most POSIX calls.
  if (!dladdr(address_in_module, &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

void* module_base(const void* address_in_module) {
  Dl_info info{};
  if (!dladdr(address_in_module, &info)) return nullptr;
  return info.dli_fbase;
}

namespace {
// The strings are copies, but the maps hold only the caller's pointers, which must outlive their
// use. has_message keeps a null message distinct from an empty one.
struct Registry {
  std::string library_path;
  uint16_t version = 0;
  std::string title, message;
  bool has_message = false;
  std::map<void*, const RoutineMap*> maps;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void register_library(const char* path, uint16_t version) {
  registry().library_path = path ? path : "";
  registry().version = version;
}

void register_map_info(void* module, const RoutineMap* map) { registry().maps[module] = map; }

const RoutineMap* registered_map(void* module) {
  auto& maps = registry().maps;
  auto it = maps.find(module);
  return it == maps.end() ? nullptr : it->second;
}

void put_exception_title(const char* title) { registry().title = title ? title : ""; }

void put_exception_message(const char* text) {
  registry().has_message = text != nullptr;
  registry().message = text ? text : "";
}

const char* exception_message() {
  // The pointer leads into the registry's string and holds only until the next
  // put_exception_message.
  return registry().has_message ? registry().message.c_str() : nullptr;
}

namespace {

// The kernel's copy of the command line; empty when it cannot be read.
std::string command_line() {
  std::string all;
  const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return all;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // A read error drops what came before it, so a partial command line is never taken for the
    // whole.
    if (n < 0) all.clear();
    if (n <= 0) break;
    all.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return all;
}

}  // namespace

// The program's arguments, read once from the kernel's copy of the command
// line.  No exception leaves here: a failed read (or exhausted memory) gives
// no arguments.
void main_arguments(int32_t* argc, char*** argv) {
  static std::vector<std::string> words;
  static std::vector<char*> vector;
  static char* none[1] = {nullptr};
  // A finished build holds at least the closing null, so an empty vector means that none has
  // succeeded yet and this call tries.
  if (vector.empty()) {
    try {
      const std::string all = command_line();
      for (size_t start = 0; start < all.size();) {
        // Each argument ends in a zero byte: "a", 0, 0, "b", 0 gives "a", an empty argument and
        // "b".
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        words.emplace_back(all, start, end - start);
        start = end + 1;
      }
      // Pointers are taken only once all words are in place, because growth of WORDS can move the
      // strings and their characters.
      for (auto& w : words) vector.push_back(w.data());
      vector.push_back(nullptr);
    } catch (...) {
      words.clear();
      vector.clear();
    }
  }
  // The closing null is not counted: two arguments make a vector of three and argc 2.
  if (argc) *argc = vector.empty() ? 0 : static_cast<int32_t>(vector.size() - 1);
  if (argv) *argv = vector.empty() ? none : vector.data();
}

}  // namespace host
