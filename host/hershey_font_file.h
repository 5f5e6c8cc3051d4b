// The Hershey font file HERSHEY.FNT and the font block made from it.
//
// The file (little-endian): the 12 characters "OMBRA/386001", A (index
// entries) and B (stroke words) as 32-bit words, the index (A unsigned 16-bit
// entries, glyph N's at entry N - 1: the position, counted from 1, of its
// first stroke word; 0 when the file lacks it) and the B stroke words.
//
// The font block in memory is what the drawing routines read: a 32-bit word
// with the address of the stroke area, the index, the stroke area.  Two
// hidden words before the block hold A and B, so that a reader never walks
// outside it.  Both loaders (the host's and the library's own) build the
// block through these helpers.
#pragma once

#include <cstdint>
#include <optional>

namespace host::hershey_file {

inline constexpr char kSignature[] = "OMBRA/386001";
inline constexpr int kSignatureLength = 12;
inline constexpr int kHeaderBytes = 20;
inline constexpr uint32_t kMaxWords = 65535;  // the largest A and B a reader accepts

// Stroke words: the end of a glyph, a pen lift, else a move with dx in the
// high byte and dy in the low byte, signed, dy growing upward.
inline constexpr uint16_t kEndOfGlyph = 0xC0C0;
inline constexpr uint16_t kPenUp = 0xC000;

struct Header {
  uint32_t a;  // index entries
  uint32_t b;  // stroke words
};

// The header's A and B, or nothing for a wrong signature or a count above
// kMaxWords.
std::optional<Header> read_header(const unsigned char (&bytes)[kHeaderBytes]);

// Bytes of the data after the header (2 x (A + B)) and of storage that holds
// the block with its hidden words.
uint64_t data_bytes(Header h);
uint64_t storage_bytes(Header h);

// Lays the block out in STORAGE (storage_bytes(h) of them): the hidden words
// and the stroke address.  The index and strokes go to data(block).
uint32_t lay_out(void* storage, Header h);
void* data(uint32_t block);
// The storage that lay_out was given, to release it.
void* storage_of(uint32_t block);

// A loaded block's index and strokes with their sizes.
struct View {
  const uint16_t* index;
  uint32_t a;
  const uint16_t* strokes;
  uint32_t b;
};
View view(uint32_t block);

}  // namespace host::hershey_file
