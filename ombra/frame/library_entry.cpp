// The library entry, called by the ELF constructor and destructor.
#include "host/host.h"
#include "rt_api.h"

namespace {

constexpr uint16_t kVersion = 130;  // 1.30

char module_marker;

void* this_module() { return host::module_base(&module_marker); }

}  // namespace

extern "C" {

RT_API int32_t LibMain(void*, uint32_t, void*) { return 1; }

RT_API int32_t RT_STDCALL TARRStartup(void* module, uint32_t reason, void* reserved) {
  return host::library_entry(module, reason, reserved, kVersion, LibMain, &module_marker);
}

}  // extern "C"

__attribute__((constructor)) static void ombra_attach() { TARRStartup(this_module(), 1, nullptr); }
__attribute__((destructor)) static void ombra_detach() { TARRStartup(this_module(), 0, nullptr); }
