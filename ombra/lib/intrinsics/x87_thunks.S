# Intrinsic entries with operands on the x87 stack or in registers.  i386,
# GNU as.  Each body is a hidden C++ routine.
#
# Every entry here keeps eax, ecx, edx and all other integer registers but
# its result register, and the x87 registers below its operands.  The
# bodies follow the C convention, which wants an empty x87 stack: when the
# caller still holds values there (the tag of the new top is not "empty"
# once the operands are off), the whole x87 state is saved around the body
# (fnsave/frstor) and the caller's control word reloaded for it.
        .intel_syntax noprefix
#include "ombra/lib/intrinsics/x87_state.inc"
        .text

# X87_ENTRY name, body, count, bits
#   in:  count (1 or 2) operands on the x87 stack, the second on top;
#        bits = 8, 16 or 32: an integer operand in al, ax or eax as well.
#   out: the operands popped, the body's value pushed in their place.
#   The body is  long double body(const long double* top, int32_t n):
#   top[0] the operand that was on top, top[1] the one below, N the integer
#   operand sign-extended (0 when there is none).
.macro X87_ENTRY name, body, count, bits=0
        .globl "\name"
        .type "\name", @function
        .p2align 4
"\name":
        push    eax
        push    ecx
        push    edx
  .if \bits == 8
        movsx   ecx, al
  .elseif \bits == 16
        movsx   ecx, ax
  .elseif \bits == 32
        mov     ecx, eax
  .else
        xor     ecx, ecx
  .endif
        sub     esp, 24
        fstp    tbyte ptr [esp]
  .if \count == 2
        fstp    tbyte ptr [esp+12]
  .endif
        mov     edx, esp
        JUMP_IF_X87_HELD 1f
        push    ecx
        push    edx
        call    \body
        add     esp, 32
        pop     edx
        pop     ecx
        pop     eax
        ret
1:      SAVE_X87
        push    ecx
        lea     edx, [esp+112]
        push    edx
        call    \body
        add     esp, 8
        fstp    tbyte ptr [esp+108]
        frstor  [esp]
        fld     tbyte ptr [esp+108]
        add     esp, 132
        pop     edx
        pop     ecx
        pop     eax
        ret
        .size "\name", . - "\name"
.endm

# Elementary cores NAME#X: the operand on top (DTN2#X: X on top, Y below;
# CABS#X: the real part on top, the imaginary part below); the value left
# in extended precision.
        X87_ENTRY "EXP#X",  ombra_exp_x,   1
        X87_ENTRY "ALOG#X", ombra_ln_x,    1
        X87_ENTRY "AL10#X", ombra_log10_x, 1
        X87_ENTRY "ALG2#X", ombra_log2_x,  1
        X87_ENTRY "SIN#X",  ombra_sin_x,   1
        X87_ENTRY "COS#X",  ombra_cos_x,   1
        X87_ENTRY "TAN#X",  ombra_tan_x,   1
        X87_ENTRY "ASIN#X", ombra_asin_x,  1
        X87_ENTRY "ACOS#X", ombra_acos_x,  1
        X87_ENTRY "ATAN#X", ombra_atan_x,  1
        X87_ENTRY "DTN2#X", ombra_atan2_x, 2
        X87_ENTRY "SINH#X", ombra_sinh_x,  1
        X87_ENTRY "COSH#X", ombra_cosh_x,  1
        X87_ENTRY "TANH#X", ombra_tanh_x,  1
        X87_ENTRY "CABS#X", ombra_cabs_x,  2

# Real ** integer XXR?##, XXD?##: the base in st(0), the exponent in al, ax
# or eax.  The power replaces the base, rounded to REAL*4 or REAL*8.
        X87_ENTRY "XXRH##", ombra_power_r_int, 1, 8
        X87_ENTRY "XXRI##", ombra_power_r_int, 1, 16
        X87_ENTRY "XXRJ##", ombra_power_r_int, 1, 32
        X87_ENTRY "XXDH##", ombra_power_d_int, 1, 8
        X87_ENTRY "XXDI##", ombra_power_d_int, 1, 16
        X87_ENTRY "XXDJ##", ombra_power_d_int, 1, 32

# Real ** real: the base below, the exponent on top; both replaced by the
# power, rounded to REAL*4 for XXRR## and to REAL*8 otherwise.
        X87_ENTRY "XXRR##", ombra_power_r_real, 2
        X87_ENTRY "XXRD##", ombra_power_d_real, 2
        X87_ENTRY "XXDR##", ombra_power_d_real, 2
        X87_ENTRY "XXDD##", ombra_power_d_real, 2

# Integer ** real: the base in al, ax or eax, the exponent in st(0), which
# the power replaces (REAL*4 for an R exponent, REAL*8 for D).
        X87_ENTRY "XXHR##", ombra_power_int_r, 1, 8
        X87_ENTRY "XXHD##", ombra_power_int_d, 1, 8
        X87_ENTRY "XXIR##", ombra_power_int_r, 1, 16
        X87_ENTRY "XXID##", ombra_power_int_d, 1, 16
        X87_ENTRY "XXJR##", ombra_power_int_r, 1, 32
        X87_ENTRY "XXJD##", ombra_power_int_d, 1, 32

# INT_POWER name, body, base bits, exponent bits
#   in:  the base in al, ax or eax, the exponent in cl, cx or ecx.
#   out: the power in al (XXHH##), ax (16-bit arithmetic) or eax; the rest
#        of eax is undefined for the narrow results.  ecx, edx kept; the
#        x87 state is not touched.
#   The body is  uint64_t body(int32_t base, int32_t n), both sign-extended:
#   the power in eax and 0 in edx, or an error number in edx, which is
#   reported behind a save of the x87 state (a returning report gives 0).
.macro INT_POWER name, body, bbits, nbits
        .globl "\name"
        .type "\name", @function
        .p2align 4
"\name":
        push    ecx
        push    edx
  .if \bbits == 8
        movsx   eax, al
  .elseif \bbits == 16
        movsx   eax, ax
  .endif
  .if \nbits == 8
        movsx   ecx, cl
  .elseif \nbits == 16
        movsx   ecx, cx
  .endif
        push    ecx
        push    eax
        call    \body
        add     esp, 8
        test    edx, edx
        jnz     1f
        pop     edx
        pop     ecx
        ret
1:      call    int_power_failed
        pop     edx
        pop     ecx
        ret
        .size "\name", . - "\name"
.endm

# The error EDX of an integer power, reported with the x87 state saved;
# eax := 0.  ecx, edx clobbered.
        .type int_power_failed, @function
        .p2align 4
int_power_failed:
        SAVE_X87
        push    edx
        call    ombra_power_fail
        add     esp, 4
        frstor  [esp]
        add     esp, 108
        xor     eax, eax
        ret
        .size int_power_failed, . - int_power_failed

        INT_POWER "XXHH##", ombra_power_byte, 8, 8
        INT_POWER "XXHI##", ombra_power_short, 8, 16
        INT_POWER "XXIH##", ombra_power_short, 16, 8
        INT_POWER "XXII##", ombra_power_short, 16, 16
        INT_POWER "XXJJ##", ombra_power_long, 32, 32
        INT_POWER "XXIJ##", ombra_power_long, 16, 32
        INT_POWER "XXJI##", ombra_power_long, 32, 16
        INT_POWER "XXHJ##", ombra_power_long, 8, 32
        INT_POWER "XXJH##", ombra_power_long, 32, 8

# CMPY##: in  st(0) a, st(1) b, st(2) c, st(3) d (the first operand a + bi
#         on top of the second c + di);
#         out st(0) ac - bd, st(1) ad + bc, in extended precision.
# CDIV##: in  st(0) c, st(1) d (the divisor c + di), st(2) a, st(3) b;
#         out st(0) (ac + bd)/(c^2 + d^2), st(1) (bc - ad)/(c^2 + d^2),
#         without scaling.
# No integer register is changed (the flags are).  Both work in the x87
# registers when the two beyond the operands are free, the common case;
# otherwise they pop their operands into memory first and never need more
# than the four registers the operands held.
        .globl "CMPY##"
        .type "CMPY##", @function
        .p2align 4
"CMPY##":
        JUMP_UNLESS_TWO_FREE 1f
        fld     st(0)                   # a a b c d
        fmul    st, st(3)               # ac a b c d
        fld     st(2)
        fmul    st, st(5)               # bd ac a b c d
        fsubp   st(1), st               # ac-bd a b c d
        fxch    st(1)
        fmulp   st(4), st               # re b c ad
        fxch    st(1)
        fmulp   st(2), st               # re bc ad
        fxch    st(1)
        faddp   st(2), st               # re im
        ret
1:      sub     esp, 48
        fstp    tbyte ptr [esp]         # a
        fstp    tbyte ptr [esp+12]      # b
        fstp    tbyte ptr [esp+24]      # c
        fstp    tbyte ptr [esp+36]      # d
        fld     tbyte ptr [esp]
        fld     tbyte ptr [esp+36]
        fmulp   st(1), st               # ad
        fld     tbyte ptr [esp+12]
        fld     tbyte ptr [esp+24]
        fmulp   st(1), st               # bc ad
        faddp   st(1), st               # im
        fld     tbyte ptr [esp]
        fld     tbyte ptr [esp+24]
        fmulp   st(1), st               # ac im
        fld     tbyte ptr [esp+12]
        fld     tbyte ptr [esp+36]
        fmulp   st(1), st               # bd ac im
        fsubp   st(1), st               # re im
        add     esp, 48
        ret
        .size "CMPY##", . - "CMPY##"

        .globl "CDIV##"
        .type "CDIV##", @function
        .p2align 4
"CDIV##":
        JUMP_UNLESS_TWO_FREE 1f
        fld     st(2)                   # a c d a b
        fmul    st, st(1)               # ac c d a b
        fld     st(4)
        fmul    st, st(3)               # bd ac c d a b
        faddp   st(1), st               # ac+bd c d a b
        fxch    st(4)                   # b c d a n
        fmul    st, st(1)               # bc c d a n
        fxch    st(3)                   # a c d bc n
        fmul    st, st(2)               # ad c d bc n
        fsubp   st(3), st               # c d bc-ad n
        fmul    st, st(0)
        fxch    st(1)
        fmul    st, st(0)
        faddp   st(1), st               # c^2+d^2 m n
        fdiv    st(2), st
        fdivp   st(1), st               # im re
        fxch    st(1)
        ret
1:      sub     esp, 60
        fstp    tbyte ptr [esp]         # c
        fstp    tbyte ptr [esp+12]      # d
        fstp    tbyte ptr [esp+24]      # a
        fstp    tbyte ptr [esp+36]      # b
        fld     tbyte ptr [esp]
        fmul    st, st(0)
        fld     tbyte ptr [esp+12]
        fmul    st, st(0)
        faddp   st(1), st
        fstp    tbyte ptr [esp+48]      # c^2 + d^2
        fld     tbyte ptr [esp+36]
        fld     tbyte ptr [esp]
        fmulp   st(1), st               # bc
        fld     tbyte ptr [esp+24]
        fld     tbyte ptr [esp+12]
        fmulp   st(1), st               # ad bc
        fsubp   st(1), st               # bc - ad
        fld     tbyte ptr [esp+48]
        fdivp   st(1), st               # im
        fld     tbyte ptr [esp+24]
        fld     tbyte ptr [esp]
        fmulp   st(1), st               # ac im
        fld     tbyte ptr [esp+36]
        fld     tbyte ptr [esp+12]
        fmulp   st(1), st               # bd ac im
        faddp   st(1), st
        fld     tbyte ptr [esp+48]
        fdivp   st(1), st               # re im
        add     esp, 60
        ret
        .size "CDIV##", . - "CDIV##"

        .section .note.GNU-stack, "", @progbits
