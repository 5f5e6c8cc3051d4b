// The NAMELIST group descriptor the compiler builds: a count, the group
// name and one variable entry after another, none of its fields aligned.
// Every field is read with memcpy and checked against the entry's size
// before it is used.
#pragma once

#include <cstdint>
#include <string_view>

namespace ombra::io {

inline constexpr int kMaxDimensions = 7;

struct Variable {
  uint32_t entry = 0;        // address of the entry
  std::string_view name;
  int type = 0;              // 1-11
  uint32_t address = 0;      // first element
  int32_t char_length = 0;   // CHARACTER only
  int dimensions = 0;
  int32_t lower[kMaxDimensions] = {};
  int32_t upper[kMaxDimensions] = {};
  int64_t elements = 1;      // product of the extents
  int32_t element_size = 0;
};

struct Group {
  uint32_t address = 0;
  int32_t count = 0;
  std::string_view name;
  uint32_t first_entry = 0;
};

// False for a descriptor that cannot be what the compiler built (a count
// below 0, a name or an entry reaching past its own size, a type code
// outside 1-11, an upper bound below its lower bound, an array past 2 GiB).
bool read_group(uint32_t address, Group& group);
bool read_variable(uint32_t entry, Variable& v);
// The entry after ENTRY (its size byte), 0 for a size of 0.
uint32_t next_entry(uint32_t entry);

// The element offset of SUBSCRIPTS (one for each dimension) in column-major order.
int64_t element_offset(const Variable& v, const int32_t* subscripts);

}  // namespace ombra::io
