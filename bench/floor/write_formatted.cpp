// The floor of bench_write_formatted: the same 10^6 records of
// (ES24.16,F12.3,I10) by plain means.
#include "floor.h"

using namespace floor_bench;

int main(int argc, char** argv) {
  write_records(argc, argv, "write_formatted.dat", [](int i, char* at) {
    double x = i * 1.2345678901234567 + 0.1;
    at = put_scientific(at, x * 1.0e-3, 16, 24);
    at = put_fixed(at, x, 3, 12);
    at = put_integer(at, i, 10);
    *at++ = '\n';
    return at;
  });
}
