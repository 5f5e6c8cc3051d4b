// Host arithmetic services.
#pragma once

namespace host {

// The square-root recovery service for operands below zero or unordered.
// The entry `host_sqrt_recovery` takes the operand in ST(0) and leaves its
// answer there: a quiet NaN (the operand itself, quieted, when it is a NaN;
// the processor's default NaN otherwise).  It raises no exception, so it
// never traps whatever the caller's control word.  This wrapper is how C++
// code hands it a value.
inline long double sqrt_recovery(long double operand) {
  long double answer;
  asm volatile("call host_sqrt_recovery" : "=t"(answer) : "0"(operand) : "eax", "cc", "memory");
  return answer;
}

}  // namespace host
