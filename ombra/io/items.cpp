// The item routines of formatted and list-directed transfers.  Every
// routine converts N consecutive elements, each with the format's next data
// descriptor (or the list-directed rules); after an error of the statement
// nothing more is transferred.  One template per family, one line per entry.
#include <cstring>

#include "ombra/io.h"
#include "editing/unaligned.h"
#include "ombra/io/editors.h"
#include "ombra/io/formats.h"
#include "ombra/io/list_input.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

// The protocol shared by every item routine: the element size is noted for
// the A-editing routines, the next descriptor taken, the element converted.
template <typename Convert>
void each_element(void* item, const int32_t* n, int32_t size, Convert convert) {
  auto& s = io();
  if (s.error_word) return;
  s.item_size = size;
  for (int32_t k = 0; k < *n && !s.error_word; ++k) {
    char* element = static_cast<char*>(item) + int64_t{k} * size;
    s.item_address = address_of(element);
    if (s.format_address != 0 && !next_descriptor()) return;
    convert(element);
  }
}

using editing::load;

template <typename T>
void store(char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

bool a_editing() { return io().format_address != 0 && io().descriptor == kA; }

// The kind codes of list-directed input, by element size.
constexpr int integer_kind(size_t size) { return size == 1 ? 10 : size == 2 ? 1 : 2; }
constexpr int logical_kind(size_t size) { return size == 1 ? 11 : size == 2 ? 7 : 8; }

// List-directed input of N elements of KIND; false when the statement has a format.
bool list_items(void* item, const int32_t* n, int kind, int32_t len = 0) {
  if (!list_input()) return false;
  if (!io().error_word) read_list_items(static_cast<char*>(item), *n, kind, len);
  return true;
}

template <typename T>
void write_integers(void* item, const int32_t* n) {
  each_element(item, n, sizeof(T), [](char* e) { write_integer(load<T>(e), sizeof(T)); });
}

template <typename T>
void read_integers(void* item, const int32_t* n) {
  if (list_items(item, n, integer_kind(sizeof(T)))) return;
  each_element(item, n, sizeof(T), [](char* e) {
    if (a_editing()) return read_bytes_as_characters(e, sizeof(T));
    int64_t v = 0;
    if (read_integer(v, sizeof(T))) store(e, static_cast<T>(v));
  });
}

template <typename T>
void write_reals(void* item, const int32_t* n) {
  each_element(item, n, sizeof(T), [](char* e) { write_real(load<T>(e), e, sizeof(T)); });
}

template <typename T>
void read_reals(void* item, const int32_t* n) {
  if (list_items(item, n, sizeof(T) == 4 ? 3 : 4)) return;
  each_element(item, n, sizeof(T), [](char* e) {
    if (a_editing()) return read_bytes_as_characters(e, sizeof(T));
    double v = 0;
    float f = 0;
    if (!read_real(v, f, sizeof(T))) return;
    if constexpr (sizeof(T) == 4) store(e, f);
    else store(e, v);
  });
}

// A complex element is its two parts, each with its own descriptor.
template <typename T>
void write_complex(void* item, const int32_t* n) {
  if (io().format_address == 0) {
    each_element(item, n, 2 * sizeof(T), [](char* e) { write_list_complex(e, sizeof(T)); });
    return;
  }
  const int32_t parts = *n * 2;
  write_reals<T>(item, &parts);
}

template <typename T>
void read_complex(void* item, const int32_t* n) {
  if (list_items(item, n, sizeof(T) == 4 ? 5 : 6)) return;
  const int32_t parts = *n * 2;
  read_reals<T>(item, &parts);
}

template <typename T>
void write_logicals(void* item, const int32_t* n) {
  each_element(item, n, sizeof(T), [](char* e) { write_logical(load<T>(e), sizeof(T)); });
}

template <typename T>
void read_logicals(void* item, const int32_t* n) {
  if (list_items(item, n, logical_kind(sizeof(T)))) return;
  each_element(item, n, sizeof(T), [](char* e) {
    if (a_editing()) return read_bytes_as_characters(e, sizeof(T));
    int64_t v = 0;
    if (read_logical(v)) store(e, static_cast<T>(v));
  });
}

}  // namespace

}  // namespace ombra::io

using namespace ombra::io;

extern "C" {

void I1_hWSF(void* item, const int32_t* n) { write_integers<int8_t>(item, n); }
void I2_hWSF(void* item, const int32_t* n) { write_integers<int16_t>(item, n); }
void I4_hWSF(void* item, const int32_t* n) { write_integers<int32_t>(item, n); }
void I1_hRSF(void* item, const int32_t* n) { read_integers<int8_t>(item, n); }
void I2_hRSF(void* item, const int32_t* n) { read_integers<int16_t>(item, n); }
void I4_hRSF(void* item, const int32_t* n) { read_integers<int32_t>(item, n); }
void R4_hWSF(void* item, const int32_t* n) { write_reals<float>(item, n); }
void D8_hWSF(void* item, const int32_t* n) { write_reals<double>(item, n); }
void R4_hRSF(void* item, const int32_t* n) { read_reals<float>(item, n); }
void D8_hRSF(void* item, const int32_t* n) { read_reals<double>(item, n); }
void C8_hWSF(void* item, const int32_t* n) { write_complex<float>(item, n); }
void CD_hWSF(void* item, const int32_t* n) { write_complex<double>(item, n); }
void C8_hRSF(void* item, const int32_t* n) { read_complex<float>(item, n); }
void CD_hRSF(void* item, const int32_t* n) { read_complex<double>(item, n); }
void L1_hWSF(void* item, const int32_t* n) { write_logicals<int8_t>(item, n); }
void L2_hWSF(void* item, const int32_t* n) { write_logicals<int16_t>(item, n); }
void L4_hWSF(void* item, const int32_t* n) { write_logicals<int32_t>(item, n); }
void L1_hRSF(void* item, const int32_t* n) { read_logicals<int8_t>(item, n); }
void L2_hRSF(void* item, const int32_t* n) { read_logicals<int16_t>(item, n); }
void L4_hRSF(void* item, const int32_t* n) { read_logicals<int32_t>(item, n); }

void CH_hWSF(const char* item, const int32_t* n, int32_t len) {
  each_element(const_cast<char*>(item), n, len, [len](char* e) { write_characters(e, len); });
}
void CH_hRSF(char* item, const int32_t* n, int32_t len) {
  if (list_items(item, n, 9, len)) return;
  each_element(item, n, len, [len](char* e) { read_characters(e, len); });
}

}  // extern "C"
