/*
 * Matches a blank-padded value against a keyword, folding only the value's a-z to upper case; "yes
 * " matches "YES", "yesx" does not.
 */
#include "vexil/units.h"

#include <cstring>

extern "C" RT_API int32_t cidata_match(const char* value, int32_t length, const char* keyword) {
  const int32_t k = static_cast<int32_t>(std::strlen(keyword));
  if (k > length) return 0;
  for (int32_t i = 0; i < k; ++i) {
    char c = value[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != keyword[i]) return 0;
  }
  for (int32_t i = k; i < length; ++i)
    if (value[i] != ' ') return 0;
  return 1;
}
