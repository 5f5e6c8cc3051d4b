// PROFILE# called as compiled code calls it, the counter number in line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ombra/blocks.h"

extern "C" {
extern int32_t* ombra_profile_counts;
extern uint32_t ombra_profile_capacity;
void profile_1();
void profile_3();
void profile_3000();
void profile_0();
void profile_minus_5();
void profile_max();
// Calls PROFILE# (counter 5) with known registers, overflow, sign and carry
// set, zero clear, and two x87
// values; stores eax, ecx, edx, ebx, esi, edi, ebp, eflags, then the x87
// values (pi, 1) as doubles.
void profile_state(uint32_t* out);
}

asm(R"(
        .text
        .intel_syntax noprefix
.macro PROFILE_CALLER name, k
        .type \name, @function
\name:
        call    "PROFILE#"
        .long   \k
        ret
.endm
        PROFILE_CALLER profile_1, 1
        PROFILE_CALLER profile_3, 3
        PROFILE_CALLER profile_3000, 3000
        PROFILE_CALLER profile_0, 0
        PROFILE_CALLER profile_minus_5, -5
        PROFILE_CALLER profile_max, 2147483647

        .type profile_state, @function
profile_state:
        push    ebp
        push    ebx
        push    esi
        push    edi
        fld1
        fldpi
        mov     al, 0x7F
        add     al, 1
        mov     eax, 0x11111111
        mov     ecx, 0x22222222
        mov     edx, 0x33333333
        mov     ebx, 0x44444444
        mov     esi, 0x55555555
        mov     edi, 0x66666666
        mov     ebp, 0x77777777
        stc
        call    "PROFILE#"
        .long   5
        pushfd
        push    eax
        mov     eax, [esp+28]
        mov     [eax+4], ecx
        mov     [eax+8], edx
        mov     [eax+12], ebx
        mov     [eax+16], esi
        mov     [eax+20], edi
        mov     [eax+24], ebp
        pop     ecx
        mov     [eax], ecx
        pop     ecx
        mov     [eax+28], ecx
        fstp    qword ptr [eax+32]
        fstp    qword ptr [eax+40]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
        .att_syntax
)");

namespace {

void expect_state_kept() {
  uint32_t out[12] = {};
  profile_state(out);
  const uint32_t want[7] = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666, 0x77777777};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(out[k], want[k]) << k;
  EXPECT_EQ(out[7] & 0x8C1, 0x881u) << "overflow, sign, carry set; zero clear";
  double pi, one;
  std::memcpy(&pi, out + 8, 8);
  std::memcpy(&one, out + 10, 8);
  EXPECT_EQ(pi, M_PI);
  EXPECT_EQ(one, 1.0);
}

// One test: the table lives for the process, so the steps build on each other.
// It starts from no table, as a program does, even when this process ran it before.
TEST(Profile, CountsGrowthAndBadNumbers) {
  std::free(ombra_profile_counts);
  ombra_profile_counts = nullptr;
  ombra_profile_capacity = 0;
  expect_state_kept();  // the first call: arming and the table, behind the save
  EXPECT_EQ(LIBCOM_h_.preexit_flag, 1);
  ASSERT_EQ(ombra_profile_capacity, 1024u);
  EXPECT_EQ(ombra_profile_counts[4], 1);
  expect_state_kept();  // in line
  EXPECT_EQ(ombra_profile_counts[4], 2);
  profile_1();
  profile_3();
  profile_3();
  EXPECT_EQ(ombra_profile_counts[0], 1);
  EXPECT_EQ(ombra_profile_counts[2], 2);
  profile_3000();
  ASSERT_EQ(ombra_profile_capacity, 3072u);
  EXPECT_EQ(ombra_profile_counts[2999], 1);
  EXPECT_EQ(ombra_profile_counts[2], 2);
  EXPECT_EQ(ombra_profile_counts[3071], 0);
  profile_0();
  profile_minus_5();
  profile_max();  // the table cannot grow so far: no count, no write
  EXPECT_EQ(ombra_profile_capacity, 3072u);
  ombra_profile_counts[0] = INT32_MAX;
  profile_1();
  EXPECT_EQ(ombra_profile_counts[0], INT32_MIN);
  profile_1();
  EXPECT_EQ(ombra_profile_counts[0], INT32_MIN);
}

}  // namespace
