// The floor of bench_write_formatted: the same 10^6 records of
// (ES24.16,F12.3,I10) by plain means.
#include "floor.h"

using namespace floor_bench;

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "write_formatted.dat";
  {
    Output out(path);
    for (int i = 0; i < 1000000; ++i) {
      double x = i * 1.2345678901234567 + 0.1;
      char* at = out.room();
      at = put_scientific(at, x * 1.0e-3, 16, 24);
      at = put_fixed(at, x, 3, 12);
      at = put_integer(at, i, 10);
      *at++ = '\n';
      out.commit(at);
    }
  }
  if (argc <= 1) ::unlink(path);
}
