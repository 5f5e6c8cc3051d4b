/*
 * Wraps a library's LibMain with the set-up it needs on its first attach and with failure
 * reporting. The first call that is not a detach registers the library and its routine map and
 * arms the exception title and message; lib_main then runs for every reason. After a call that is
 * not a detach, a zero result is reported and the exception message is cleared.
 */
#include "host/host.h"

#include <cerrno>
#include <cctype>
#include <cstring>

namespace host {

namespace {

constexpr const char* kInitFailure = "Failure in DLL initialisation: ";

std::string lower_case(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// First attach: register the library with its path, arm the exception texts
// and register the routine-name map.
void first_attach(void* module, uint16_t version, const void* address_in_module) {
  // Static because its address is handed to register_map_info and must stay valid after this
  // returns.
  static RoutineMap map{};
  std::string path = lower_case(module_path(address_in_module));
  register_library(path.c_str(), version);
  if (path.empty()) {
    put_exception_message(nullptr);
  } else {
    int32_t argc = 0;
    char** argv = nullptr;
    main_arguments(&argc, &argv);
    put_exception_title(argc > 0 ? argv[0] : "");
    put_exception_message((std::string(kInitFailure) + path).c_str());
  }
  auto base = reinterpret_cast<uintptr_t>(module_base(address_in_module));
  map = RoutineMap{1, static_cast<uint32_t>(base), static_cast<uint32_t>(base), 0, 0,
                   static_cast<uint32_t>(sizeof(RoutineMap)), {0, 0, 0}};
  register_map_info(module, &map);
}

}  // namespace

int32_t library_entry(void* module, uint32_t reason, void* reserved, uint16_t version,
                      LibMainFn lib_main, const void* address_in_module) {
  (void)reserved;
  static bool initialised = false;
  const bool detaching = reason == 0 || reason == 3;
  // Reason 2 sets up the library only if no earlier call did.
  if (!detaching && !(reason == 2 && initialised)) {
    if (!initialised) {
      first_attach(module, version, address_in_module);
      initialised = true;
    }
  }
  int32_t result = lib_main(module, reason, nullptr);
  if (!detaching) {
    if (result == 0) {
      std::string text = "...Failed to initialise LibMain...\n";
      text += std::strerror(errno);
      message(text.c_str());
    }
    // The failure text armed in first_attach covers only the time until lib_main returns.
    put_exception_message(nullptr);
  }
  return result;
}

}  // namespace host
