// Exception trapping: handlers installed by code, called on the fault,
// resuming with the machine state they leave or taking the default action.
// Each case runs in a child: the traps belong to the process.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>

#include "ombra/exceptions.h"
#include "ombra/frame.h"
#include "tests/support/child.h"

extern "C" {
// An x87 division of 1 by 0 at x87_divide_at, then an fstp that takes the
// pending exception; returns the stored value.
double x87_divide_by_zero();
// Declared as an array so that the bare name gives the address of the label, which is the fdivp
// instruction expected as the place of the fault.
extern const char x87_divide_at[];
// Loads from / stores to the address given; returns what was loaded.
int32_t load_from(const int32_t* p);
void store_to(int32_t* p, int32_t v);
// An integer division by zero (div ecx, 2 bytes); returns eax after it.
int32_t integer_divide_by_zero();
// ud2 (2 bytes), then returns 5 in eax.
int32_t illegal_instruction();
// Pushes until the stack runs out.
void exhaust_stack();
// x87 underflows: 1e-4000L * 1e-4000L, twice.
void x87_underflow_twice();
}

// Written in assembler so that the faulting instruction, its length and its registers are fixed,
// since the handlers rely on them. Arguments are read from the stack at esp+4 onwards, as in
// 32-bit cdecl. The underflow operand is built by hand: exponent field 1 with only the top
// mantissa bit set is the smallest normal extended number, so its square must underflow. The
// closing .att_syntax puts the assembler back for what follows.
asm(R"(
        .text
        .intel_syntax noprefix
        .type x87_divide_by_zero, @function
x87_divide_by_zero:
        sub     esp, 8
        fld1
        fldz
        .globl x87_divide_at
x87_divide_at:
        fdivp   st(1), st
        fstp    qword ptr [esp]
        fld     qword ptr [esp]
        add     esp, 8
        ret

        .type load_from, @function
load_from:
        mov     eax, [esp+4]
        mov     eax, [eax]
        ret

        .type store_to, @function
store_to:
        mov     eax, [esp+4]
        mov     ecx, [esp+8]
        mov     [eax], ecx
        ret

        .type integer_divide_by_zero, @function
integer_divide_by_zero:
        mov     eax, 7
        xor     edx, edx
        xor     ecx, ecx
        div     ecx
        ret

        .type illegal_instruction, @function
illegal_instruction:
        mov     eax, 5
        ud2
        ret

        .type exhaust_stack, @function
exhaust_stack:
1:      push    eax
        jmp     1b

        .type x87_underflow_twice, @function
x87_underflow_twice:
        sub     esp, 16
        mov     dword ptr [esp], 0
        mov     dword ptr [esp+4], 0x80000000
        mov     dword ptr [esp+8], 0x0001
        fld     tbyte ptr [esp]
        fmul    st, st(0)
        fld     tbyte ptr [esp]
        fmul    st, st(0)
        fstp    st(0)
        fstp    st(0)
        fwait
        add     esp, 16
        ret
        .att_syntax
)");

namespace {

// The i386 CONTEXT offsets the handlers adjust.
constexpr int kContextEax = 176, kContextEip = 184;

// These are Windows status codes. Their top bit is set, so they do not fit a positive int32_t and
// need the cast; they are printed through uint32_t to show the same hex digits again.
const int32_t kAccess = static_cast<int32_t>(0xC0000005u);
const int32_t kFloatDivide = static_cast<int32_t>(0xC000008Eu);
const int32_t kFloatUnderflow = static_cast<int32_t>(0xC0000093u);
const int32_t kIntDivide = static_cast<int32_t>(0xC0000094u);
const int32_t kIllegal = static_cast<int32_t>(0xC000001Du);
const int32_t kStackOverflow = static_cast<int32_t>(0xC00000FDu);

// Returns a reference into the saved machine state, not a copy, so an assignment changes the
// register the program resumes with. Use it only from a handler, while that state is current. The
// offset is in bytes.
uint32_t& context_word(int offset) {
  return *reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(MACHINE_STATE_h()) + offset);
}

// A handler returns -1 to resume with the machine state as it left it, and 0 to leave the fault to
// the default action.
int32_t resume() { return -1; }
int32_t give_up() {
  // Standard error is unbuffered, so the line gets out although the signal ends the process right
  // afterwards. Text waiting in stdout's buffer would be lost.
  std::fprintf(stderr, "handler %08X\n", static_cast<uint32_t>(EXCEPTION_TRAPPED_h()));
  return 0;
}

int32_t target = 42;
// Filled by redirect: first the address that faulted, then 0 for a load or 1 for a store.
int32_t fault_details[2];

// Points the faulting load or store at TARGET and resumes.
int32_t redirect() {
  // ACCESS_DETAILS_h takes the addresses of its results as integers, which works because pointers
  // have 32 bits here.
  const int32_t a = static_cast<int32_t>(reinterpret_cast<uintptr_t>(&fault_details[0]));
  const int32_t b = static_cast<int32_t>(reinterpret_cast<uintptr_t>(&fault_details[1]));
  const int16_t c = 0;
  ACCESS_DETAILS_h(&a, &b, &c);
  // Both load_from and store_to hold the address in eax when they fault. Resuming runs the same
  // instruction again, now with a valid address, so the load yields 42 and the store changes
  // target.
  context_word(kContextEax) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&target));
  return -1;
}

int32_t skip_division() {
  // Steps over the two bytes of "div ecx"; otherwise the same division would fault again. The
  // value put in eax stands in for the quotient and is what integer_divide_by_zero returns.
  context_word(kContextEip) += 2;
  context_word(kContextEax) = 99;
  return -1;
}

// Leaves eax alone, so the 5 loaded before ud2 is still the function's result.
int32_t skip_instruction() {
  context_word(kContextEip) += 2;
  return -1;
}

// Reads the x87 control word. Its low six bits mask the exceptions: a set bit keeps that exception
// from trapping.
uint16_t control_word() {
  uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

using testing_support::run_in_child;

// The output in order: no exception trapped yet gives 0; the unknown code is refused with -1; the
// first install finds no earlier handler and returns 0; the second returns the address of resume,
// so the comparison prints 1. A trapped zero divide clears mask bit 4, turning 3f into 3b, and
// restoring the default sets it again.
TEST(Exceptions, InstallReturnsThePreviousHandlerAndRejectsUnknownCodes) {
  auto r = run_in_child([] {
    const int32_t unknown = 12345;
    std::printf("%d %d ", EXCEPTION_TRAPPED_h(), TRAP_EXCEPTION_h(&unknown, resume));
    std::printf("%d ", TRAP_EXCEPTION_h(&kFloatDivide, resume));
    std::printf("%d ", TRAP_EXCEPTION_h(&kFloatDivide, give_up) == static_cast<int32_t>(reinterpret_cast<uintptr_t>(&resume)));
    std::printf("%x ", control_word() & 0x3F);
    RESTORE_DEFAULT_HANDLER_h(&kFloatDivide);
    std::printf("%x", control_word() & 0x3F);
  });
  EXPECT_EQ(r.out, "0 -1 0 1 3b 3f");
}

TEST(Exceptions, FloatingTrapResumesWithFlagsCleared) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kFloatDivide, resume);
    // The result is 0, not infinity. An unmasked zero divide leaves its operands in place and does
    // not pop, so after the resume fstp stores the divisor that is still on top of the stack.
    const double v = x87_divide_by_zero();
    // Masks the exception again before v is formatted for printing.
    RESTORE_DEFAULT_HANDLER_h(&kFloatDivide);
    std::printf("%x %d %g", static_cast<uint32_t>(EXCEPTION_TRAPPED_h()),
                EXCEPTION_ADDRESS_h() == static_cast<int32_t>(reinterpret_cast<uintptr_t>(x87_divide_at)), v);
    // The record and the address stay readable after the handler has returned. Word 0 is the code
    // and word 3 the address of the faulting instruction.
    const uint32_t* record = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(EXCEPTION_INFORMATION_h()));
    std::printf(" %x %d", record[0], record[3] == static_cast<uint32_t>(EXCEPTION_ADDRESS_h()));
  });
  EXPECT_EQ(r.out, "c000008e 1 0 c000008e 1");
  EXPECT_TRUE(r.exited(0));
}

TEST(Exceptions, HandlerThatDeclinesTakesTheDefaultAction) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kFloatDivide, give_up);
    x87_divide_by_zero();
  });
  EXPECT_EQ(r.err, "handler C000008E\n");
  EXPECT_EQ(r.signal, SIGFPE);
}

TEST(Exceptions, AccessViolationDetailsAndResumingWithChangedRegisters) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kAccess, redirect);
    // Addresses 16 and 32 lie in the first page, which is not mapped, so each access faults and
    // the details can be told apart.
    const int32_t got = load_from(reinterpret_cast<const int32_t*>(16));
    std::printf("%d %d %d ", got, fault_details[0], fault_details[1]);
    store_to(reinterpret_cast<int32_t*>(32), 7);
    std::printf("%d %d %d %x", target, fault_details[0], fault_details[1], static_cast<uint32_t>(EXCEPTION_TRAPPED_h()));
  });
  EXPECT_EQ(r.out, "42 16 0 7 32 1 c0000005");
  EXPECT_TRUE(r.exited(0));
}

TEST(Exceptions, IntegerDivisionResumesPastOrEndsWithoutHanging) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kIntDivide, skip_division);
    std::printf("%d", integer_divide_by_zero());
  });
  EXPECT_EQ(r.out, "99");
  // Resuming unchanged would fault again without end: the default action.
  r = run_in_child([] {
    TRAP_EXCEPTION_h(&kIntDivide, resume);
    integer_divide_by_zero();
  });
  EXPECT_EQ(r.signal, SIGFPE);
}

TEST(Exceptions, IllegalInstructionSkippedByTheHandler) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kIllegal, skip_instruction);
    const int32_t v = illegal_instruction();
    std::printf("%d %x", v, static_cast<uint32_t>(EXCEPTION_TRAPPED_h()));
  });
  EXPECT_EQ(r.out, "5 c000001d");
  EXPECT_TRUE(r.exited(0));
}

// No stack is left for a handler's frame, so give_up can print only if it runs on a separate
// stack. The code must be the stack overflow one, although the default action ends in the same
// SIGSEGV as a bad access.
TEST(Exceptions, StackOverflowIsHandledOnTheAlternateStack) {
  auto r = run_in_child([] {
    TRAP_EXCEPTION_h(&kStackOverflow, give_up);
    exhaust_stack();
  });
  EXPECT_EQ(r.err, "handler C00000FD\n");
  EXPECT_EQ(r.signal, SIGSEGV);
}

TEST(Underflow, StaysMaskedUnlessTrappedAndTrappedOnesAreCounted) {
  auto r = run_in_child([] {
    const int16_t permit = 0;
    PERMIT_UNDERFLOW_h(&permit);
    x87_underflow_twice();  // masked: gradual underflow, no count
    // Starts at -1 so that the expected 0 proves the count was really written.
    int32_t n = -1;
    UNDERFLOW_COUNT_h(&n);
    uint16_t sw;
    asm volatile("fnstsw %0" : "=m"(sw));
    // Bit 0x10 of the status word is the underflow flag. It is sticky and is set even while the
    // exception is masked, so it reads 1 although the count is 0.
    std::printf("%d %d ", n, (sw & 0x10) != 0);
    // On the x87 a set flag whose mask is off counts as a pending exception, so the old flag is
    // cleared before underflow is trapped. The two multiplications below then account for the
    // whole count of 2.
    CLEAR_FLT_UNDERFLOW_h();
    asm volatile("fnstsw %0" : "=m"(sw));
    std::printf("%d ", (sw & 0x10) != 0);
    TRAP_EXCEPTION_h(&kFloatUnderflow, resume);
    x87_underflow_twice();
    RESTORE_DEFAULT_HANDLER_h(&kFloatUnderflow);
    UNDERFLOW_COUNT_h(&n);
    std::printf("%d", n);
  });
  EXPECT_EQ(r.out, "0 1 0 2");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
