# PROFILE#: called by compiled code at each profiled point.  i386, GNU as.
#   in:  the 32-bit counter number K stands right after the call.
#   out: returns past K.  Every register, the flags and the x87 and SSE
#        state are as they were.  Counter K (from 1) is increased by one
#        unless it is negative, counting unsigned, so a count passing
#        2^31 - 1 turns negative and stays.
# K inside the table is counted here; the first call, K outside the table
# and K below 1 go to ombra_profile_slow behind pushad and fxsave.  The
# flags are kept through lahf/sahf and seto, which cost far less than
# pushfd/popfd; the entry changes no other flag (DF, IF, TF).
        .intel_syntax noprefix
        .text
        .globl "PROFILE#"
        .type "PROFILE#", @function
        .p2align 4
"PROFILE#":
        push    eax
        push    ecx
        seto    al                      # the flags without pushfd/popfd:
        lahf                            # OF in al, SF ZF AF PF CF in ah
        push    eax
        call    .Lprofile_pc
        .att_syntax prefix              # the GOT address in the form both gas and clang take
        addl    $_GLOBAL_OFFSET_TABLE_, %ecx
        .intel_syntax noprefix
        mov     eax, [esp+12]
        mov     eax, [eax]
        dec     eax
        cmp     eax, DWORD PTR ombra_profile_capacity@GOTOFF[ecx]
        jae     3f
        mov     ecx, DWORD PTR ombra_profile_counts@GOTOFF[ecx]
        lea     ecx, [ecx + eax*4]
        cmp     dword ptr [ecx], 0
        jl      2f
        inc     dword ptr [ecx]
2:      add     dword ptr [esp+12], 4   # past K
        pop     eax
        add     al, 0x7F                # OF again
        sahf                            # and the others
        pop     ecx
        pop     eax
        ret
3:      inc     eax
        pushad
        mov     ebp, esp
        sub     esp, 528
        and     esp, -16
        fxsave  [esp]
        fninit
        sub     esp, 12
        push    eax
        call    ombra_profile_slow
        add     esp, 16
        fxrstor [esp]
        mov     esp, ebp
        popad
        jmp     2b
.Lprofile_pc:
        mov     ecx, [esp]
        ret
        .size "PROFILE#", . - "PROFILE#"

        .section .note.GNU-stack,"",@progbits
