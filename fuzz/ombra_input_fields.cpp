// Formatted input fields of the Fortran 77 statements: the input's first
// byte picks an edit descriptor and the item it suits (or does not), the
// rest is the record an internal READ takes the field from.
#include "fuzz/ombra_support.h"

namespace {

struct Field {
  const char* format;
  char item;  // i integer, b byte, h halfword, r real, d double, c complex, l logical, a character
};

const Field kFields[] = {
    {"(I12)", 'i'},     {"(BN,I8)", 'i'},    {"(BZ,I8)", 'h'},     {"(I3)", 'b'},       {"(F12.3)", 'r'},
    {"(BZ,F10.0)", 'd'}, {"(E15.6)", 'r'},   {"(D24.16)", 'd'},    {"(G12.4)", 'd'},    {"(2P,F9.2)", 'r'},
    {"(-3P,E14.5)", 'd'}, {"(2F6.2)", 'c'},  {"(L6)", 'l'},        {"(A)", 'a'},        {"(A3)", 'a'},
    {"(A12)", 'a'},     {"(O12)", 'h'},      {"(Z9)", 'i'},        {"(I12)", 'r'},      {"(F8.2)", 'i'},
    {"(L2)", 'i'},      {"(Z17)", 'd'},      {"(BN,F20.5)", 'd'},  {"(G20.0)", 'i'},    {"(T3,I4,TL2,I3)", 'i'},
    {"(G8.3)", 'l'},    {"(A4)", 'd'},       {"(F12.3)", 'a'},     {"(I40)", 'i'},      {"(E60.40)", 'd'},
};

void read_field(char item) {
  int32_t i = 0;
  int8_t b = 0;
  int16_t h = 0;
  float r[2] = {};
  double d = 0;
  char a[8] = {};
  const int32_t one = 1;
  switch (item) {
    case 'i': return I4_hRSF(&i, &one);
    case 'b': return I1_hRSF(&b, &one);
    case 'h': return I2_hRSF(&h, &one);
    case 'r': return R4_hRSF(r, &one);
    case 'd': return D8_hRSF(&d, &one);
    case 'c': return C8_hRSF(r, &one);
    case 'l': return L4_hRSF(&i, &one);
    default: return CH_hRSF(a, &one, sizeof a);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzing::start_ombra();
  const Field& f = kFields[data[0] % (sizeof kFields / sizeof kFields[0])];
  std::string record(reinterpret_cast<const char*>(data + 1), size - 1);
  if (record.empty()) record = " ";
  const std::string_view format = f.format;
  int32_t iostat = -99;
  const int16_t count = 6;
  RSF1_hh(&count, &fuzzing::kOmbraInternal, record.data(), &fuzzing::kOmbraTextFormat, format.data(),
          &fuzzing::kOmbraIostat, &iostat, fuzzing::length(record), fuzzing::length(format));
  read_field(f.item);
  read_field(f.item);
  WSF2_h();
  return 0;
}
