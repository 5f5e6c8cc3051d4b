// Formatted input fields: the input's first byte picks an edit descriptor and
// the item it suits (or does not), the rest is the record the field is read
// from by an internal READ.
#include "fuzz/fuzz_support.h"
#include "vexil/internal_io.h"
#include "vexil/read_items.h"

namespace {

struct Field {
  const char* format;
  char item;  // i integer, b byte, h halfword, r real, d double, c complex, l logical, a character
};

const Field kFields[] = {
    {"(I12)", 'i'},     {"(BN,I8)", 'i'},    {"(BZ,I8)", 'h'},       {"(I3)", 'b'},
    {"(F12.3)", 'r'},   {"(BZ,F10.0)", 'd'}, {"(E15.6)", 'r'},       {"(D24.16)", 'd'},
    {"(G12.4)", 'd'},   {"(2P,F9.2)", 'r'},  {"(-3P,E14.5)", 'd'},   {"(EN12.3)", 'r'},
    {"(ES12.3)", 'd'},  {"(2F6.2)", 'c'},    {"(L6)", 'l'},          {"(A)", 'a'},
    {"(A3)", 'a'},      {"(A12)", 'a'},      {"(B34)", 'i'},         {"(O12)", 'h'},
    {"(Z9)", 'i'},      {"(I12)", 'r'},      {"(F8.2)", 'i'},        {"(L2)", 'i'},
    {"(Z17)", 'd'},     {"(BN,F20.5)", 'd'}, {"(I5.3)", 'i'},        {"(G20.0)", 'i'},
    {"(T3,I4,TL2,I3)", 'i'},                 {"(G8.3)", 'l'},        {"(G10.2)", 'a'},
    {"(F12.3)", 'a'},
};

int32_t read_field(char item) {
  int32_t i = 0;
  int8_t b = 0;
  int16_t h = 0;
  float r[2] = {};
  double d = 0;
  char a[8] = {};
  switch (item) {
    case 'i': return read_i(&i);
    case 'b': return read_i1(&b);
    case 'h': return read_i2(&h);
    case 'r': return read_r(r);
    case 'd': return read_d(&d);
    case 'c': return read_c(r);
    case 'l': return read_l(&i);
    default: return read_ch(a, sizeof a);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzing::start_run_time();
  const Field& f = kFields[data[0] % (sizeof kFields / sizeof kFields[0])];
  const char* record = reinterpret_cast<const char*>(data + 1);
  int32_t chars = 0;
  if (f90_ireads(record, static_cast<int32_t>(size - 1), f.format, fuzzing::length(f.format), &chars,
                 -1) != 0)
    return 0;
  if (read_field(f.item) == 0 && read_field(f.item) == 0) f90_endiread();
  return 0;
}
