# Character compiler support whose result or operand removal does not fit
# the C calling convention.  i386, GNU as.
        .intel_syntax noprefix
        .text

# CCOMP#(a, a_len, b, b_len): by value, the caller removes them.
# out: eax = -1, 0, 1; the flags as after comparing eax+1 with 1, so je/jne,
#      jl/jg and jb/ja all read "first against second".  ecx, edx clobbered.
        .globl "CCOMP#"
        .type "CCOMP#", @function
        .p2align 4
"CCOMP#":
        push    dword ptr [esp+16]
        push    dword ptr [esp+16]
        push    dword ptr [esp+16]
        push    dword ptr [esp+16]
        call    ombra_ccomp_body
        add     esp, 16
        lea     ecx, [eax+1]
        cmp     ecx, 1
        ret

# CONCAT#(n, dst, dst_len, p1, l1, ..., pn, ln): by value; removes its own
# 3 + 2n operands.  eax, ecx, edx clobbered.
        .globl "CONCAT#"
        .type "CONCAT#", @function
        .p2align 4
"CONCAT#":
        lea     eax, [esp+4]
        push    eax
        call    ombra_concat_body
        add     esp, 4
        mov     ecx, [esp+4]
        pop     edx
        lea     esp, [esp+ecx*8+12]
        jmp     edx

# RETURNED_CSTRING#(STRING, LENGTH): by reference; the C string is taken
# from eax, the result of the C function just called.  The caller removes
# the operands; eax, ecx, edx clobbered.
        .globl "RETURNED_CSTRING#"
        .type "RETURNED_CSTRING#", @function
        .p2align 4
"RETURNED_CSTRING#":
        push    eax
        push    dword ptr [esp+12]
        push    dword ptr [esp+12]
        call    ombra_returned_cstring_body
        add     esp, 12
        ret

        .section .note.GNU-stack,"",@progbits
