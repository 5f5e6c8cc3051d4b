// What the floor programs share: each makes the same bytes as a benchmark of
// the run time by the fastest plain means (exact digits by one scaling in
// extended precision with std::to_chars near a half, one large buffer
// written with write(2), memchr and from_chars to read), so that the
// benchmark's time over the floor's is what the run time costs.  std::to_chars
// with a precision for every number makes the same bytes but takes about
// 1.7 times as long as the scaling (340 against 195 ms for the formatted
// WRITE), so the scaling stays.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace floor_bench {

// Output gathered in one large buffer and written in big pieces.
class Output {
 public:
  explicit Output(const char* path)
      : fd_(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)), buffer_(kSize + kSlack) {
    if (fd_ < 0) std::exit(1);
  }
  ~Output() {
    flush();
    ::close(fd_);
  }
  // Room for one record of at most kSlack bytes at the end of the data.
  char* room() {
    if (used_ > kSize) flush();
    return buffer_.data() + used_;
  }
  void commit(char* end) { used_ = static_cast<size_t>(end - buffer_.data()); }
  void flush() {
    for (size_t done = 0; done < used_;) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
      if (n <= 0) std::exit(1);
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  static constexpr size_t kSize = size_t{1} << 20;
  static constexpr size_t kSlack = 4096;
  int fd_;
  std::vector<char> buffer_;
  size_t used_ = 0;
};

// 10^6 records made by MAKE (record number, where it goes; returns its
// end) into PATH, which is removed afterwards unless it was given.
template <typename Make>
void write_records(int argc, char** argv, const char* default_path, Make make) {
  const char* path = argc > 1 ? argv[1] : default_path;
  {
    Output out(path);
    for (int i = 0; i < 1000000; ++i) out.commit(make(i, out.room()));
  }
  if (argc <= 1) ::unlink(path);
}

// The whole file, read in one piece.
inline std::vector<char> read_all(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) std::exit(1);
  std::vector<char> data(static_cast<size_t>(st.st_size));
  for (size_t done = 0; done < data.size();) {
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n <= 0) std::exit(1);
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return data;
}

// TEXT (N characters) right-justified in a field of W.
inline char* justify(char* at, const char* text, size_t n, size_t w) {
  if (n > w) {
    std::memset(at, '*', w);
    return at + w;
  }
  std::memset(at, ' ', w - n);
  std::memcpy(at + w - n, text, n);
  return at + w;
}

// Iw.
inline char* put_integer(char* at, int value, size_t w) {
  char text[16];
  const auto r = std::to_chars(text, text + sizeof text, value);
  return justify(at, text, static_cast<size_t>(r.ptr - text), w);
}

// Powers of ten, exact in extended precision up to 10^27.
inline long double power_of_ten(int n) {
  static const long double table[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                      1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  return table[n];
}

// The decimal digits of V (below 10^19): 32-bit conversions only, one
// 64-bit division.
inline size_t digits_of(unsigned long long v, char* digits) {
  if (v <= UINT32_MAX) return static_cast<size_t>(std::to_chars(digits, digits + 12, static_cast<uint32_t>(v)).ptr - digits);
  const unsigned long long high = v / 1000000000u;
  const auto low = static_cast<uint32_t>(v - high * 1000000000u);
  size_t n = digits_of(high, digits);
  char tail[12];
  const size_t t = static_cast<size_t>(std::to_chars(tail, tail + sizeof tail, low).ptr - tail);
  std::memset(digits + n, '0', 9 - t);
  std::memcpy(digits + n + 9 - t, tail, t);
  return n + 9;
}

// The digits of the integer V with a point before its last D: "ddd.ddd".
inline size_t point_digits(char* text, unsigned long long v, int d) {
  char digits[24];
  size_t n = digits_of(v, digits), out = 0;
  const size_t frac = static_cast<size_t>(d);
  if (n <= frac) {  // 0.00ddd
    text[out++] = '0';
    text[out++] = '.';
    for (size_t i = n; i < frac; ++i) text[out++] = '0';
    std::memcpy(text + out, digits, n);
    return out + n;
  }
  std::memcpy(text, digits, n - frac);
  out = n - frac;
  text[out++] = '.';
  std::memcpy(text + out, digits + n - frac, frac);
  return out + frac;
}

// X times SCALE rounded to an integer in one extended multiplication; false
// when the product lies too near a half for that rounding to be sure.
inline bool scaled_integer(double x, long double scale, unsigned long long* v) {
  const long double p = static_cast<long double>(x) * scale;
  const long long n = __builtin_llrintl(p);
  const long double off = p - static_cast<long double>(n);  // within a half
  if (0.5L - (off < 0 ? -off : off) <= p * 0x1p-61L) return false;
  *v = static_cast<unsigned long long>(n);
  return true;
}

// Fw.d of a value from 0 to 10^18 / 10^d: the scaled integer, its digits by
// to_chars; near a half, to_chars with a precision (exact, and slower).
inline char* put_fixed(char* at, double x, int d, size_t w) {
  char text[400];
  unsigned long long v;
  if (scaled_integer(x, power_of_ten(d), &v)) return justify(at, text, point_digits(text, v, d), w);
  const auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, d);
  return justify(at, text, static_cast<size_t>(r.ptr - text), w);
}

// One digit before the point and D after, then the exponent as E+dd (or
// +ddd beyond two digits): ESw.d, and 1PEw.d.
// Positive values from 10^-11 to 10^27, D at most 17.
inline char* put_scientific(char* at, double x, int d, size_t w) {
  // The decimal exponent from the binary one, put right below.
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int exponent = ((static_cast<int>(bits >> 52) & 0x7ff) - 1023) * 1233 >> 12;
  auto scale = [&](int e) { return e <= d ? power_of_ten(d - e) : 1.0L / power_of_ten(e - d); };
  unsigned long long v = 0;
  bool sure = scaled_integer(x, scale(exponent), &v);
  if (sure && v >= static_cast<unsigned long long>(power_of_ten(d + 1)))
    sure = scaled_integer(x, scale(++exponent), &v);
  if (sure && v < static_cast<unsigned long long>(power_of_ten(d)))
    sure = scaled_integer(x, scale(--exponent), &v);
  if (!sure) {  // near a half: to_chars with a precision
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, d);
    char* e = static_cast<char*>(std::memchr(text, 'e', static_cast<size_t>(r.ptr - text)));
    exponent = std::atoi(e + 1);
    v = 0;
    for (const char* c = text; c < e; ++c)
      if (*c != '.') v = v * 10 + static_cast<unsigned long long>(*c - '0');
  }
  char out[64];
  size_t n = point_digits(out, v, d);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 100) out[n++] = 'E';
  out[n++] = exponent < 0 ? '-' : '+';
  if (magnitude >= 100) out[n++] = static_cast<char>('0' + magnitude / 100);
  out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
  out[n++] = static_cast<char>('0' + magnitude % 10);
  return justify(at, out, n, w);
}

// The next field of W characters of a record, as a number.
template <typename T>
const char* take(const char* at, size_t w, T& value) {
  const char* end = at + w;
  while (at < end && *at == ' ') ++at;
  if (*at == '+') ++at;
  std::from_chars(at, end, value);
  return end;
}

}  // namespace floor_bench
