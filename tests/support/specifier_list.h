// Specifier lists for the statement entries, built as compiled code
// builds them, and the formatted lines the positioning and OPEN tests write
// and read through them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ombra/io.h"

namespace testing_support {

constexpr uint16_t code(int number, int kind = 0) { return static_cast<uint16_t>(number | (kind << 8)); }
inline uint32_t word_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// One specifier list: the pairs, then the lengths of the texts in order.
class List {
 public:
  List& text(int number, const std::string& value) {
    texts_.push_back(value);
    codes_.push_back(code(number, 9));
    sources_.push_back('t');
    return *this;
  }
  List& integer(int number, int32_t value) {
    ints_.push_back(value);
    codes_.push_back(code(number, 2));
    sources_.push_back('i');
    return *this;
  }
  List& variable(int number, void* address, int kind) {
    vars_.push_back(address);
    codes_.push_back(code(number, kind));
    sources_.push_back('v');
    return *this;
  }
  List& iostat() { return variable(11, nullptr, 2); }
  int32_t status() const { return status_; }
  // The I-th text of the list as it stands after the statement (answers).
  const std::string& answer(size_t i) const { return texts_[i]; }
  size_t answers() const { return texts_.size(); }

  // Calls ENTRY with the list; returns IOSTAT= (set when iostat() was asked).
  int32_t run(int32_t (*entry)(const int16_t*, ...)) {
    std::array<uint32_t, 40> w{};
    size_t n = 0, t = 0, i = 0, v = 0;
    std::vector<uint32_t> lengths;
    for (size_t k = 0; k < codes_.size(); ++k) {
      w[n++] = word_of(&codes_[k]);
      if (sources_[k] == 't') {
        w[n++] = word_of(texts_[t].data());
        lengths.push_back(static_cast<uint32_t>(texts_[t++].size()));
      } else if (sources_[k] == 'i') {
        w[n++] = word_of(&ints_[i++]);
      } else {
        w[n++] = word_of(vars_[v] ? vars_[v] : &status_);
        ++v;
      }
    }
    count_ = static_cast<int16_t>(n);
    for (uint32_t l : lengths) w[n++] = l;
    status_ = -99;
    entry(&count_, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13], w[14],
          w[15], w[16], w[17], w[18], w[19], w[20], w[21], w[22], w[23], w[24], w[25], w[26], w[27], w[28], w[29],
          w[30], w[31], w[32], w[33], w[34], w[35], w[36], w[37], w[38], w[39]);
    return status_;
  }

 private:
  std::vector<uint16_t> codes_;
  std::vector<char> sources_;  // 't' text, 'i' integer value, 'v' variable
  std::vector<std::string> texts_;
  std::vector<int32_t> ints_;
  std::vector<void*> vars_;
  int16_t count_ = 0;
  int32_t status_ = -99;
};

inline List unit(int32_t u) { return List().integer(22, u); }

// A formatted sequential WRITE of TEXT to UNIT.
inline int32_t write_line(int32_t u, const std::string& text) {
  const std::string format = "(A)";
  List l = unit(u).text(31, format).iostat();
  int32_t s = l.run(WSF1_hh);
  const int32_t len = static_cast<int32_t>(text.size()), one = 1;
  CH_hWSF(text.data(), &one, len);
  WSF2_h();
  return s != 0 ? s : l.status();
}

// A formatted sequential READ of one record of up to 20 characters.
inline std::string read_line(int32_t u, int32_t* status) {
  const std::string format = "(A)";
  List l = unit(u).text(31, format).iostat();
  l.run(RSF1_hh);
  char area[20];
  std::memset(area, ' ', sizeof area);
  const int32_t one = 1;
  CH_hRSF(area, &one, sizeof area);
  WSF2_h();
  *status = l.status();
  std::string r(area, sizeof area);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

}  // namespace testing_support
