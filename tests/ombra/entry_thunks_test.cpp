// Entries with operands after the call, in registers or on the x87 stack,
// and the jumps: driven from small assembly callers shaped as compiled code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame.h"
#include "tests/support/child.h"

extern "C" {
// UNDEF# with the type byte T after the call: undef_T(fn, variable).
int32_t undef_1(void*, const void*);
int32_t undef_2(void*, const void*);
// The declared return type decides where the caller looks for the result: integers in eax, float
// and double on top of the x87 stack.
float undef_3(void*, const void*);
double undef_4(void*, const void*);
int32_t undef_8(void*, const void*);
int32_t undef_9(void*, const void*);
int32_t undef_10(void*, const void*);
// LABEL# then JUMP# back to the label; returns 1 after the jump, with the
// recorded words in REC.
int32_t label_and_jump(void* label, void* jump, uint32_t* rec);
// CALL# of the routine held in *P with A and B.
int32_t call_through(void* call, void* const* p, int32_t a, int32_t b);
// FAIL1# with N and a resume address; returns 1 when resumed there with the
// stack as before.
int32_t fail1_and_resume(void* fail1, int32_t n);
// A checked routine called with a caller mark (codes given per caller) or
// without; returns a + 1000 * b, + 1000000 when the third word read is the
// missing-argument value.
int32_t checked_matching(void* check, int32_t a, int32_t b);
// The codes list the result first and then the arguments, and the count covers both. This caller
// gives 2, 2, 4 against the routine's 2, 2, 3, so argument 2 differs.
int32_t checked_wrong_type(void* check, int32_t a, int32_t b);
// A count of 2 means the result and one argument, although two words are pushed.
int32_t checked_wrong_count(void* check, int32_t a, int32_t b);
// The leading 3 differs from the routine's leading 2, so the result type mismatches while both
// arguments agree.
int32_t checked_wrong_result(void* check, int32_t a, int32_t b);
// No mark follows this call, so the check has no caller codes to compare.
int32_t checked_unmarked(void* check, int32_t a, int32_t b);
// Saves its frame, ebx and stack position in SAVED as an I/O statement
// entry does, then calls IOJ# with a label word and ebp, ebx clobbered;
// returns 1 when resumed at the label with the three restored.
int32_t ioj_resumes(void* ioj, uint32_t* saved);
}

// Data sits directly after the calls, where the return address points. UNDEF# must step over its
// type byte, or that byte would run as code. The check records begin with 0xE9, a near jump whose
// 32-bit operand is the length of what follows: 6 + 3 = 9 bytes in the routine and the code count
// in a caller, so executing a record skips it. Resume addresses are formed by call, pop and a
// label difference, which needs no relocation. Restoring esp from a saved register lets the
// callers work whoever removes the operands.
asm(R"(
        .text
        .intel_syntax noprefix
.macro UNDEF_CALLER t
        .type undef_\t, @function
undef_\t:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+12]
        call    dword ptr [ebp+8]
        .byte   \t
        mov     esp, ebp
        pop     ebp
        ret
.endm
        UNDEF_CALLER 1
        UNDEF_CALLER 2
        UNDEF_CALLER 3
        UNDEF_CALLER 4
        UNDEF_CALLER 8
        UNDEF_CALLER 9
        UNDEF_CALLER 10

        .type label_and_jump, @function
label_and_jump:
        push    ebp
        mov     ebp, esp
        push    ebx
        mov     ebx, [ebp+16]
        call    1f
1:      pop     eax
        add     eax, offset 2f - 1b
        push    eax
        push    ebx
        call    dword ptr [ebp+8]
        cmp     eax, -1
        jne     3f
        push    ebx
        call    dword ptr [ebp+12]
3:      xor     eax, eax
        jmp     4f
2:      mov     eax, 1
4:      lea     esp, [ebp-4]
        pop     ebx
        pop     ebp
        ret

        .type call_through, @function
call_through:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+20]
        push    dword ptr [ebp+16]
        push    dword ptr [ebp+12]
        call    dword ptr [ebp+8]
        mov     esp, ebp
        pop     ebp
        ret

        .type fail1_and_resume, @function
fail1_and_resume:
        push    ebp
        mov     ebp, esp
        push    esi
        mov     esi, esp
        call    1f
1:      pop     eax
        add     eax, offset 2f - 1b
        push    eax
        push    dword ptr [ebp+12]
        call    dword ptr [ebp+8]
        xor     eax, eax
        jmp     3f
2:      xor     eax, eax
        cmp     esp, esi
        sete    al
3:      mov     esp, esi
        pop     esi
        pop     ebp
        ret

        .type checked_routine, @function
checked_routine:
        push    ebp
        mov     ebp, esp
        call    edx
        .byte   0xE9
        .long   6 + 3
        .word   2
        .long   0
        .byte   2, 2, 3
        mov     ecx, [eax+4]
        imul    ecx, ecx, 1000
        add     ecx, [eax]
        cmp     dword ptr [eax+8], 0x7FFFFFF0
        jne     1f
        add     ecx, 1000000
1:      mov     eax, ecx
        leave
        ret

.macro CHECKED_CALLER name, count, codes:vararg
        .type \name, @function
\name:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+16]
        push    dword ptr [ebp+12]
        mov     edx, [ebp+8]
        call    checked_routine
        .byte   0x90, 0xE9
        .long   \count
        .byte   \codes
        mov     esp, ebp
        pop     ebp
        ret
.endm
        CHECKED_CALLER checked_matching, 3, 0x22, 2, 3
        CHECKED_CALLER checked_wrong_type, 3, 2, 2, 4
        CHECKED_CALLER checked_wrong_count, 2, 2, 2
        CHECKED_CALLER checked_wrong_result, 3, 3, 2, 3

        .type ioj_resumes, @function
ioj_resumes:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        mov     esi, esp
        mov     ebx, 0x12345678
        mov     eax, [ebp+12]
        mov     [eax], ebp
        mov     [eax+4], ebx
        mov     [eax+8], esp
        call    1f
1:      pop     eax
        add     eax, offset 2f - 1b
        push    eax
        mov     ecx, esp
        mov     edx, [ebp+8]
        push    0x55555555
        push    ecx
        xor     ebx, ebx
        xor     ebp, ebp
        call    edx
        xor     eax, eax
        jmp     3f
2:      xor     eax, eax
        cmp     esp, esi
        jne     3f
        cmp     ebx, 0x12345678
        jne     3f
        lea     ecx, [esi+8]
        cmp     ebp, ecx
        jne     3f
        mov     eax, 1
3:      mov     esp, esi
        pop     esi
        pop     ebx
        pop     ebp
        ret

        .type checked_unmarked, @function
checked_unmarked:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+16]
        push    dword ptr [ebp+12]
        mov     edx, [ebp+8]
        call    checked_routine
        mov     esp, ebp
        pop     ebp
        ret
        .att_syntax
)");

using testing_support::run_in_child;

namespace {

// The assembly callers take an untyped address, so the C++ signature of UNDEF_h plays no part in
// the call.
void* undef() { return reinterpret_cast<void*>(&UNDEF_h); }

// Runs body in a child with the runtime initialized, so a fatal error ends the child and its
// output and exit status can be checked. The environment is settled before OMBRAINIT__ runs, and
// clearing the variables keeps values inherited from the tester's shell from changing the outcome.
template <typename F>
testing_support::ChildResult in_program(F body, bool debugger = false) {
  return run_in_child([=] {
    if (debugger) setenv("OMBRARUN77", "YES", 1);
    else unsetenv("OMBRARUN77");
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    body();
  });
}

TEST(Undef, DefinedValuesComeBackAsResults) {
  const int16_t i2 = -3;
  const int32_t i4 = 123456, l4 = 1;
  const float r4 = 2.5f;
  const double r8 = -0.125;
  const int8_t i1 = -7, l1 = 0;
  // These calls run in the test process itself, since a defined value returns normally; an
  // undefined one would end the program, as the next test shows.
  EXPECT_EQ(undef_1(undef(), &i2), -3);
  EXPECT_EQ(undef_2(undef(), &i4), 123456);
  EXPECT_EQ(undef_3(undef(), &r4), 2.5f);
  EXPECT_EQ(undef_4(undef(), &r8), -0.125);
  EXPECT_EQ(undef_8(undef(), &l4), 1);
  EXPECT_EQ(undef_9(undef(), &i1), -7);
  EXPECT_EQ(undef_10(undef(), &l1), 0);
  // A REAL*8 with only one word of the pattern is defined.
  const uint32_t half[2] = {0x80808080u, 0};
  // The check here is that the call returns at all; the value is not compared.
  undef_4(undef(), half);
}

// Integers and reals count as undefined when all their bytes are 0x80, so an integer*2 that really
// holds -32640 (0x8080) is reported as well. Logicals are judged by value: 2 and 3 are rejected
// here, while 0 and 1 pass in the test above.
TEST(Undef, UndefinedVariablesAreError112) {
  const std::string report = "Error: Reference to undefined variable or array element (-undef)\n";
  struct Case {
    const char* name;
    void (*body)();
  } cases[] = {
      {"logical*4 2", [] { const int32_t v = 2; undef_8(undef(), &v); }},
      {"integer*2", [] { const uint16_t v = 0x8080; undef_1(undef(), &v); }},
      {"integer*4", [] { const uint32_t v = 0x80808080u; undef_2(undef(), &v); }},
      {"real*8", [] { const uint32_t v[2] = {0x80808080u, 0x80808080u}; undef_4(undef(), v); }},
      {"logical*1", [] { const uint8_t v = 3; undef_10(undef(), &v); }},
  };
  for (const auto& c : cases) {
    auto r = in_program(c.body);
    EXPECT_EQ(r.err, report) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}

TEST(Jumps, LabelThenJumpResumesInTheFrame) {
  uint32_t rec[4] = {0, 0, 0, 0};
  // The caller goes on to JUMP# when LABEL# returns -1. The result 1 is set at the label itself,
  // so a jump that came back like an ordinary call would give 0 instead.
  EXPECT_EQ(label_and_jump(reinterpret_cast<void*>(&LABEL_h), reinterpret_cast<void*>(&JUMP_h), rec), 1);
  EXPECT_NE(rec[0], 0u);
  EXPECT_NE(rec[1], 0u);
  // The fourth word is the stack position and the second the frame pointer. Saved ebx and two
  // operands take 3 * 4 = 12 bytes, and the unsigned difference wraps to 0xFFFFFFF4.
  EXPECT_EQ(rec[3] - rec[1], static_cast<uint32_t>(-12));  // below the saved ebx and the two operands
}

// The unequal weights reveal swapped operands: 3 and 4 give 43, but 4 and 3 would give 34.
int32_t add_scaled(int32_t a, int32_t b) { return a + 10 * b; }

TEST(Jumps, CallThroughAProcedureVariable) {
  void* const p = reinterpret_cast<void*>(&add_scaled);
  // CALL# gets the address of the variable p, not the routine's own address, so it must load the
  // target from there. Its operand must also be out of the way, or add_scaled would read it as a.
  EXPECT_EQ(call_through(reinterpret_cast<void*>(&CALL_h), &p, 3, 4), 43);
}

TEST(Jumps, IojResumesInTheSavedStatementCaller) {
  // The caller stores ebp, ebx and esp in this global block, which is where IOJ# finds them; a
  // local array would not do. It then clears ebp and ebx, so the values seen at the label must
  // come from the block. The result is 1 when all three match.
  EXPECT_EQ(ioj_resumes(reinterpret_cast<void*>(&IOJ_h), IOF77_h_.saved_caller), 1);
}

TEST(Jumps, Fail1ResumesAfterADebuggerReport) {
  // With OMBRARUN77 set, error 22 is reported and execution goes on at the resume address. The
  // caller yields 1 when esp is back to its value before the two operands were pushed, so FAIL1#
  // has to remove both.
  auto r = in_program([] { std::printf("%d\n", fail1_and_resume(reinterpret_cast<void*>(&FAIL1_h), 22)); }, true);
  EXPECT_EQ(r.out, "1\n");
  EXPECT_TRUE(r.exited(0));
  // Without the debugger setting the same call is fatal, and the resume address goes unused.
  auto fatal = in_program([] { fail1_and_resume(reinterpret_cast<void*>(&FAIL1_h), 22); });
  EXPECT_EQ(fatal.err, "Error: Floating point division by zero\n");
  EXPECT_TRUE(fatal.exited(1));
}

TEST(ArgumentCheck, MatchingAndUnmarkedCallers) {
  void* check = reinterpret_cast<void*>(&CHECK_h);
  // Only the low four bits of a code count.
  EXPECT_EQ(checked_matching(check, 5, 7), 7005);
  // The extra 1000000 shows that the third word read through eax was the missing-argument value:
  // the routine, having two arguments, looked one past them.
  EXPECT_EQ(checked_unmarked(check, 5, 7), 1007005);
}

TEST(ArgumentCheck, MismatchesAreError6) {
  struct Case {
    const char* name;
    int32_t (*caller)(void*, int32_t, int32_t);
    const char* err;
  } cases[] = {
      {"type", checked_wrong_type,
       "Error: Attempt to call a routine with argument number 2 as a real*8 when a real*4 was expected\n"},
      {"count", checked_wrong_count, "Error: Attempt to call a routine with 1 arguments when 2 were expected\n"},
      {"result", checked_wrong_result,
       "Error: Attempt to call an integer*4 function as if it were a real*4 function\n"},
  };
  for (const auto& c : cases) {
    // Each mismatch ends the program, so every caller gets a child of its own.
    auto r = in_program([c] { c.caller(reinterpret_cast<void*>(&CHECK_h), 1, 2); });
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
  auto suppressed = in_program([] {
    // The switch must be thrown in the same child as the call, since its effect ends with that
    // process. The mismatched call then goes through: 1 + 1000 * 2 = 2001.
    SUPPRESS_ARGUMENT_TYPE_CHECKS_h();
    std::printf("%d\n", checked_wrong_type(reinterpret_cast<void*>(&CHECK_h), 1, 2));
  });
  EXPECT_EQ(suppressed.out, "2001\n");
}

}  // namespace
