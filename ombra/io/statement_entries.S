# The I/O statement entries and LOCAL_SPACE#.  i386, GNU as.  The bodies are
# hidden C++ routines (statement_start.cpp, storage.cpp).
#
# A statement entry is called with the specifier list as its arguments (the
# caller removes them).  It saves, for IOJ#: ebp and ebx as they were at the
# call and the caller's stack position just past the return address (the
# first argument word; the body advances it past every word it consumes),
# then runs ombra_io_start_body(code, clear_in_progress, words, ebp, ebx)
# and returns what it returns in eax.  eax, ecx, edx are clobbered; ebx,
# esi, edi and ebp are kept.  Code 0 (IOSTART#, IOSTART1#) keeps the
# statement code already recorded.
        .intel_syntax noprefix
        .text

        .p2align 4
# in: eax = statement code, edx = 1 to clear the I/O-in-progress word,
#     ecx = offset of the first specifier-list word from esp.
.Lstatement_entry:
        add     ecx, esp
        push    ebp
        mov     ebp, esp
        and     esp, -16
        sub     esp, 12
        push    ebx
        push    dword ptr [ebp]         # the caller's ebp
        push    ecx
        push    edx
        push    eax
        call    ombra_io_start_body
        leave
        ret

.macro statement_entry name, code, clear
        .globl "\name"
        .type "\name", @function
        .p2align 4
"\name":
        mov     eax, \code
        mov     edx, \clear
        mov     ecx, 4
        jmp     .Lstatement_entry
.endm

        statement_entry "RSF1##", 1, 0
        statement_entry "WSF1##", 2, 0
        statement_entry "ENDF##", 3, 0
        statement_entry "RWIN##", 4, 0
        statement_entry "BACK##", 5, 0
        statement_entry "OPEN##", 6, 1
        statement_entry "CLOS##", 7, 1
        statement_entry "INQR##", 8, 1
        statement_entry "RSU1##", 9, 0
        statement_entry "WSU1##", 10, 0
        statement_entry "RDF1##", 11, 0
        statement_entry "WDF1##", 12, 0
        statement_entry "RDU1##", 13, 0
        statement_entry "WDU1##", 14, 0
        statement_entry "RNML##", 15, 0
        statement_entry "WNML##", 16, 0
        statement_entry "IO_INTERFACE#", 6, 1
        statement_entry "IOSTART#", 0, 0

# IOSTART1#: one ignored word, then the specifier list.
        .globl "IOSTART1#"
        .type "IOSTART1#", @function
        .p2align 4
"IOSTART1#":
        xor     eax, eax
        xor     edx, edx
        mov     ecx, 8
        jmp     .Lstatement_entry

# LOCAL_SPACE#(N): [esp+4] = address of the INTEGER*4 N (the caller removes
# it).  Reserves N bytes rounded up to 8 in the caller's frame: esp moves
# down by that amount, the return address and the argument word are
# rebuilt below the area, and every 4 KiB page on the way is touched, so
# after the caller removes its argument its stack top is the area.
# out: eax = the area's address.  ecx, edx clobbered.  A negative N, or one
# reaching past the stack limit, is run-time error 113 (no area then).
        .globl "LOCAL_SPACE#"
        .type "LOCAL_SPACE#", @function
        .p2align 4
"LOCAL_SPACE#":
        mov     eax, [esp+4]
        mov     ecx, esp
        push    ebp
        mov     ebp, esp
        and     esp, -16
        sub     esp, 8
        push    ecx                     # the stack top to grow from
        push    dword ptr [eax]         # N
        call    ombra_local_space_size  # eax = bytes to reserve (multiple of 8)
        leave
        mov     ecx, esp
        sub     ecx, eax                # the new stack top
        mov     edx, esp
1:      sub     edx, 4096
        cmp     edx, ecx
        jbe     2f
        test    dword ptr [edx], 0
        jmp     1b
2:      test    dword ptr [ecx], 0
        mov     edx, [esp]              # return address
        mov     eax, [esp+4]            # argument word
        mov     esp, ecx                # nothing is stored below esp
        mov     [esp], edx
        mov     [esp+4], eax
        lea     eax, [esp+8]
        ret

        .section .note.GNU-stack,"",@progbits
