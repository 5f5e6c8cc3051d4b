// The floor of bench_unformatted_io small: 10^6 records of 16 bytes with
// their length markers written in one buffer, then read back and checked.
#include <cstdint>

#include "floor.h"

using namespace floor_bench;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* path = argv[1];
  constexpr int32_t kRecords = 1000000, kBytes = 16;
  {
    Output out(path);
    int32_t a[4] = {0, 1, 2, 3};
    for (int32_t r = 0; r < kRecords; ++r) {
      a[0] = r;
      char* at = out.room();
      std::memcpy(at, &kBytes, 4);
      std::memcpy(at + 4, a, kBytes);
      std::memcpy(at + 4 + kBytes, &kBytes, 4);
      out.commit(at + 8 + kBytes);
    }
  }
  const std::vector<char> data = read_all(path);
  long long sum = 0;
  for (const char* at = data.data(); at + 8 + kBytes <= data.data() + data.size();) {
    int32_t n, tail, first;
    std::memcpy(&n, at, 4);
    std::memcpy(&first, at + 4, 4);
    std::memcpy(&tail, at + 4 + n, 4);
    if (tail != n) return 1;
    sum += first;
    at += 8 + n;
  }
  ::unlink(path);
  std::printf("%lld\n", sum);
}
