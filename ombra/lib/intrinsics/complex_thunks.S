# The COMPLEX-valued intrinsics called by reference.  i386, GNU as.  Each
# body is a hidden C++ routine  void body(T* result, const A* a, const B* b)
# that stores the result in an area on this entry's stack.
        .intel_syntax noprefix
#include "ombra/lib/intrinsics/x87_state.inc"
        .text

# COMPLEX_RESULT name, body, size
#   in:  [esp+4] the address of the first argument, [esp+8] that of the
#        second for two-argument entries (not read by the others' bodies);
#        the caller removes them.
#   out: st(0) the real part, st(1) the imaginary part of the result,
#        rounded to REAL*4 (size 4) or REAL*8 (size 8).
#   eax, ecx, edx and every other integer register kept, and any values the
#   caller holds on the x87 stack (saved around the body when there are).
.macro COMPLEX_RESULT name, body, size
        .globl "\name"
        .type "\name", @function
        .p2align 4
"\name":
        push    eax
        push    ecx
        push    edx
        sub     esp, 16
        JUMP_IF_X87_HELD 1f
        mov     eax, esp
        push    dword ptr [esp+36]
        push    dword ptr [esp+36]
        push    eax
        call    \body
        add     esp, 12
2:
  .if \size == 4
        fld     dword ptr [esp+4]
        fld     dword ptr [esp]
  .else
        fld     qword ptr [esp+8]
        fld     qword ptr [esp]
  .endif
        add     esp, 16
        pop     edx
        pop     ecx
        pop     eax
        ret
1:      SAVE_X87
        lea     eax, [esp+108]
        push    dword ptr [esp+144]
        push    dword ptr [esp+144]
        push    eax
        call    \body
        add     esp, 12
        frstor  [esp]
        add     esp, 108
        jmp     2b
        .size "\name", . - "\name"
.endm

# The functions of one argument Z.
        COMPLEX_RESULT "CSIN#",  ombra_csin,  4
        COMPLEX_RESULT "CCOS#",  ombra_ccos,  4
        COMPLEX_RESULT "CEXP#",  ombra_cexp,  4
        COMPLEX_RESULT "CLOG#",  ombra_clog,  4
        COMPLEX_RESULT "CSQRT#", ombra_csqrt, 4
        COMPLEX_RESULT "CDSIN#", ombra_cdsin, 8
        COMPLEX_RESULT "CDCOS#", ombra_cdcos, 8
        COMPLEX_RESULT "CDEXP#", ombra_cdexp, 8
        COMPLEX_RESULT "CDLOG#", ombra_cdlog, 8
        COMPLEX_RESULT "CDSQR#", ombra_cdsqr, 8

# Powers (BASE, EXPONENT): complex ** integer, then complex ** complex with
# real and integer operands taken as (x, 0).
        COMPLEX_RESULT "XXCH#", ombra_power_ch, 4
        COMPLEX_RESULT "XXCI#", ombra_power_ci, 4
        COMPLEX_RESULT "XXCJ#", ombra_power_cj, 4
        COMPLEX_RESULT "XXZH#", ombra_power_zh, 8
        COMPLEX_RESULT "XXZI#", ombra_power_zi, 8
        COMPLEX_RESULT "XXZJ#", ombra_power_zj, 8
        COMPLEX_RESULT "XXCC#", ombra_power_cc, 4
        COMPLEX_RESULT "XXRC#", ombra_power_rc, 4
        COMPLEX_RESULT "XXCR#", ombra_power_cr, 4
        COMPLEX_RESULT "XXHC#", ombra_power_hc, 4
        COMPLEX_RESULT "XXIC#", ombra_power_ic, 4
        COMPLEX_RESULT "XXJC#", ombra_power_jc, 4
        COMPLEX_RESULT "XXZZ#", ombra_power_zz, 8
        COMPLEX_RESULT "XXRZ#", ombra_power_rz, 8
        COMPLEX_RESULT "XXZR#", ombra_power_zr, 8
        COMPLEX_RESULT "XXDZ#", ombra_power_dz, 8
        COMPLEX_RESULT "XXZD#", ombra_power_zd, 8
        COMPLEX_RESULT "XXCZ#", ombra_power_cz, 8
        COMPLEX_RESULT "XXZC#", ombra_power_zc, 8
        COMPLEX_RESULT "XXHZ#", ombra_power_hz, 8
        COMPLEX_RESULT "XXIZ#", ombra_power_iz, 8
        COMPLEX_RESULT "XXJZ#", ombra_power_jz, 8
        COMPLEX_RESULT "XXDC#", ombra_power_dc, 8
        COMPLEX_RESULT "XXCD#", ombra_power_cd, 8

        .section .note.GNU-stack,"",@progbits
