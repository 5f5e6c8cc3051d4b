/* 10^7 calls of one mathematical intrinsic, or RANDOM_NUMBER over a
 * 10^6-element array ten times, as compiled code makes them.  The argument
 * names the case: sqrt_r sqrt_d exp_r exp_d log_r log_d sin_r sin_d atan2_r
 * atan2_d random_r random_d.  gf_mathematics does the same under gfortran. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/mathematics.h"
#include "vexil/random_clock.h"

enum { kCalls = 10000000, kArgs = 1000, kArray = 1000000 };

static float xr[kArgs], yr[kArgs];
static double xd[kArgs], yd[kArgs];

/* Arguments in [lo, hi), the same on both sides. */
static void fill(double lo, double hi) {
  for (int i = 0; i < kArgs; ++i) {
    xd[i] = lo + (hi - lo) * (i + 0.5) / kArgs;
    yd[i] = lo + (hi - lo) * ((i * 7919) % kArgs + 0.5) / kArgs;
    xr[i] = (float)xd[i];
    yr[i] = (float)yd[i];
  }
}

#define LOOP_R(call) for (int i = 0; i < kCalls; ++i) { int k = i % kArgs; s += (float)(call); }
#define LOOP_D(call) for (int i = 0; i < kCalls; ++i) { int k = i % kArgs; s += (double)(call); }

int main(int argc, char **argv) {
  const char *name = argc > 1 ? argv[1] : "sqrt_d";
  double s = 0;
  if (!strncmp(name, "sqrt", 4) || !strncmp(name, "log", 3)) fill(0.01, 100.0);
  else fill(-10.0, 10.0);
  if (!strcmp(name, "sqrt_r")) LOOP_R(sqrt_r(&xr[k]))
  else if (!strcmp(name, "sqrt_d")) LOOP_D(sqrt_d(&xd[k]))
  else if (!strcmp(name, "exp_r")) LOOP_R(exp_r(&xr[k]))
  else if (!strcmp(name, "exp_d")) LOOP_D(exp_d(&xd[k]))
  else if (!strcmp(name, "log_r")) LOOP_R(log_r(&xr[k]))
  else if (!strcmp(name, "log_d")) LOOP_D(log_d(&xd[k]))
  else if (!strcmp(name, "sin_r")) LOOP_R(sin_r(&xr[k]))
  else if (!strcmp(name, "sin_d")) LOOP_D(sin_d(&xd[k]))
  else if (!strcmp(name, "atan2_r")) LOOP_R(atan2_r(&yr[k], &xr[k]))
  else if (!strcmp(name, "atan2_d")) LOOP_D(atan2_d(&yd[k], &xd[k]))
  else if (!strcmp(name, "random_r") || !strcmp(name, "random_d")) {
    int real = !strcmp(name, "random_r");
    float *ar = malloc(sizeof(float) * kArray);
    double *ad = malloc(sizeof(double) * kArray);
    int32_t one = 1;
    ptr_desc seed = {&one, -4, {{1, 4, 1}}};
    put_random_seed(&seed);
    for (int pass = 0; pass < 10; ++pass) {
      if (real) for (int i = 0; i < kArray; ++i) ar[i] = (float)random90();
      else for (int i = 0; i < kArray; ++i) ad[i] = random90();
      s += real ? ar[kArray / 2] : ad[kArray / 2];
    }
    free(ar);
    free(ad);
  } else {
    fprintf(stderr, "unknown case %s\n", name);
    return 2;
  }
  printf("%s %.6g\n", name, s);
  return 0;
}
