# Entries of the error system whose operands or exits do not fit the C
# calling convention.  i386, GNU as.  Each body is a hidden C++ routine.
        .intel_syntax noprefix
        .text

# FAIL1#(N, R): N and R by value on the stack.  Reports error N; when the
# report returns (debugger), removes both operands and jumps to R with the
# stack as it was before they were pushed.  eax, ecx, edx are clobbered.
        .globl "FAIL1#"
        .type "FAIL1#", @function
        .p2align 4
"FAIL1#":
        push    dword ptr [esp+4]
        call    ombra_fail1_body
        add     esp, 4
        pop     ecx                     # own return address: not used
        pop     ecx                     # N
        pop     ecx                     # R
        jmp     ecx

# CHECK#: called by a checked routine right after "push ebp; mov ebp, esp".
#   in:  [esp] = address of the inline data after the call (jmp rel32 6+E,
#        16-bit argument-word count W, 32-bit word, E type codes);
#        ebp = the routine's frame, [ebp+4] its return address (where the
#        caller's mark 0x90 0xE9, count A, A type codes may stand).
#   out: returns past the inline data (through its jmp); eax = address of
#        the argument words to read: ebp+8 when the caller passed a checked
#        list, otherwise a copy of the W words followed by E words of
#        0x7FFFFFF0 placed below the routine's frame (esp is lowered; the
#        routine's "leave" restores it).  ebx, esi, edi, ebp preserved.
        .globl "CHECK#"
        .type "CHECK#", @function
        .p2align 4
"CHECK#":
        push    ebp
        push    dword ptr [esp+4]
        call    ombra_check_body
        add     esp, 8
        test    eax, eax
        jnz     1f
        lea     eax, [ebp+8]
        ret
1:      pop     ecx                     # the inline data address
        sub     esp, eax
        mov     edx, esp                # the substitute area
        push    ecx
        push    ecx
        push    ebp
        push    edx
        call    ombra_check_fill
        add     esp, 12
        ret

# UNDEF#: [esp+4] = the variable's address (the caller removes it); the
# byte at the return address is the type code 1-10.  Error 112 when the
# variable is undefined.  Returns past the type byte with the value:
#   1 INTEGER*2, 7 LOGICAL*2: eax (sign-extended 16 bits)
#   2 INTEGER*4, 8 LOGICAL*4: eax
#   3 REAL*4, 4 REAL*8: st(0)
#   9 INTEGER*1, 10 LOGICAL*1: eax (sign-extended 8 bits)
#   5 COMPLEX*8, 6 COMPLEX*16, other codes: eax = the variable's address
# ecx and edx are clobbered.
        .globl "UNDEF#"
        .type "UNDEF#", @function
        .p2align 4
"UNDEF#":
        mov     eax, [esp]
        movzx   eax, byte ptr [eax]
        push    eax
        push    dword ptr [esp+8]
        call    ombra_undef_body        # returns the type code
        add     esp, 8
        inc     dword ptr [esp]
        mov     ecx, [esp+4]
        cmp     eax, 1
        je      .Li2
        cmp     eax, 7
        je      .Li2
        cmp     eax, 2
        je      .Li4
        cmp     eax, 8
        je      .Li4
        cmp     eax, 3
        je      .Lr4
        cmp     eax, 4
        je      .Lr8
        cmp     eax, 9
        je      .Li1
        cmp     eax, 10
        je      .Li1
        mov     eax, ecx
        ret
.Li2:   movsx   eax, word ptr [ecx]
        ret
.Li4:   mov     eax, [ecx]
        ret
.Lr4:   fld     dword ptr [ecx]
        ret
.Lr8:   fld     qword ptr [ecx]
        ret
.Li1:   movsx   eax, byte ptr [ecx]
        ret

# LABEL#(REC, ADDR): REC by reference (four words), ADDR by value.
# REC(1) := ADDR, REC(2) := ebp (the caller's frame), REC(4) := the
# caller's esp just after this call returns.  Returns -1 in eax; ecx
# clobbered; the caller removes the operands.
        .globl "LABEL#"
        .type "LABEL#", @function
        .p2align 4
"LABEL#":
        mov     eax, [esp+4]
        mov     ecx, [esp+8]
        mov     [eax], ecx
        mov     [eax+4], ebp
        lea     ecx, [esp+4]
        mov     [eax+12], ecx
        mov     eax, -1
        ret

# JUMP#(REC): resumes at REC(1) with ebp := REC(2), esp := REC(4).
        .globl "JUMP#"
        .type "JUMP#", @function
        .p2align 4
"JUMP#":
        mov     eax, [esp+4]
        mov     ecx, [eax]
        mov     ebp, [eax+4]
        mov     esp, [eax+12]
        jmp     ecx

# IOJ#(L): L by reference, a word holding a code address.  Resumes there
# with ebp, ebx and esp from the caller state the I/O statement entry saved
# in IOF77#_ (frame, ebx, stack position).
        .globl "IOJ#"
        .type "IOJ#", @function
        .p2align 4
"IOJ#":
        mov     eax, [esp+4]
        push    dword ptr [eax]
        call    ombra_saved_caller
        pop     ecx
        mov     ebp, [eax]
        mov     ebx, [eax+4]
        mov     esp, [eax+8]
        jmp     ecx

# CALL#(P, arguments...): P by reference, a word holding a routine's
# address.  The routine runs with the remaining arguments and returns
# straight to the caller of CALL#; the word of P has been taken off the
# stack (the caller removes only the routine's own arguments).  eax and
# ecx are clobbered on the way in; the routine's own contract holds after.
        .globl "CALL#"
        .type "CALL#", @function
        .p2align 4
"CALL#":
        mov     eax, [esp+4]
        mov     eax, [eax]
        pop     ecx
        mov     [esp], ecx
        jmp     eax

        .section .note.GNU-stack,"",@progbits
