// Helpers for programs that call the windowing library: C strings of
// CHARACTER arguments, references passed as values, and RGB colour values.
#include "vexil/windows.h"
#include "vexil/string_pool.h"

extern "C" {

RT_API char* wmkstring(char* fortran_address, int32_t fortran_length, int32_t n) {
  return mkstring(fortran_address, fortran_length, n);
}

RT_API char* winstring(char* fortran_address, int32_t fortran_length, int32_t n) {
  return instring(fortran_address, fortran_length, n);
}

RT_API int32_t winref(int32_t word) { return word; }

RT_API uint32_t RGB_FN(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
         (static_cast<uint32_t>(blue) & 0xFF) << 16;
}

RT_API uint32_t GETRVALUE(uint32_t colour) { return colour & 0xFF; }
RT_API uint32_t GETGVALUE(uint32_t colour) { return colour >> 8 & 0xFF; }
RT_API uint32_t GETBVALUE(uint32_t colour) { return colour >> 16 & 0xFF; }

}  // extern "C"
