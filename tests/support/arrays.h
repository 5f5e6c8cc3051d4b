// Descriptors of test arrays as compiled code builds them: whole arrays and
// sections (Fortran triplets) of a column-major parent held in a vector.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vexil/descriptors.h"

namespace testing_support {

struct Triplet {
  int32_t start, stop, stride;  // Fortran subscripts from 1
  int32_t extent() const {
    int32_t n = (stop - start + stride) / stride;
    return n < 0 ? 0 : n;
  }
};

// The ptr_desc of the section SECTION of a parent of extents EXTENTS stored
// at BASE, elements of SIZE bytes; lower bounds are 1.
inline ptr_desc section_desc(void* base, const std::vector<int32_t>& extents, const std::vector<Triplet>& section,
                             int32_t size) {
  ptr_desc d{};
  char* p = static_cast<char*>(base);
  int64_t mul = size;  // the last product need not fit a multiplier
  for (size_t k = 0; k < extents.size(); ++k) {
    const Triplet& t = section[k];
    d.dim[k] = {t.extent(), static_cast<int32_t>(mul * t.stride), 1};
    if (t.extent() > 0) p += static_cast<ptrdiff_t>(t.start - 1) * mul;
    d.offset -= d.dim[k].multiplier;
    mul *= extents[k];
  }
  d.address = p;
  return d;
}

// The whole of a contiguous array.
inline ptr_desc whole_desc(void* base, const std::vector<int32_t>& extents, int32_t size) {
  std::vector<Triplet> all;
  for (int32_t e : extents) all.push_back({1, e, 1});
  return section_desc(base, extents, all, size);
}

// The same for CHARACTER arrays of LEN bytes per element.
inline cptr_desc char_desc(char* base, const std::vector<int32_t>& extents, int32_t len,
                           const std::vector<Triplet>& section = {}) {
  std::vector<Triplet> all = section;
  if (all.empty())
    for (int32_t e : extents) all.push_back({1, e, 1});
  ptr_desc p = section_desc(base, extents, all, len);
  cptr_desc c{};
  c.address = static_cast<char*>(p.address);
  c.char_len = len;
  c.offset = p.offset;
  std::memcpy(c.dim, p.dim, sizeof c.dim);
  return c;
}

// The elements a result vector_desc describes.
template <class T>
std::vector<T> elements(const vector_desc& v) {
  int64_t n = 1;
  for (int32_t e : v.extent) n *= e;
  const T* p = static_cast<const T*>(v.address);
  return std::vector<T>(p, p + n);
}

// The elements of a CHARACTER result, each as a string.
inline std::vector<std::string> elements(const cvector_desc& v) {
  int64_t n = 1;
  for (int32_t e : v.extent) n *= e;
  std::vector<std::string> out;
  for (int64_t i = 0; i < n; ++i) out.emplace_back(v.address + i * v.char_len, v.char_len);
  return out;
}

inline std::vector<int32_t> extents_of(const vector_desc& v) { return {v.extent, v.extent + MAX_RANK}; }

}  // namespace testing_support
