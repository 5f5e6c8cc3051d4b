/*
 * Converts between the bytes of a font file and the font block in memory. A loader passes the
 * first 20 bytes to read_header, allocates storage_bytes, has lay_out fill in the hidden counts
 * and the stroke address, then reads data_bytes to data(block). From then on the 32-bit block
 * address stands for the font: view and storage_of step back from it to the hidden words, so they
 * work only on addresses that lay_out returned.
 */
#include "host/hershey_font_file.h"

#include <cstring>

namespace host::hershey_file {

namespace {

constexpr uint32_t kHiddenBytes = 8;  // A and B before the block

uint32_t word_at(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
unsigned char* pointer_to(uint32_t a) { return reinterpret_cast<unsigned char*>(static_cast<uintptr_t>(a)); }

}  // namespace

std::optional<Header> read_header(const unsigned char (&bytes)[kHeaderBytes]) {
  if (std::memcmp(bytes, kSignature, kSignatureLength) != 0) return std::nullopt;
  // The two counts follow the 12 signature characters directly, at offsets 12 and 16.
  const Header h{word_at(bytes + 12), word_at(bytes + 16)};
  if (h.a > kMaxWords || h.b > kMaxWords) return std::nullopt;
  return h;
}

uint64_t data_bytes(Header h) { return 2 * (uint64_t{h.a} + h.b); }
uint64_t storage_bytes(Header h) { return kHiddenBytes + 4 + data_bytes(h); }

uint32_t lay_out(void* storage, Header h) {
  auto* p = static_cast<unsigned char*>(storage);
  std::memcpy(p, &h.a, 4);
  std::memcpy(p + 4, &h.b, 4);
  const uint32_t block = address_of(p + kHiddenBytes);
  // The index starts 4 bytes into the block and takes 2 bytes an entry: with A = 100 the strokes
  // start at block + 204.
  const uint32_t strokes = block + 4 + 2 * h.a;
  std::memcpy(p + kHiddenBytes, &strokes, 4);
  return block;
}

void* data(uint32_t block) { return pointer_to(block) + 4; }
void* storage_of(uint32_t block) { return pointer_to(block) - kHiddenBytes; }

View view(uint32_t block) {
  const unsigned char* hidden = pointer_to(block) - kHiddenBytes;
  View v{};
  std::memcpy(&v.a, hidden, 4);
  std::memcpy(&v.b, hidden + 4, 4);
  v.index = reinterpret_cast<const uint16_t*>(pointer_to(block) + 4);
  v.strokes = v.index + v.a;
  return v;
}

}  // namespace host::hershey_file
