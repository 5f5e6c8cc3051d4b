// DO-loop checks of code compiled with loop checking: a zero increment is
// error 7, a loop of no trips error 167.  Integer trip counts are taken in
// 64 bits, so no count wraps at the loop's kind; REAL counts are tested as
// the floating value (a count of 0.5 passes).
#include <cstdint>

#include "ombra/frame/errors.h"
#include "ombra/intrinsics.h"
#include "ombra/lib/intrinsics/cores.h"

namespace {

namespace in = ombra::intrinsics;

template <typename T, typename Count>
T check_loop(const T* start, const T* end, const T* inc) {
  if (*inc == 0) {
    ombra::fail(in::kZeroIncrement);
    return T{0};
  }
  const Count trips = (Count{*end} - Count{*start} + Count{*inc}) / Count{*inc};
  if (trips <= 0) ombra::fail(in::kLoopNeverRuns);
  return T{0};
}

}  // namespace

extern "C" {

RT_API int8_t DOCKH_h(const int8_t* s, const int8_t* e, const int8_t* i) { return check_loop<int8_t, int64_t>(s, e, i); }
RT_API int16_t DOCKI_h(const int16_t* s, const int16_t* e, const int16_t* i) {
  return check_loop<int16_t, int64_t>(s, e, i);
}
RT_API int32_t DOCKJ_h(const int32_t* s, const int32_t* e, const int32_t* i) {
  return check_loop<int32_t, int64_t>(s, e, i);
}
RT_API float DOCKR_h(const float* s, const float* e, const float* i) { return check_loop<float, float>(s, e, i); }
RT_API double DOCKD_h(const double* s, const double* e, const double* i) { return check_loop<double, double>(s, e, i); }

}  // extern "C"
