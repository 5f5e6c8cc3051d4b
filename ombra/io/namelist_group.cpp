// Reading the NAMELIST group descriptor (see namelist_group.h); SRCHID#
// and CALCOFF# over it.
#include "ombra/io/namelist_group.h"

#include <cstring>

#include "ombra/io.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

// ADDRESS may have any alignment, so the bytes are copied out; T must be trivially copyable.
template <typename T>
T field_at(uint32_t address) {
  T v;
  std::memcpy(&v, at(address), sizeof v);
  return v;
}

constexpr int64_t kLargestArray = INT32_MAX;

}  // namespace

// The size byte counts the whole entry, itself included, so adding it lands on the next entry's
// size byte.
uint32_t next_entry(uint32_t entry) {
  const uint8_t size = field_at<uint8_t>(entry);
  return size == 0 ? 0 : entry + size;
}

bool read_group(uint32_t address, Group& group) {
  if (address == 0) return false;
  group.address = address;
  group.count = field_at<int32_t>(address);
  // The name's count byte includes itself: for a 3-character name c is 4, the text is at +5 to +7
  // and the first entry at +8.
  const int c = field_at<uint8_t>(address + 4);
  if (group.count < 0 || c < 1) return false;
  group.name = std::string_view(at(address + 5), static_cast<size_t>(c - 1));
  group.first_entry = address + 4 + static_cast<uint32_t>(c);
  uint32_t e = group.first_entry;
  // Walks all entries once, so a single bad one rejects the whole group before any name is looked
  // up.
  for (int32_t i = 0; i < group.count; ++i, e = next_entry(e)) {
    Variable v;
    if (e == 0 || !read_variable(e, v)) return false;
  }
  return true;
}

bool read_variable(uint32_t entry, Variable& v) {
  v = Variable{};
  v.entry = entry;
  const int size = field_at<uint8_t>(entry);
  const int k = field_at<uint8_t>(entry + 1);
  // K counts itself plus the name; 11 more bytes hold the size, type, address, length and
  // dimension count. An empty name (k = 1) therefore needs 12 bytes.
  if (k < 1 || k + 11 > size) return false;
  v.name = std::string_view(at(entry + 2), static_cast<size_t>(k - 1));
  v.type = field_at<uint8_t>(entry + k + 1);
  v.address = field_at<uint32_t>(entry + k + 2);
  v.char_length = field_at<int32_t>(entry + k + 6);
  v.dimensions = field_at<uint8_t>(entry + k + 10);
  if (v.type < 1 || v.type > 11 || v.dimensions > kMaxDimensions) return false;
  // Each dimension adds an 8-byte pair of bounds: a 2-character name (k = 3) with two dimensions
  // needs 3 + 11 + 16 = 30 bytes.
  if (k + 11 + 8 * v.dimensions > size) return false;
  if (v.type == 9 && v.char_length < 0) return false;
  v.element_size = v.type == 9 ? v.char_length : kind_size(v.type);
  for (int i = 0; i < v.dimensions; ++i) {
    const uint32_t pair = entry + static_cast<uint32_t>(k + 11 + 8 * i);
    v.lower[i] = field_at<int32_t>(pair);
    v.upper[i] = field_at<int32_t>(pair + 4);
    if (v.upper[i] < v.lower[i]) return false;
    v.elements *= int64_t{v.upper[i]} - v.lower[i] + 1;
    if (v.elements * v.element_size > kLargestArray || v.elements > kLargestArray) return false;
  }
  return true;
}

// Works from the last dimension to the first. For bounds (1:3,1:4) and subscripts (2,3): 2, then 2
// * 3 + 1 = 7. Subscripts are not range-checked here; NMLRDIND# does that before calling CALCOFF#.
// A scalar gives 0.
int64_t element_offset(const Variable& v, const int32_t* subscripts) {
  int64_t offset = 0;
  for (int i = v.dimensions - 1; i >= 0; --i)
    offset = offset * (int64_t{v.upper[i]} - v.lower[i] + 1) + (int64_t{subscripts[i]} - v.lower[i]);
  return offset;
}

}  // namespace ombra::io

using namespace ombra::io;

extern "C" {

// The entry of the statement's group whose name count is LEN and whose
// name is NAME; 0 when none.
void SRCHID_h(const char* name, const int32_t* len, uint32_t* entry) {
  *entry = 0;
  Group g;
  if (!read_group(io().namelist_group, g)) return;
  uint32_t e = g.first_entry;
  for (int32_t i = 0; i < g.count && e != 0; ++i, e = next_entry(e)) {
    Variable v;
    if (!read_variable(e, v)) return;
    // LEN is one more than the characters in NAME, as NMLRDID# returns it. The comparison is
    // case-sensitive, and NMLRDID# supplies upper case.
    if (static_cast<int32_t>(v.name.size()) + 1 == *len && std::memcmp(v.name.data(), name, v.name.size()) == 0) {
      *entry = e;
      return;
    }
  }
}

// The result counts elements, not bytes; the caller multiplies by the element size. A rejected
// entry also gives 0, the first element's offset.
int32_t CALCOFF_h(const uint32_t* entry, const int32_t* subscripts) {
  Variable v;
  if (!read_variable(*entry, v)) return 0;
  return static_cast<int32_t>(element_offset(v, subscripts));
}

}  // extern "C"
