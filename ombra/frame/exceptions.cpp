// Exception trapping and underflow control: each routine hands its values
// to the host's trap services unchanged and returns the host's answer.
#include <cstdint>

#include "host/exception_traps.h"
#include "ombra/exceptions.h"

namespace {

// Keeps the low 32 bits of the address, which is the whole address only where pointers are 32 bits
// wide; a null pointer gives 0.
int32_t address_value(const void* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

extern "C" {

// The exception number comes by reference and the handler as a plain function address; the handler
// takes no arguments and returns an integer.
RT_API int32_t TRAP_EXCEPTION_h(const int32_t* exception, int32_t (*handler)(void)) {
  return host::set_exception_trap(*exception, handler);
}

RT_API void RESTORE_DEFAULT_HANDLER_h(const int32_t* exception) { host::reset_exception(*exception); }

RT_API int32_t EXCEPTION_TRAPPED_h(void) { return host::exception_caught(); }

RT_API int32_t EXCEPTION_ADDRESS_h(void) { return static_cast<int32_t>(host::exception_address()); }

// The caller gets the address of the host's record as an integer, not its contents, and has to
// read the fields through it.
RT_API int32_t EXCEPTION_INFORMATION_h(void) { return address_value(host::exception_record()); }

// Like EXCEPTION_INFORMATION_h, this returns an address to read through, here that of the host's
// context.
RT_API int32_t MACHINE_STATE_h(void) { return address_value(host::exception_context()); }

RT_API void ACCESS_DETAILS_h(const int32_t* a, const int32_t* b, const int16_t* c) {
  // The third value is 16 bits wide and is sign-extended before it becomes unsigned, so -1 reaches
  // the host as 0xFFFFFFFF and not as 0x0000FFFF.
  host::access_details(static_cast<uint32_t>(*a), static_cast<uint32_t>(*b), static_cast<uint32_t>(int32_t{*c}));
}

RT_API void PERMIT_UNDERFLOW_h(const int16_t* flag) { host::set_underflow_flag(*flag); }

RT_API void CLEAR_FLT_UNDERFLOW_h(void) { host::clear_flt_underflow(); }

}  // extern "C"
