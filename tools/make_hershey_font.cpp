// Builds HERSHEY.FNT from the ".jhf" glyph files of the public-domain Hershey
// fonts (Debian's hershey-fonts-data puts them in /usr/share/hershey-fonts).
//
//   make_hershey_font DIRECTORY OUTPUT
//
// Each font row 101 to 114 comes from one file.  A ".jhf" glyph is the glyph
// number (columns 1-5, 12345 when the file has none), the number of
// coordinate pairs (columns 6-8) and the pairs, one character per coordinate
// counted from "R", possibly over several lines; the first pair is the left
// and right limit and " R" lifts the pen.  The files hold the printable
// characters from the blank on, in code order.  A glyph takes the data of a
// line that carries its number; a glyph of the translation rows that no line
// carries takes its character's data from the first row that uses it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/hershey_font_file.h"
#include "ombra/lib/hershey_glyphs.h"

namespace {

namespace hy = ombra::hershey;
namespace hf = host::hershey_file;

constexpr std::array<const char*, 14> kRowFiles{"rowmans", "rowmand", "greeks",  "timesr",   "timesi",
                                                "rowmant", "timesib", "scripts", "scriptc",  "greekc",
                                                "cyrilc_1", "gothgbt", "gothgrt", "gothitt"};
constexpr int kNoNumber = 12345;
constexpr int kBaseline = 9;  // y of the baseline in the files, growing downward

struct JhfGlyph {
  int number = 0;
  std::string pairs;  // two characters per pair, the limits first
};

std::optional<std::vector<JhfGlyph>> read_jhf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<JhfGlyph> glyphs;
  size_t i = 0;
  auto skip_line_ends = [&] {
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) ++i;
  };
  for (skip_line_ends(); i + 8 <= text.size(); skip_line_ends()) {
    JhfGlyph g;
    g.number = std::stoi(text.substr(i, 5));
    const int count = std::stoi(text.substr(i + 5, 3));
    i += 8;
    while (static_cast<int>(g.pairs.size()) < 2 * count && i < text.size()) {
      if (text[i] != '\n' && text[i] != '\r') g.pairs += text[i];
      ++i;
    }
    if (static_cast<int>(g.pairs.size()) != 2 * count || count < 1) return std::nullopt;
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

bool fits(int dx, int dy) {
  if (dx < -128 || dx > 127 || dy < -128 || dy > 127) return false;
  return !(dx == -64 && (dy == 0 || dy == -64));  // would read as a pen lift or the end
}

void emit_move(std::vector<uint16_t>& words, int dx, int dy) {
  if (!fits(dx, dy)) {
    emit_move(words, dx / 2, dy / 2);
    emit_move(words, dx - dx / 2, dy - dy / 2);
    return;
  }
  words.push_back(static_cast<uint16_t>((static_cast<uint8_t>(dx) << 8) | static_cast<uint8_t>(dy)));
}

// The stroke words of a glyph: the origin is the left limit on the baseline.
std::vector<uint16_t> strokes_of(const JhfGlyph& g) {
  const int left = g.pairs[0] - 'R';
  const int right = g.pairs[1] - 'R';
  std::vector<uint16_t> words{hf::kPenUp};
  int x = 0, y = 0;
  for (size_t k = 2; k + 1 < g.pairs.size(); k += 2) {
    if (g.pairs[k] == ' ' && g.pairs[k + 1] == 'R') {
      words.push_back(hf::kPenUp);
      continue;
    }
    const int nx = g.pairs[k] - 'R' - left;
    const int ny = kBaseline - (g.pairs[k + 1] - 'R');
    emit_move(words, nx - x, ny - y);
    x = nx;
    y = ny;
  }
  words.push_back(hf::kPenUp);
  emit_move(words, right - left - x, -y);
  words.push_back(hf::kEndOfGlyph);
  return words;
}

void put32(std::string& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (8 * k) & 0xFF);
}
void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_hershey_font DIRECTORY OUTPUT\n");
    return 2;
  }
  std::array<std::vector<JhfGlyph>, 14> rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string path = std::string(argv[1]) + "/" + kRowFiles[r] + ".jhf";
    auto glyphs = read_jhf(path);
    if (!glyphs) {
      std::fprintf(stderr, "make_hershey_font: cannot read %s\n", path.c_str());
      return 1;
    }
    rows[r] = std::move(*glyphs);
  }
  std::vector<const JhfGlyph*> source(hy::kGlyphCount + 1, nullptr);
  for (const auto& row : rows)
    for (const JhfGlyph& g : row)
      if (g.number != kNoNumber && g.number >= 1 && g.number <= hy::kGlyphCount && !source[g.number])
        source[g.number] = &g;
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 33; c <= 126; ++c) {
      const int n = hy::glyph_of(hy::kFirstFont + static_cast<int>(r), c);
      const size_t k = static_cast<size_t>(c - ' ');
      if (n >= 1 && !source[n] && k < rows[r].size()) source[n] = &rows[r][k];
    }

  std::vector<uint16_t> index(hy::kGlyphCount, 0);
  std::vector<uint16_t> strokes;
  int present_held = 0;
  for (int n = 1; n <= hy::kGlyphCount; ++n) {
    if (!source[n]) continue;
    const auto words = strokes_of(*source[n]);
    if (strokes.size() + words.size() > hf::kMaxWords) {
      std::fprintf(stderr, "make_hershey_font: more than %u stroke words\n", hf::kMaxWords);
      return 1;
    }
    index[static_cast<size_t>(n - 1)] = static_cast<uint16_t>(strokes.size() + 1);
    strokes.insert(strokes.end(), words.begin(), words.end());
    if (hy::kPresent.contains(n)) ++present_held;
  }

  std::string out(hf::kSignature, hf::kSignatureLength);
  put32(out, static_cast<uint32_t>(index.size()));
  put32(out, static_cast<uint32_t>(strokes.size()));
  for (uint16_t w : index) put16(out, w);
  for (uint16_t w : strokes) put16(out, w);
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
    std::fprintf(stderr, "make_hershey_font: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %d of the %d present glyphs, %zu stroke words\n", argv[2], present_held, hy::kPresentCount,
              strokes.size());
  return 0;
}
