#include "vexil/intrinsic/trigonometry.h"

#include <cmath>

#include "vexil/intrinsic/x87.h"

namespace vexil {
namespace {

// pi/2 = P1 + P2 + P3 to about 150 bits.  P1 and P2 carry 43 significant
// bits, so n * P1 and n * P2 are exact for |n| < 2^21.
constexpr long double kPio2Part1 = 0x6487ed5110bp-42L;
constexpr long double kPio2Part2 = 0x4611a626331p-86L;
constexpr long double kPio2Part3 = 0x8b80dc1cd129024ep-151L;
constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
constexpr long double kPiOver4 = 0x1.921fb54442d1846ap-1L;
// Below this, n < 2^20 and the three-part subtraction is exact enough.
constexpr long double kCodyWaiteLimit = 0x1p20L;

// x = n * pi/2 + r with |r| <= about pi/4; the quadrant is n mod 4.
struct Reduced {
  long double r;
  unsigned quadrant;
};

Reduced reduce(long double x) {
  long double n = x87::frndint(x * kTwoOverPi);
  long double r = ((x - n * kPio2Part1) - n * kPio2Part2) - n * kPio2Part3;
  return {r, static_cast<unsigned>(x87::to_int32(n)) & 3u};
}

enum class Range { kDirect, kReduced, kLibrary };

Range range_of(long double x) {
  long double a = std::fabs(x);
  if (a <= kPiOver4) return Range::kDirect;
  if (a < kCodyWaiteLimit) return Range::kReduced;
  return Range::kLibrary;  // huge, infinite or NaN: the C library reduces
}

}  // namespace

long double sine(long double x) {
  switch (range_of(x)) {
    case Range::kDirect: return x87::fsin(x);
    case Range::kReduced: {
      auto [r, q] = reduce(x);
      long double v = (q & 1) ? x87::fcos(r) : x87::fsin(r);
      return (q & 2) ? -v : v;
    }
    case Range::kLibrary: break;
  }
  return sinl(x);
}

long double cosine(long double x) {
  switch (range_of(x)) {
    case Range::kDirect: return x87::fcos(x);
    case Range::kReduced: {
      auto [r, q] = reduce(x);
      long double v = (q & 1) ? x87::fsin(r) : x87::fcos(r);
      return ((q + 1) & 2) ? -v : v;
    }
    case Range::kLibrary: break;
  }
  return cosl(x);
}

long double tangent(long double x) {
  switch (range_of(x)) {
    case Range::kDirect: return x87::fptan(x);
    case Range::kReduced: {
      auto [r, q] = reduce(x);
      long double t = x87::fptan(r);
      return (q & 1) ? -1.0L / t : t;
    }
    case Range::kLibrary: break;
  }
  return tanl(x);
}

}  // namespace vexil
