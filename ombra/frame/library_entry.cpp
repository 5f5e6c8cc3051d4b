// The library entry, called by the ELF constructor and destructor.
#include "host/host.h"
#include "ombra/frame.h"
#include "ombra/lib/file_handles.h"

extern "C" int32_t RT_STDCALL LibMain(void* module, uint32_t reason, void* reserved);

namespace {

constexpr uint16_t kVersion = 130;  // 1.30

char module_marker;

void* this_module() { return host::module_base(&module_marker); }

// The host's entry procedure calls LibMain through a plain C pointer.
int32_t lib_main_cdecl(void* module, uint32_t reason, void* reserved) {
  return LibMain(module, reason, reserved);
}

}  // namespace

extern "C" {

RT_API int32_t RT_STDCALL LibMain(void* module, uint32_t reason, void* reserved);
RT_API int32_t RT_STDCALL TARRStartup(void* module, uint32_t reason, void* reserved);

// Every reason succeeds; the per-process work is done by the initialisation entries.
RT_API int32_t RT_STDCALL LibMain(void*, uint32_t, void*) { return 1; }

RT_API int32_t RT_STDCALL TARRStartup(void* module, uint32_t reason, void* reserved) {
  return host::library_entry(module, reason, reserved, kVersion, lib_main_cdecl, &module_marker);
}

}  // extern "C"

__attribute__((constructor)) static void ombra_attach() { TARRStartup(this_module(), 1, nullptr); }
// Bytes still waiting in file handles reach their files at the end of the
// process, however it ends through exit.
__attribute__((destructor)) static void ombra_detach() {
  ombra::flush_file_handles_at_exit();
  TARRStartup(this_module(), 0, nullptr);
}
