// Accuracy of the REAL and DOUBLE mathematical intrinsics: the largest error
// in ulps of the stored result over 10^6 random arguments per range, against
// a quadruple-precision reference, beside the same for gfortran.
//
//   bench_accuracy FUNCTION DIR [COUNT]
//
// writes the arguments to DIR/FUNCTION.args, runs gf_accuracy (next to this
// program) on them, and prints one row per range: ours and gfortran's, REAL
// and DOUBLE.  FUNCTION is one of sqrt exp log log10 sin cos tan asin acos
// atan atan2 sinh cosh tanh, or "all".
#include <quadmath.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include "vexil/mathematics.h"
}

// Scores a set of math routines, and a second program's answers for the same arguments, in ulps
// against libquadmath. main walks the table from functions(), draws two Sets per Range with
// sample, saves them with write_sets and starts the other program through run_gfortran. worst then
// evaluates each argument again, or takes the other program's stored result, and keeps the largest
// ulp_error. The sets, the argument file and the result stream share one order, range by range
// with kind 4 before kind 8, and the reading loop depends on it.
extern char** environ;

namespace {

using Quad = __float128;

// kUniform spreads values evenly, kLog evenly in the logarithm and with a random sign, and
// kNearMultiples around multiples of pi/2.
enum class Sampling { kUniform, kLog, kNearMultiples };

// For kNearMultiples: arguments within a few ulps of k * step for k up to hi
// (step pi gives the zeros of SIN; the odd multiples of pi/2 the zeros of
// COS and the poles of TAN).
struct Range {
  const char* name;
  Sampling how;
  // For kNearMultiples these bound the integer k, not the argument itself.
  double lo, hi;  // DOUBLE bounds
  // Kept apart because REAL ends near 3.4e38, so a DOUBLE bound such as 1e300 would not fit.
  double lo_r, hi_r;  // REAL bounds
  // The point aimed at is (k * step + offset) * pi/2: with step 2 and offset 1, k = 3 gives 7 *
  // pi/2.
  double step = 0, offset = 0;  // in units of pi/2
};

struct Function {
  const char* name;
  // Also written to the argument file and used as the random seed; 11 marks the two-argument
  // function, whose ours_r and ours_d are null.
  int id;
  Quad (*reference)(Quad);
  long double (*ours_r)(const float*);
  long double (*ours_d)(const double*);
  std::vector<Range> ranges;
};

// Gives routines one common signature, whatever type F returns, so that a single table can hold
// them; worst rounds the value to T afterwards.
template <auto F, class T>
long double widen(const T* x) {
  return F(x);
}

Quad atan2_reference(Quad) { return 0; }  // two arguments: handled apart

// The upper bounds stay just below overflow: EXP stops at 709.7 because e^x leaves DOUBLE near
// 709.78, while SINH and COSH, growing as e^x / 2, can go to 710.
std::vector<Function> functions() {
  auto trig = [](double zero_step, double zero_offset) {
    return std::vector<Range>{
        {"small", Sampling::kUniform, -0.785, 0.785, -0.785, 0.785},
        {"moderate", Sampling::kUniform, -100, 100, -100, 100},
        {"huge", Sampling::kLog, 1e4, 1e300, 1e4, 1e38},
        {"near zeros", Sampling::kNearMultiples, 1, 1e5, 1, 1e4, zero_step, zero_offset},
    };
  };
  std::vector<Range> tan_ranges = trig(2, 0);
  // trig() has room for one family of multiples, here the zeros, so the poles at odd multiples of
  // pi/2 become a fifth range.
  tan_ranges.push_back({"near poles", Sampling::kNearMultiples, 1, 1e5, 1, 1e4, 2, 1});
  return {
      {"sqrt", 1, sqrtq, widen<sqrt_r, float>, widen<sqrt_d, double>,
       {{"small", Sampling::kLog, 1e-300, 1, 1e-37, 1},
        {"moderate", Sampling::kUniform, 1, 1e4, 1, 1e4},
        {"huge", Sampling::kLog, 1e4, 1e308, 1e4, 3e38}}},
      {"exp", 2, expq, widen<exp_r, float>, widen<exp_d, double>,
       {{"near zero", Sampling::kUniform, -1e-5, 1e-5, -1e-5, 1e-5},
        {"small", Sampling::kUniform, -1, 1, -1, 1},
        {"moderate", Sampling::kUniform, -700, 700, -87, 88},
        {"near overflow", Sampling::kUniform, 700, 709.7, 87, 88.7}}},
      {"log", 3, logq, widen<log_r, float>, widen<log_d, double>,
       {{"near one", Sampling::kUniform, 0.99, 1.01, 0.99, 1.01},
        {"small", Sampling::kLog, 1e-300, 1, 1e-37, 1},
        {"huge", Sampling::kLog, 1, 1e308, 1, 3e38}}},
      {"log10", 4, log10q, widen<log10_r, float>, widen<log10_d, double>,
       {{"near one", Sampling::kUniform, 0.99, 1.01, 0.99, 1.01},
        {"small", Sampling::kLog, 1e-300, 1, 1e-37, 1},
        {"huge", Sampling::kLog, 1, 1e308, 1, 3e38}}},
      {"sin", 5, sinq, widen<sin_r, float>, widen<sin_d, double>, trig(2, 0)},
      {"cos", 6, cosq, widen<cos_r, float>, widen<cos_d, double>, trig(2, 1)},
      {"tan", 7, tanq, widen<tan_r, float>, widen<tan_d, double>, tan_ranges},
      {"asin", 8, asinq, widen<asin_r, float>, widen<asin_d, double>,
       {{"small", Sampling::kUniform, -0.5, 0.5, -0.5, 0.5},
        {"near one", Sampling::kUniform, 0.99, 1, 0.99, 1}}},
      {"acos", 9, acosq, widen<acos_r, float>, widen<acos_d, double>,
       {{"small", Sampling::kUniform, -0.5, 0.5, -0.5, 0.5},
        {"near one (zero)", Sampling::kUniform, 0.99, 1, 0.99, 1},
        {"near minus one", Sampling::kUniform, -1, -0.99, -1, -0.99}}},
      {"atan", 10, atanq, widen<atan_r, float>, widen<atan_d, double>,
       {{"small", Sampling::kUniform, -1, 1, -1, 1},
        {"moderate", Sampling::kUniform, -100, 100, -100, 100},
        {"huge", Sampling::kLog, 1e4, 1e308, 1e4, 3e38}}},
      {"atan2", 11, atan2_reference, nullptr, nullptr,
       {{"moderate", Sampling::kUniform, -10, 10, -10, 10},
        {"near the axis", Sampling::kUniform, -1e-10, 1e-10, -1e-10, 1e-10}}},
      {"sinh", 12, sinhq, widen<sinh_r, float>, widen<sinh_d, double>,
       {{"near zero", Sampling::kUniform, -1e-5, 1e-5, -1e-5, 1e-5},
        {"small", Sampling::kUniform, -1, 1, -1, 1},
        {"moderate", Sampling::kUniform, -700, 700, -88, 88},
        {"near overflow", Sampling::kUniform, 700, 710, 88, 89}}},
      {"cosh", 13, coshq, widen<cosh_r, float>, widen<cosh_d, double>,
       {{"small", Sampling::kUniform, -1, 1, -1, 1},
        {"moderate", Sampling::kUniform, -700, 700, -88, 88},
        {"near overflow", Sampling::kUniform, 700, 710, 88, 89}}},
      {"tanh", 14, tanhq, widen<tanh_r, float>, widen<tanh_d, double>,
       {{"near zero", Sampling::kUniform, -1e-5, 1e-5, -1e-5, 1e-5},
        {"small", Sampling::kUniform, -1, 1, -1, 1},
        {"moderate", Sampling::kUniform, -20, 20, -10, 10}}},
  };
}

// One set of arguments for one kind; for ATAN2 the second array holds X.
struct Set {
  int function, kind;
  // REAL arguments are held as doubles too, which is exact and gives the file one element size.
  std::vector<double> x, y;
};

// T sets the rounding and real picks the bounds, so the two must agree: float with true, double
// with false.
template <class T>
T sample(const Range& r, std::mt19937_64& g, bool real) {
  std::uniform_real_distribution<double> u(0, 1);
  double lo = real ? r.lo_r : r.lo, hi = real ? r.hi_r : r.hi;
  switch (r.how) {
    case Sampling::kUniform: return static_cast<T>(lo + (hi - lo) * u(g));
    case Sampling::kLog: {
      // Every decade between lo and hi is equally likely, where a uniform draw would almost always
      // land near hi. Needs lo > 0.
      double v = std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * u(g));
      // Half the values turn negative; for SQRT and the logarithms the reference is then NaN,
      // which ulp_error matches against a NaN result.
      return static_cast<T>(u(g) < 0.5 ? -v : v);
    }
    case Sampling::kNearMultiples: {
      double k = std::floor(lo + (hi - lo) * u(g));
      // The product is formed in quadruple precision and rounded once, so v starts as the T
      // nearest to the true multiple.
      T v = static_cast<T>((static_cast<Quad>(k) * r.step + r.offset) * M_PI_2q);
      // j starts between -3 and 3 and counts down to 0, one neighbouring T per step: u = 0.9 gives
      // 6 - 3 = 3, three steps up.
      for (int j = static_cast<int>(u(g) * 7) - 3; j != 0; j += j > 0 ? -1 : 1)
        v = std::nextafter(v, j > 0 ? INFINITY : -INFINITY);
      return v;
    }
  }
  return 0;
}

// Returns 0 when both values are NaN, -1 when the exact value does not fit in T, and infinity when
// it fits but the result is not finite.
template <class T>
double ulp_error(T result, Quad exact) {
  constexpr int precision = std::numeric_limits<T>::digits;
  // numeric_limits counts exponents one higher than ilogbq does: -1021 for double becomes -1022,
  // the exponent of the smallest normal number.
  constexpr int min_exponent = std::numeric_limits<T>::min_exponent - 1;
  if (std::isnan(result) && isnanq(exact)) return 0;
  if (fabsq(exact) > static_cast<Quad>(std::numeric_limits<T>::max())) return -1;  // out of range
  if (!std::isfinite(result)) return INFINITY;
  // The clamp keeps the unit at the fixed spacing of subnormals; an exact zero has no exponent of
  // its own and takes the same floor.
  int e = exact == 0 ? min_exponent : std::max(ilogbq(exact), min_exponent);
  // For double and an exact value of 1.5, e is 0 and the unit is 2^-52.
  Quad ulp = ldexpq(1, e - (precision - 1));
  return static_cast<double>(fabsq(static_cast<Quad>(result) - exact) / ulp);
}

// Layout: a 4-byte set count, then per set three 4-byte integers (function, kind, length) and the
// 8-byte arguments. The stream closes on return, so the data is written out before the other
// program starts.
void write_sets(const std::string& path, const std::vector<Set>& sets) {
  std::ofstream out(path, std::ios::binary);
  int32_t n = static_cast<int32_t>(sets.size());
  out.write(reinterpret_cast<char*>(&n), 4);
  for (const Set& s : sets) {
    int32_t head[3] = {s.function, s.kind, static_cast<int32_t>(s.x.size())};
    out.write(reinterpret_cast<char*>(head), sizeof head);
    out.write(reinterpret_cast<const char*>(s.x.data()), 8 * s.x.size());
    // Nothing in the header announces this second array; a reader has to know that function 11
    // carries one of equal length.
    if (s.function == 11) out.write(reinterpret_cast<const char*>(s.y.data()), 8 * s.y.size());
  }
}

// False when the program cannot be started, exits nonzero or dies from a signal; main then shows
// nan in its columns.
bool run_gfortran(const std::string& program, const std::string& args, const std::string& results) {
  const char* argv[] = {program.c_str(), args.c_str(), results.c_str(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return false;
  int status = 0;
  // The results file is read right after this call, so the child must have finished.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T>
double worst(const Set& s, const std::vector<double>& results, const Function& f, bool gfortran) {
  double max = 0;
  for (size_t i = 0; i < s.x.size(); ++i) {
    T x = static_cast<T>(s.x[i]);
    Quad exact;
    T got;
    if (f.id == 11) {
      T y = static_cast<T>(s.y[i]);
      // Here x is the first argument of ATAN2 and y the second, in the reference as in the
      // routines below.
      exact = atan2q(static_cast<Quad>(x), static_cast<Quad>(y));
      if constexpr (sizeof(T) == 4) got = static_cast<T>(atan2_r(&x, &y));
      else got = static_cast<T>(atan2_d(&x, &y));
    } else {
      // The reference sees the argument already rounded to T, so that rounding is not charged to
      // the routine.
      exact = f.reference(static_cast<Quad>(x));
      if constexpr (sizeof(T) == 4) got = static_cast<T>(f.ours_r(&x));
      else got = static_cast<T>(f.ours_d(&x));
    }
    if (gfortran) got = static_cast<T>(results[i]);
    // The -1 for an out-of-range value can never win, since max starts at 0.
    max = std::max(max, ulp_error(got, exact));
  }
  return max;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FUNCTION|all DIR [COUNT]\n", argv[0]);
    return 2;
  }
  std::string which = argv[1], dir = argv[2];
  size_t count = argc > 3 ? std::stoul(argv[3]) : 1000000;
  std::string self = argv[0];
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, leaving a bare name in the current
  // directory.
  std::string gf = self.substr(0, self.rfind('/') + 1) + "gf_accuracy";

  std::printf("%-6s %-16s %10s %10s %10s %10s\n", "func", "range", "REAL", "REAL gf", "DOUBLE",
              "DOUBLE gf");
  for (const Function& f : functions()) {
    if (which != "all" && which != f.name) continue;
    std::vector<Set> sets;
    // Seeding per function gives it the same arguments whether it runs alone or under "all", for
    // the same COUNT.
    std::mt19937_64 g(f.id);
    for (const Range& r : f.ranges) {
      for (int kind : {4, 8}) {
        Set s{f.id, kind, {}, {}};
        for (size_t i = 0; i < count; ++i) {
          s.x.push_back(kind == 4 ? sample<float>(r, g, true) : sample<double>(r, g, false));
          // The second argument always comes from the first range, so "near the axis" pairs a tiny
          // first argument with a second one of up to 10 in size.
          if (f.id == 11) s.y.push_back(kind == 4 ? sample<float>(f.ranges[0], g, true)
                                                  : sample<double>(f.ranges[0], g, false));
        }
        sets.push_back(std::move(s));
      }
    }
    std::string args = dir + "/" + f.name + ".args", results = dir + "/" + f.name + ".gf";
    write_sets(args, sets);
    bool have_gf = run_gfortran(gf, args, results);
    std::ifstream in(results, std::ios::binary);
    // Runs over sets in step with ranges and kinds: the second range uses sets 2 and 3.
    size_t k = 0;
    for (const Range& r : f.ranges) {
      double cell[4] = {};
      for (int kind = 0; kind < 2; ++kind, ++k) {
        const Set& s = sets[k];
        std::vector<double> gf_results(s.x.size());
        // The results carry no headers here, just 8-byte values set after set, so each read must
        // take exactly one set's length.
        if (have_gf) in.read(reinterpret_cast<char*>(gf_results.data()), 8 * gf_results.size());
        cell[2 * kind] = kind == 0 ? worst<float>(s, gf_results, f, false) : worst<double>(s, gf_results, f, false);
        cell[2 * kind + 1] = !have_gf ? NAN
                             : kind == 0 ? worst<float>(s, gf_results, f, true)
                                         : worst<double>(s, gf_results, f, true);
      }
      std::printf("%-6s %-16s %10.3f %10.3f %10.3f %10.3f\n", f.name, r.name, cell[0], cell[1], cell[2],
                  cell[3]);
      std::fflush(stdout);
    }
  }
  return 0;
}
