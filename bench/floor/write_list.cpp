// The floor of bench_write_list: the same 10^6 list-directed records of a
// REAL*8 (F20.15 from 0.1 to 100, 1PE24.16 elsewhere) and an INTEGER.
#include <cmath>

#include "floor.h"

using namespace floor_bench;

int main(int argc, char** argv) {
  write_records(argc, argv, "write_list.dat", [](int i, char* at) {
    double x = i * 1.2345678901234567 + 0.1;
    *at++ = ' ';
    const double a = std::fabs(x);
    at = a >= 0.1 && a < 100.0 ? put_fixed(at, x, 15, 20) : put_scientific(at, x, 16, 24);
    *at++ = ' ';
    at = std::to_chars(at, at + 16, i).ptr;
    *at++ = '\n';
    return at;
  });
}
