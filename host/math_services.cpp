// The square-root recovery service.  The operand travels through memory in
// the 80-bit form (FSTP/FLD of that form raise nothing, even for a
// signalling NaN); a NaN gets its quiet bit set, any other value is replaced
// by the default NaN (sign set, mantissa 0xC000000000000000).
#include "host/math_services.h"

asm(R"(
    .text
    .globl  host_sqrt_recovery
    .hidden host_sqrt_recovery
    .type   host_sqrt_recovery, @function
host_sqrt_recovery:
    subl    $12, %esp
    fstpt   (%esp)
    movzwl  8(%esp), %eax
    andl    $0x7fff, %eax
    cmpl    $0x7fff, %eax
    jne     1f
    movl    4(%esp), %eax
    andl    $0x7fffffff, %eax
    orl     (%esp), %eax
    jz      1f
    orl     $0x40000000, 4(%esp)
    jmp     2f
1:  movl    $0, (%esp)
    movl    $0xc0000000, 4(%esp)
    movw    $0xffff, 8(%esp)
2:  fldt    (%esp)
    addl    $12, %esp
    ret
    .size   host_sqrt_recovery, .-host_sqrt_recovery
)");
