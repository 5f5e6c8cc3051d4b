// The probe of x87_probe.h: a caller shaped as compiled code.
#include "tests/ombra/x87_probe.h"

#include <cstddef>

// Runs an entry from 32-bit assembly with chosen registers, x87 stack and arguments, then compares
// what comes back. call fills a Frame, the assembly loads machine state from it and stores the
// outcome in it, and call turns that into a Result for registers_kept.
extern "C" void x87_probe_call(probe::Frame* f);

// The assembly addresses Frame by literal offsets, so a moved field must change both.
static_assert(offsetof(probe::Frame, eax) == 24);
static_assert(offsetof(probe::Frame, esp_change) == 48);
static_assert(offsetof(probe::Frame, ops) == 56);
static_assert(offsetof(probe::Frame, out) == 104);
static_assert(offsetof(probe::Frame, args) == 200);
static_assert(offsetof(probe::Frame, arg_count) == 212);

// Each count is tested for zero first, because loop decrements before testing and would wrap.
// Loading runs from the last element down, leaving ops[0] on top and args[0] as the first stack
// argument. The entry must preserve ebp, which still addresses the frame afterwards. esp_change is
// zero when the entry leaves its arguments for the caller to remove; popping two itself gives -8.
asm(R"(
        .text
        .intel_syntax noprefix
        .type x87_probe_call, @function
x87_probe_call:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     ebp, [esp+20]
        mov     ecx, [ebp+16]
        test    ecx, ecx
        jz      2f
1:      push    ecx
        fild    dword ptr [esp]
        pop     ecx
        loop    1b
2:      mov     ecx, [ebp+12]
        test    ecx, ecx
        jz      4f
3:      lea     eax, [ecx+ecx*2]
        fld     tbyte ptr [ebp+44+eax*4]
        loop    3b
4:      mov     [ebp+48], esp
        mov     ecx, [ebp+212]
        test    ecx, ecx
        jz      6f
5:      push    dword ptr [ebp+196+ecx*4]
        loop    5b
6:      mov     eax, [ebp+4]
        mov     ecx, [ebp+8]
        mov     edx, 0x5A5A5A5A
        mov     ebx, 0x1B1B1B1B
        mov     esi, 0x51515151
        mov     edi, 0xD1D1D1D1
        call    dword ptr [ebp]
        mov     [ebp+24], eax
        mov     [ebp+28], ecx
        mov     [ebp+32], edx
        mov     [ebp+36], ebx
        mov     [ebp+40], esi
        mov     [ebp+44], edi
        mov     eax, [ebp+212]
        lea     esp, [esp+eax*4]
        sub     [ebp+48], esp
        mov     ecx, [ebp+20]
        lea     edx, [ebp+104]
        test    ecx, ecx
        jz      8f
7:      fstp    tbyte ptr [edx]
        add     edx, 12
        loop    7b
8:      fxam
        fnstsw  ax
        movzx   eax, ax
        mov     [ebp+52], eax
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .att_syntax
)");

namespace probe {

// The copies are unchecked: at most 4 operands, 3 arguments and 8 values popped.
Result call(const void* entry, const std::vector<long double>& ops, int results, int below, uint32_t eax,
            uint32_t ecx, std::initializer_list<const void*> args) {
  Frame f{};
  f.entry = const_cast<void*>(entry);
  f.eax_in = eax;
  f.ecx_in = ecx;
  f.x87_operands = static_cast<int32_t>(ops.size());
  f.below = below;
  f.popped = results + below;
  int k = 0;
  for (long double v : ops) f.ops[k++] = v;
  k = 0;
  for (const void* a : args) f.args[k++] = a;
  f.arg_count = static_cast<int32_t>(args.size());
  x87_probe_call(&f);
  // Mask 0x4500 selects C3, C2 and C0; 0x4100 is fxam's code for an empty register.
  Result r{eax, ecx, f.eax, f.ecx, f.edx, f.ebx, f.esi, f.edi, f.esp_change, {}, true, (f.status_after & 0x4500) == 0x4100};
  for (int i = 0; i < results; ++i) r.results.push_back(f.out[i]);
  // With one result and below 3, out[1] to out[3] must hold 1, 2, 3.
  for (int i = 0; i < below; ++i) r.kept_below = r.kept_below && f.out[results + i] == i + 1;
  return r;
}

bool registers_kept(const Result& r, bool keep_eax) {
  return (!keep_eax || r.eax == r.eax_in) && r.ecx == r.ecx_in && r.edx == kEdx && r.ebx == kEbx && r.esi == kEsi &&
         r.edi == kEdi && r.esp_change == 0;
}

}  // namespace probe
