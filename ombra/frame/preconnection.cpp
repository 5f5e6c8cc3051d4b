// OMBRAPRECON: entries of a status letter (R or W), a form letter (F or U),
// a unit number and a quoted file name, written one after another, e.g.
// RF10'in.dat'WU11'out.bin'.
#include <cctype>
#include <cstdlib>

#include "ombra/frame/errors.h"
#include "ombra/frame/fortran_io_plug.h"
#include "ombra/frame/startup.h"
#include "ombra/frame/fortran_string.h"

namespace ombra {

namespace {

constexpr size_t kValueLength = 256;
constexpr int kUnitMissing = 189;
constexpr int kUnparsable = 190;

char upper_at(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[i]))) : ' ';
}

// Parses one entry at I; returns the error number, 0 when it is good.
int parse_entry(std::string_view s, size_t& i, Preconnection& p) {
  const char status = upper_at(s, i), form = upper_at(s, i + 1);
  if ((status != 'R' && status != 'W') || (form != 'F' && form != 'U')) return kUnparsable;
  i += 2;
  int32_t unit = 0;  // saturates: any long run of digits is out of range
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    unit = std::min(unit * 10 + (s[i] - '0'), 1000);
    ++i;
  }
  if (unit < 1 || unit > 99) return kUnitMissing;
  if (i >= s.size() || s[i] != '\'') return kUnparsable;
  const size_t close = s.find('\'', i + 1);
  if (close == std::string_view::npos || close == i + 1) return kUnparsable;
  p.unit = unit;
  p.file = std::string(s.substr(i + 1, close - i - 1));
  p.file.resize(kValueLength, ' ');
  p.read_only = status == 'R';
  p.formatted = form == 'F';
  i = close + 1;
  return 0;
}

}  // namespace

void preconnect_from_environment() {
  const char* value = std::getenv("OMBRAPRECON");
  if (!value) return;
  std::string_view s(value);
  if (trim_right(s).empty()) return;
  if (s.size() > kValueLength) {
    fail(kUnparsable);
    return;
  }
  size_t i = 0;
  do {
    Preconnection p;
    if (int error = parse_entry(s, i, p)) {
      fail(error);
      return;  // the report returned: nothing more is connected
    }
    preconnect_unit(p);
  } while (!trim_right(s.substr(i)).empty());
}

}  // namespace ombra
