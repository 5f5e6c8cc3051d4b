/* 10^7 calls of one Fortran 77 intrinsic through the entry compiled code
 * uses: dexp dlog dsin datn2 (by reference), xxdd (real ** real on the x87
 * stack), xxjj (integer ** integer in registers), cdiv (four x87 operands),
 * random (RANDOM#), or 10^8 calls of PROFILE# (profile).  gf_f77_intrinsics
 * does the same work under gfortran. */
#include <stdio.h>
#include <string.h>

#include "ombra/intrinsics.h"

/* Calls one chosen entry in a loop over a thousand arguments prepared by fill, which keeps
   argument generation out of the loop. Entries with an ordinary C interface are called directly;
   the others go through small assembly wrappers that load the registers or the x87 stack. */
enum { kCalls = 10000000, kArgs = 1000 };

/* The # in these symbols is not valid in a C name, hence the labels; void(void) only supplies an
   address, not the real calling convention. */
extern void xxdd_entry(void) __asm__("\"XXDD##\"");
extern void xxjj_entry(void) __asm__("\"XXJJ##\"");
extern void cdiv_entry(void) __asm__("\"CDIV##\"");
extern void profile_entry(void) __asm__("\"PROFILE#\"");

static double xd[kArgs], yd[kArgs];

static void fill(double lo, double hi) {
  for (int i = 0; i < kArgs; ++i) {
    xd[i] = lo + (hi - lo) * (i + 0.5) / kArgs;
    /* 7919 shares no factor with 1000, so yd holds the values of xd in a shuffled order. */
    yd[i] = lo + (hi - lo) * ((i * 7919) % kArgs + 0.5) / kArgs;
  }
}

static double power(void (*entry)(void), double base, double e) {
  double r;
  /* The exponent is pushed last and sits on top; the entry must replace both operands by one
     result, which fstpl pops. */
  __asm__ volatile("fldl %1\n\tfldl %2\n\tcall *%3\n\tfstpl %0" : "=m"(r) : "m"(base), "m"(e), "r"(entry) : "st");
  return r;
}

static int32_t int_power(void (*entry)(void), int32_t base, int32_t n) {
  int32_t r;
  __asm__ volatile("call *%3" : "=a"(r) : "a"(base), "c"(n), "r"(entry) : "edx", "memory");
  return r;
}

/* (a + bi) / (c + di): the divisor on top. */
static double divide(void (*entry)(void), double a, double b, double c, double d) {
  double re, im;
  /* Pushed as b, a, d, c, so each real part lies above its imaginary part; the quotient comes back
     the same way, real part first. */
  __asm__ volatile("fldl %2\n\tfldl %3\n\tfldl %4\n\tfldl %5\n\tcall *%6\n\tfstpl %0\n\tfstpl %1"
                   : "=m"(re), "=m"(im)
                   : "m"(b), "m"(a), "m"(d), "m"(c), "r"(entry)
                   : "st");
  return re + im;
}

static void profile_calls(void (*entry)(void)) {
  /* The 4-byte 7 sits in the instruction stream after the call, so the entry has to return past
     it. */
  for (int i = 0; i < 10 * kCalls; ++i) __asm__ volatile("call *%0\n\t.long 7" : : "r"(entry) : "memory");
}

int main(int argc, char **argv) {
  const char *name = argc > 1 ? argv[1] : "dexp";
  double s = 0;
  fill(0.5, 10.0);
  if (!strcmp(name, "dexp")) for (int i = 0; i < kCalls; ++i) s += DEXP_h(&xd[i % kArgs]);
  else if (!strcmp(name, "dlog")) for (int i = 0; i < kCalls; ++i) s += DLOG_h(&xd[i % kArgs]);
  else if (!strcmp(name, "dsin")) for (int i = 0; i < kCalls; ++i) s += DSIN_h(&xd[i % kArgs]);
  else if (!strcmp(name, "datn2")) for (int i = 0; i < kCalls; ++i) s += DATN2_h(&yd[i % kArgs], &xd[i % kArgs]);
  else if (!strcmp(name, "xxdd")) for (int i = 0; i < kCalls; ++i) s += power(xxdd_entry, xd[i % kArgs], yd[i % kArgs]);
  else if (!strcmp(name, "xxjj"))
    for (int i = 0; i < kCalls; ++i) {
      const int32_t base = i % 7 - 3, n = i % 13;
      /* Avoids 0 ** 0, which first comes up at i = 52 (52 % 7 = 3, 52 % 13 = 0), by using base 1. */
      s += int_power(xxjj_entry, base == 0 && n == 0 ? 1 : base, n);
    }
  else if (!strcmp(name, "cdiv"))
    for (int i = 0; i < kCalls; ++i) {
      const int k = i % kArgs;
      s += divide(cdiv_entry, xd[k], yd[k], yd[(k + 1) % kArgs], xd[(k + 3) % kArgs]);
    }
  else if (!strcmp(name, "random")) for (int i = 0; i < kCalls; ++i) s += RANDOM_h();
  else if (!strcmp(name, "profile")) profile_calls(profile_entry);
  else {
    fprintf(stderr, "unknown case %s\n", name);
    return 2;
  }
  printf("%s %.6g\n", name, s);
  return 0;
}
