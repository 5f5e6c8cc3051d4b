#include "vexil/intrinsic/trigonometry.h"

#include <cmath>

#include "vexil/intrinsic/x87.h"
#include "vexil/intrinsic/x87_rounding.h"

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

// F(x) under round-to-nearest and extended precision, which the reduction
// and the C library's extended functions rely on: a caller's other rounding
// direction or precision would cost digits (or, at 24 bits, derail the
// library's reduction).  Only those bits change, and only when the caller's
// word differs; its own word is loaded again before the result is returned.
// The value passes through both loads, so nothing is computed outside them.
template <long double (*F)(long double)>
long double nearest_extended(long double x) {
  constexpr uint16_t kNearestExtended = 0x0300;
  uint16_t caller = x87::current_word();
  if ((caller & x87::kRoundingAndPrecision) == kNearestExtended) return F(x);
  uint16_t work = static_cast<uint16_t>((caller & ~x87::kRoundingAndPrecision) | kNearestExtended);
  asm volatile("fldcw %1" : "+t"(x) : "m"(work));
  long double y = F(x);
  asm volatile("fldcw %1" : "+t"(y) : "m"(caller));
  return y;
}

long double sine_of(long double x) {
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

long double cosine_of(long double x) {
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

long double tangent_of(long double x) {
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

}  // namespace

long double sine(long double x) { return nearest_extended<sine_of>(x); }
long double cosine(long double x) { return nearest_extended<cosine_of>(x); }
long double tangent(long double x) { return nearest_extended<tangent_of>(x); }

}  // namespace vexil
