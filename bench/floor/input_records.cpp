// The floor of bench_input_records formatted: the 10^6 records of
// (ES24.16,F12.3,I10) in formatted.dat read back with memchr and from_chars.
#include "floor.h"

using namespace floor_bench;

int main(int argc, char** argv) {
  const std::vector<char> data = read_all(argc > 1 ? argv[1] : "formatted.dat");
  const char* at = data.data();
  const char* end = at + data.size();
  double sum = 0;
  while (at < end) {
    const char* line_end = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (!line_end) line_end = end;
    double a = 0, b = 0;
    int n = 0;
    const char* field = take(at, 24, a);
    field = take(field, 12, b);
    take(field, 10, n);
    sum += a + b + n;
    at = line_end + 1;
  }
  std::printf("%.6e\n", sum);
}
