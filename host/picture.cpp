/*
 * Draws coloured polylines into an array of palette indices and writes it as a PNG file.
 * picture_of sizes the picture and passes each segment to line, which finds or adds the colour and
 * plots clipped pixels. write_png then builds the whole file in memory: header, palette, and the
 * rows packed by zlib_stream, each framed by put_chunk. The compressor is a small deflate encoder
 * that uses fixed codes and only matches at distance 1, which suits the long runs of one index in
 * line drawings.
 */
#include "host/picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

namespace host {

namespace {

constexpr int kMaxSide = 8192;

// The CRC-32 that PNG uses, bit by bit from the low end, over BYTES from position FROM to the end.
uint32_t crc32(const std::string& bytes, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    c ^= static_cast<uint8_t>(bytes[i]);
    // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void put_be32(std::string& out, uint32_t v) {
  for (int k = 3; k >= 0; --k) out += static_cast<char>(v >> (8 * k) & 0xFF);
}

void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_be32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts after the four
  // length bytes.
  const size_t start = out.size();
  out += type;
  out += data;
  put_be32(out, crc32(out, start));
}

// Bits in deflate's order: values from the low bit, Huffman codes from the high.
class BitWriter {
 public:
  void bits(uint32_t value, int count) {
    for (int k = 0; k < count; ++k) bit(value >> k & 1u);
  }
  void code(uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) bit(code >> k & 1u);
  }
  std::string finish() {
    // A last partial byte goes out with its unused high bits zero. The writer is not reset, so
    // finish is called once, at the end.
    if (used_ != 0) out_ += static_cast<char>(current_);
    return out_;
  }

 private:
  void bit(uint32_t b) {
    current_ |= static_cast<uint8_t>(b << used_);
    if (++used_ == 8) {
      out_ += static_cast<char>(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::string out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of symbol S.
void fixed_symbol(BitWriter& w, int s) {
  // Deflate's fixed table: literals 0 to 143 take 8 bits, 144 to 255 take 9, symbols 256 to 279
  // take 7, and the rest 8.
  if (s < 144) w.code(0x30 + s, 8);
  else if (s < 256) w.code(0x190 + s - 144, 9);
  else if (s < 280) w.code(s - 256, 7);
  else w.code(0xC0 + s - 280, 8);
}

// The shortest length of each length symbol from 257 on; kLengthExtra holds the number of extra
// bits that select a length above it.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

void match_at_distance_one(BitWriter& w, int length) {
  // Finds the last base not above LENGTH, which must be 3 to 258. Length 20 stops at base 19,
  // entry 12: symbol 269, then 20 - 19 = 1 in 2 extra bits.
  int k = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[static_cast<size_t>(k)] > length) --k;
  fixed_symbol(w, 257 + k);
  w.bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(k)]), kLengthExtra[static_cast<size_t>(k)]);
  w.code(0, 5);  // distance code 0: distance 1
}

std::string zlib_stream(const std::string& raw) {
  BitWriter w;
  w.bits(1, 1);  // the last block
  w.bits(1, 2);  // fixed codes
  for (size_t i = 0; i < raw.size();) {
    size_t run = 0;
    if (i > 0)
      while (run < 258 && i + run < raw.size() && raw[i + run] == raw[i - 1]) ++run;
    // Deflate has no match shorter than 3, so shorter runs go out as literals.
    if (run >= 3) {
      match_at_distance_one(w, static_cast<int>(run));
      i += run;
    } else {
      fixed_symbol(w, static_cast<uint8_t>(raw[i]));
      ++i;
    }
  }
  // Symbol 256 ends the block; a decoder needs it even when there is no data.
  fixed_symbol(w, 256);
  // The Adler-32 sum of the uncompressed bytes, which zlib puts after the deflate data, high byte
  // first.
  uint32_t s1 = 1, s2 = 0;
  for (char c : raw) {
    s1 = (s1 + static_cast<uint8_t>(c)) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  std::string out("\x78\x01", 2);
  out += w.finish();
  put_be32(out, s2 << 16 | s1);
  return out;
}

}  // namespace

// Sides are forced into 1 to 8192, so no size is rejected. Pixels start at index 0, the white that
// opens the palette, which makes white the background.
Picture::Picture(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0),
      palette_{{255, 255, 255}} {}

uint8_t Picture::colour_index(Rgb c) {
  for (size_t k = 0; k < palette_.size(); ++k)
    if (palette_[k].r == c.r && palette_[k].g == c.g && palette_[k].b == c.b) return static_cast<uint8_t>(k);
  // An index is one byte, so the palette stops at 256 colours; a further new colour is drawn with
  // index 0, the background.
  if (palette_.size() == 256) return 0;
  palette_.push_back(c);
  return static_cast<uint8_t>(palette_.size() - 1);
}

void Picture::plot(int x, int y, uint8_t index) {
  // Points outside the picture are dropped here, so line may run beyond the edges.
  if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

void Picture::line(Point a, Point b, Rgb colour) {
  const uint8_t index = colour_index(colour);
  int x = a.x, y = a.y;
  // Bresenham's algorithm with a negative dy, so that one error term serves all directions. Both
  // end points are plotted, and equal points give one pixel. From (0,0) to (2,1) it starts with dx
  // 2, dy -1, err 1 and plots (0,0), (1,1), (2,1).
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  for (int err = dx + dy;;) {
    plot(x, y, index);
    if (x == b.x && y == b.y) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    // Tests the e2 taken before the x step, so both steps can happen in one round and make a
    // diagonal move.
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

Picture picture_of(const std::vector<Polyline>& lines, int width, int height) {
  Picture picture(width, height);
  // Joins each point to the one before it; a polyline of fewer than two points draws nothing.
  for (const Polyline& line : lines)
    for (size_t k = 1; k < line.points.size(); ++k)
      picture.line(line.points[k - 1], line.points[k], colour_of(line.colour));
  return picture;
}

bool Picture::write_png(const std::string& path) const {
  std::string header;
  put_be32(header, static_cast<uint32_t>(width_));
  put_be32(header, static_cast<uint32_t>(height_));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit palette indices
  std::string palette;
  for (const Rgb& c : palette_) palette += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  std::string raw;
  raw.reserve(pixels_.size() + static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // PNG wants a filter byte before each row. Its 0 equals the background index, so a run of
    // background can carry on from one row to the next.
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(&pixels_[static_cast<size_t>(y) * width_]), static_cast<size_t>(width_));
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "PLTE", palette);
  put_chunk(png, "IDAT", zlib_stream(raw));
  put_chunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // A failed open or write leaves the stream in a failed state, so this one test after the flush
  // covers them all.
  return static_cast<bool>(out.flush());
}

}  // namespace host
