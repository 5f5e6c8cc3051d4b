#include "host/host.h"

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace host {

std::string module_path(const void* address_in_module) {
  Dl_info info{};
  if (!dladdr(address_in_module, &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

void* module_base(const void* address_in_module) {
  Dl_info info{};
  if (!dladdr(address_in_module, &info)) return nullptr;
  return info.dli_fbase;
}

namespace {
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
  return registry().has_message ? registry().message.c_str() : nullptr;
}

// The program's arguments, read once from the kernel's copy of the command line.
void main_arguments(int32_t* argc, char*** argv) {
  static std::vector<std::string> words;
  static std::vector<char*> vector;
  if (vector.empty()) {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t start = 0; start < all.size();) {
      size_t end = all.find('\0', start);
      if (end == std::string::npos) end = all.size();
      words.emplace_back(all, start, end - start);
      start = end + 1;
    }
    for (auto& w : words) vector.push_back(w.data());
    vector.push_back(nullptr);
  }
  if (argc) *argc = static_cast<int32_t>(vector.size() - 1);
  if (argv) *argv = vector.data();
}

}  // namespace host
