// Diagnostic displays of variables on the C library's standard error (the
// stream of unit 0, so they keep their order with error reports): one line
// "NAME(l:u,s2,...) = (/ e1,e2,... /)" per combination of the subscripts of
// dimensions 2 to the rank, the first of them fastest.
#include "vexil/display.h"
#include "editing/unaligned.h"
#include "vexil/array/array_walk.h"
#include "vexil/edit/item_types.h"
#include "host/host.h"

#include <cstdarg>
#include <cstdio>

namespace vexil {

namespace {

// LOWER + EXTENT - 1 as the compiled code forms it, in wrapping 32 bits.
int32_t wrapped(int32_t lower, int64_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(lower) + static_cast<uint32_t>(offset));
}

const char* shown_name(const char* name) { return name ? name : "(null)"; }

// A CHARACTER value: runs of printable characters between delimiters (the
// delimiter inside doubled), other characters as ACHAR(code), the pieces
// joined by "//".  The quotation mark delimits when the value holds fewer
// of them than apostrophes.
void show_string(FILE* out, const char* s, int32_t length) {
  if (!s || length <= 0) return;
  const auto n = static_cast<size_t>(length);
  size_t quotes = 0, apostrophes = 0;
  for (size_t i = 0; i < n; ++i) quotes += s[i] == '"', apostrophes += s[i] == '\'';
  const char delimiter = quotes < apostrophes ? '"' : '\'';
  auto printable = [](unsigned char c) { return c >= 32 && c <= 126; };
  for (size_t i = 0; i < n;) {
    if (i > 0) std::fputs("//", out);
    const auto c = static_cast<unsigned char>(s[i]);
    if (!printable(c)) {
      std::fprintf(out, "ACHAR(%d)", c);
      ++i;
      continue;
    }
    std::putc(delimiter, out);
    for (; i < n && printable(static_cast<unsigned char>(s[i])); ++i) {
      if (s[i] == delimiter) std::putc(delimiter, out);
      std::putc(s[i], out);
    }
    std::putc(delimiter, out);
  }
}

using editing::load;  // one element's value, wherever it lies

// How one element of each type is written.  LENGTH is the CHARACTER length.
template <typename T>
void put_integer(FILE* out, const char* p, int32_t) { std::fprintf(out, "%d", static_cast<int>(load<T>(p))); }

template <typename T>
void put_logical(FILE* out, const char* p, int32_t) { std::putc(load<T>(p) != 0 ? 'T' : 'F', out); }

template <typename T>
void put_real(FILE* out, const char* p, int32_t) { std::fprintf(out, "%g", static_cast<double>(load<T>(p))); }

template <typename T>
void put_complex(FILE* out, const char* p, int32_t) {
  std::fprintf(out, "(%g,%g)", static_cast<double>(load<T>(p)), static_cast<double>(load<T>(p + sizeof(T))));
}

void put_character(FILE* out, const char* p, int32_t length) { show_string(out, p, length); }

using PutElement = void (*)(FILE*, const char*, int32_t);

// An array to display: its first element, and for each dimension the
// extent, the byte multiplier and the lower bound.
struct Shown {
  const char* name;
  const char* base;
  int32_t rank;
  int32_t ext[MAX_RANK];
  ptrdiff_t mul[MAX_RANK];
  int32_t lower[MAX_RANK];
  PutElement put;
  int32_t length = 0;  // CHARACTER length

  bool empty() const {
    if (!base || rank < 1 || rank > MAX_RANK) return true;
    for (int k = 0; k < rank; ++k)
      if (ext[k] <= 0) return true;
    return false;
  }
};

void show_line(FILE* out, const Shown& a, const char* line, const int32_t* index) {
  std::fprintf(out, "%s(%d:%d", shown_name(a.name), a.lower[0], wrapped(a.lower[0], int64_t{a.ext[0]} - 1));
  for (int k = 1; k < a.rank; ++k) std::fprintf(out, ",%d", wrapped(a.lower[k], index[k]));
  std::fputs(") = (/ ", out);
  bool first = true;
  arr::for_each_element(arr::Cursor(const_cast<char*>(line), 1, a.ext, a.mul), [&](char* e) {
    if (!first) std::putc(',', out);
    first = false;
    a.put(out, e, a.length);
  });
  std::fputs(" /)\n", out);
}

// The lines are the elements of the array of dimensions 2 to the rank, in
// element order; INDEX follows them for the subscripts each line names.
void show_array(const Shown& a) {
  if (a.empty()) return;
  FILE* out = host::standard_error();
  int32_t index[MAX_RANK] = {};
  arr::Cursor lines(const_cast<char*>(a.base), a.rank - 1, a.ext + 1, a.mul + 1);
  arr::for_each_element(lines, [&](char* line) {
    show_line(out, a, line, index);
    for (int k = 1; k < a.rank && ++index[k] == a.ext[k]; ++k) index[k] = 0;
  });
}

Shown from_dims(const char* name, const void* base, int32_t rank, const dim_desc* dims, int64_t unit_bytes,
                PutElement put, int32_t length) {
  Shown a{name, static_cast<const char*>(base), rank, {}, {}, {}, put, length};
  for (int k = 0; k < arr::walked_rank(rank); ++k) {
    a.ext[k] = dims[k].extent;
    // Wrapping as the address arithmetic of the compiled code wraps.
    a.mul[k] = static_cast<ptrdiff_t>(static_cast<uint32_t>(dims[k].multiplier) * static_cast<uint32_t>(unit_bytes));
    a.lower[k] = dims[k].lower_bound;
  }
  return a;
}

int32_t length_of(int32_t length) { return length < 0 ? 0 : length; }

template <PutElement Put>
void show_pointer(const char* name, int32_t rank, const ptr_desc* array) {
  if (array) show_array(from_dims(name, array->address, rank, array->dim, 1, Put, 0));
}

template <PutElement Put, size_t Bytes>
void show_allocatable(const char* name, const void* address, const info_desc& shape) {
  show_array(from_dims(name, address, shape.rank, shape.dim, Bytes, Put, 0));
}

}  // namespace

}  // namespace vexil

using namespace vexil;

// __BRKf90_pparray_SUFFIX and __BRKf90_piarray_SUFFIX for each numeric and
// logical type.
#define VEXIL_DISPLAY_VALUE(suffix, type, family)                                                 \
  extern "C" RT_API void __BRKf90_pparray_##suffix(const char* name, int32_t rank, const ptr_desc* array) { \
    show_pointer<put_##family<type>>(name, rank, array);      \
  }                                                                                                \
  extern "C" RT_API void __BRKf90_piarray_##suffix(const char* name, const void* address, info_desc shape) { \
    show_allocatable<put_##family<type>, sizeof(type) * VEXIL_PARTS_##family>(name, address, shape); \
  }
#define VEXIL_PARTS_integer 1
#define VEXIL_PARTS_logical 1
#define VEXIL_PARTS_real 1
#define VEXIL_PARTS_complex 2
#define VEXIL_DISPLAY_integer VEXIL_DISPLAY_VALUE
#define VEXIL_DISPLAY_logical VEXIL_DISPLAY_VALUE
#define VEXIL_DISPLAY_real VEXIL_DISPLAY_VALUE
#define VEXIL_DISPLAY_complex VEXIL_DISPLAY_VALUE
#define VEXIL_DISPLAY_character(suffix, type, family)
#define VEXIL_DISPLAY(suffix, type, family) VEXIL_DISPLAY_##family(suffix, type, family)

VEXIL_ITEM_TYPES(VEXIL_DISPLAY)

extern "C" {

RT_API void __BRKf90_pparray_ch(const char* name, int32_t rank, const cptr_desc* array) {
  if (!array) return;
  const int32_t length = length_of(array->char_len);
  show_array(from_dims(name, array->address, rank, array->dim, 1, put_character, length));
}

// The length is one 32-bit word after the info_desc, as Allocate_i takes the
// element size after it.
RT_API void __BRKf90_piarray_ch(const char* name, const char* address, info_desc shape, int32_t length) {
  show_array(from_dims(name, address, shape.rank, shape.dim, length_of(length), put_character, length_of(length)));
}

RT_API void __BRKf90_pfarray_ch(const char* name, const char* address, int32_t length, int32_t rank, ...) {
  if (rank < 1 || rank > MAX_RANK) return;  // no pairs are read
  dim_desc dims[MAX_RANK];
  va_list pairs;
  va_start(pairs, rank);
  int64_t multiplier = 1;  // in elements, held once past any real array
  for (int k = 0; k < rank; ++k) {
    dims[k].lower_bound = va_arg(pairs, int32_t);
    dims[k].extent = va_arg(pairs, int32_t);
    dims[k].multiplier = static_cast<int32_t>(static_cast<uint32_t>(multiplier));
    multiplier *= dims[k].extent > 0 ? dims[k].extent : 0;
    if (multiplier > INT32_MAX) multiplier = INT32_MAX;
  }
  va_end(pairs);
  show_array(from_dims(name, address, rank, dims, length_of(length), put_character, length_of(length)));
}

RT_API void __BRKf90_pschar(const char* name, const char* address, int32_t length) {
  FILE* out = host::standard_error();
  std::fprintf(out, "%s = ", shown_name(name));
  show_string(out, address, length_of(length));
  std::putc('\n', out);
}

}  // extern "C"
