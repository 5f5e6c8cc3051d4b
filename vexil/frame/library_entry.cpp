// The library entry.  Nothing on Linux calls TARRStartup, so the ELF
// constructor makes the process-attach call and the destructor the
// process-detach call; TARRStartup stays callable.
#include "vexil/frame.h"
#include "host/host.h"

namespace {

constexpr uint16_t kVersion = 132;  // 1.32

char module_marker;

void* this_module() { return host::module_base(&module_marker); }

}  // namespace

extern "C" {

RT_API int32_t LibMain(void*, uint32_t, void*) { return 1; }

RT_API int32_t RT_STDCALL TARRStartup(void* module, uint32_t reason, void* reserved) {
  return host::library_entry(module, reason, reserved, kVersion, LibMain, &module_marker);
}

}  // extern "C"

__attribute__((constructor)) static void vexil_attach() { TARRStartup(this_module(), 1, nullptr); }
__attribute__((destructor)) static void vexil_detach() { TARRStartup(this_module(), 0, nullptr); }
