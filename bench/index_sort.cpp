// DSORT# on random keys: 20 index sorts of 500000 doubles.  The same work
// in Fortran is index_sort.f90.
#include <cstdio>
#include <cstdint>
#include <vector>

#include "ombra/character.h"

int main() {
  const int32_t n = 500000;
  std::vector<double> keys(n);
  std::vector<int32_t> index(n);
  uint32_t s = 12345;
  auto next = [&] { return s = s * 1103515245u + 12345u; };
  double check = 0;
  for (int rep = 0; rep < 20; ++rep) {
    for (auto& k : keys) k = next() / 4294967296.0;
    DSORT_h(index.data(), keys.data(), &n);
    check += keys[index[n / 2 - 1] - 1];
  }
  std::printf("%.6f\n", check);
}
