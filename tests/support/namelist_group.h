// A NAMELIST group descriptor as compiled code lays it out (fields
// unaligned): the count of variables, the group name, then one entry per
// variable with its type, address, length and bounds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/specifier_list.h"

namespace testing_support {

struct Group {
  std::vector<uint8_t> bytes;
  explicit Group(const std::string& name) {
    bytes.resize(4, 0);
    bytes.push_back(static_cast<uint8_t>(name.size() + 1));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  template <typename T>
  void put(std::vector<uint8_t>& b, T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
  }
  Group& var(const std::string& name, int type, void* address, std::vector<int32_t> bounds = {}, int32_t len = 0) {
    std::vector<uint8_t> e;
    e.push_back(0);
    e.push_back(static_cast<uint8_t>(name.size() + 1));
    e.insert(e.end(), name.begin(), name.end());
    e.push_back(static_cast<uint8_t>(type));
    put(e, word_of(address));
    put(e, len);
    e.push_back(static_cast<uint8_t>(bounds.size() / 2));
    for (int32_t b : bounds) put(e, b);
    e[0] = static_cast<uint8_t>(e.size());
    bytes.insert(bytes.end(), e.begin(), e.end());
    int32_t n;
    std::memcpy(&n, bytes.data(), 4);
    ++n;
    std::memcpy(bytes.data(), &n, 4);
    return *this;
  }
};

}  // namespace testing_support
