// Calling an entry as compiled code does: integer operands in eax and ecx,
// x87 operands on top of values the caller keeps below them, arguments by
// address on the stack.  The probe records every integer register and the
// whole x87 stack after the call, so a test sees what the entry returned
// and whether it kept everything else.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace probe {

struct Frame {
  void* entry;
  uint32_t eax_in, ecx_in;
  int32_t x87_operands;   // loaded from ops, ops[0] on top
  int32_t below;          // caller values 1..below, 1 nearest the operands
  int32_t popped;         // x87 values taken off after the call
  uint32_t eax, ecx, edx, ebx, esi, edi;
  int32_t esp_change;
  uint32_t status_after;  // fxam of the top once POPPED values are off
  long double ops[4];
  long double out[8];
  const void* args[3];
  int32_t arg_count;
};
static_assert(sizeof(long double) == 12);

// What the probe loads into the registers the entry must keep.
inline constexpr uint32_t kEdx = 0x5A5A5A5A, kEbx = 0x1B1B1B1B, kEsi = 0x51515151, kEdi = 0xD1D1D1D1;

struct Result {
  uint32_t eax_in, ecx_in;
  uint32_t eax, ecx, edx, ebx, esi, edi;
  int32_t esp_change;
  std::vector<long double> results;  // the entry's results, top first
  bool kept_below;                   // the caller's values below are intact
  bool empty_after;                  // nothing else left on the x87 stack
};

// Calls ENTRY with x87 operands OPS (first on top), RESULTS values expected
// back, BELOW caller values beneath, EAX and ECX, and ARGS by address.
Result call(const void* entry, const std::vector<long double>& ops, int results, int below = 3,
            uint32_t eax = 0xA5A5A5A5, uint32_t ecx = 0xC3C3C3C3, std::initializer_list<const void*> args = {});

// True when every register the entry must keep is as loaded (all but eax,
// unless KEEP_EAX) and the stack pointer is back.
bool registers_kept(const Result& r, bool keep_eax);

}  // namespace probe
