// The host's exception traps: a Fortran handler for a hardware exception,
// installed with POSIX signals, and what the last trapped exception was.
//
// Exception codes are the Win32 values compiled programs pass: access
// violation C0000005h, floating-point C000008Dh to C0000093h (denormal,
// divide by zero, inexact, invalid, overflow, stack check, underflow),
// integer divide by zero C0000094h and overflow C0000095h, illegal
// instruction C000001Dh, stack overflow C00000FDh.  A handler takes no
// arguments and returns -1 to resume at the faulting instruction with the
// machine state as it left it (MACHINE_STATE#), or anything else for the
// signal's default action.  Floating-point codes unmask their exception in
// the x87 control word only; the SSE arithmetic of the libraries never traps.
// One instance serves the process.
#pragma once

#include <cstdint>

namespace host {

using TrapHandler = int32_t (*)();

// The previous handler (0 for none), or -1 for an unknown code.
int32_t set_exception_trap(int32_t code, TrapHandler handler);
// The default action again, and the exception masked for a floating code.
void reset_exception(int32_t code);
// The code of the exception being or last handled, 0 before any.
int32_t exception_caught();
// Its EIP, or for an x87 exception the x87's last instruction pointer.
uint32_t exception_address();
// A Win32-shaped EXCEPTION_RECORD and i386 CONTEXT of it.
void* exception_record();
void* exception_context();
// Stores the faulting data address at the INTEGER*4 at address A and 0
// (read) or 1 (write) at address B; C is unused.
void access_details(uint32_t a, uint32_t b, uint32_t c);

// The underflow flag of PERMIT_UNDERFLOW#: kept, underflow stays masked.
void set_underflow_flag(int32_t flag);
// Clears the sticky underflow flags of the x87 and MXCSR; 1 when either
// was set.
int32_t clear_flt_underflow();
// Underflow traps delivered while underflow is trapped.
int32_t trapped_underflows();

}  // namespace host
