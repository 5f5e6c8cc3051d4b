/*
 * Keeps one process-wide page of polylines and writes it out as SVG or PNG. polyline() updates the
 * counters and, unless only counting, copies the caller's points into the shared Drawing, so the
 * caller's arrays may change afterwards. Both writers read the same stored lines and leave them in
 * place, so lines drawn in counting mode appear in neither picture.
 */
#include "host/drawing.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "host/picture.h"

namespace host {

namespace {

// The counters do not depend on lines: after calls in counting mode, polylines is larger than
// lines.size().
struct Drawing {
  std::vector<Polyline> lines;
  bool count_only = false;
  uint64_t polylines = 0;
  uint64_t points = 0;
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// Dark, distinct colours: every value shows on the white page.
constexpr std::array<Rgb, 8> kPalette{{{0, 0, 0},
                                       {200, 30, 30},
                                       {20, 120, 40},
                                       {30, 60, 200},
                                       {160, 40, 160},
                                       {0, 130, 140},
                                       {190, 110, 0},
                                       {90, 90, 90}}};

}  // namespace

void polyline(const int16_t* px, const int16_t* py, const int16_t* n, const int16_t* icol) {
  Drawing& d = drawing();
  if (*n < 1) return;
  ++d.polylines;
  d.points += static_cast<uint64_t>(*n);
  if (d.count_only) return;
  Polyline line{{}, *icol};
  line.points.reserve(static_cast<size_t>(*n));
  for (int16_t k = 0; k < *n; ++k) line.points.push_back({px[k], py[k]});
  d.lines.push_back(std::move(line));
}

void drawing_clear() {
  const bool count_only = drawing().count_only;
  // This assignment resets the mode too, which is why count_only is saved first and put back.
  drawing() = Drawing{};
  drawing().count_only = count_only;
}

void drawing_count_only(bool on) { drawing().count_only = on; }
const std::vector<Polyline>& drawing_polylines() { return drawing().lines; }
uint64_t drawing_polyline_count() { return drawing().polylines; }
uint64_t drawing_point_count() { return drawing().points; }

// The cast makes the index non-negative: -1 becomes 65535, and 65535 % 8 picks entry 7; 9 picks
// entry 1.
Rgb colour_of(int16_t value) { return kPalette[static_cast<uint16_t>(value) % kPalette.size()]; }

bool drawing_write_svg(const std::string& path, int width, int height) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (const Polyline& line : drawing().lines) {
    const Rgb c = colour_of(line.colour);
    // Exactly '#', six hex digits and the terminating null.
    char stroke[8];
    std::snprintf(stroke, sizeof stroke, "#%02x%02x%02x", c.r, c.g, c.b);
    out << "<polyline fill=\"none\" stroke=\"" << stroke << "\" points=\"";
    for (size_t k = 0; k < line.points.size(); ++k)
      out << (k ? " " : "") << line.points[k].x << ',' << line.points[k].y;
    out << "\"/>\n";
  }
  out << "</svg>\n";
  // Flushing first brings out buffered write errors; a failed open also ends here as false.
  return static_cast<bool>(out.flush());
}

bool drawing_write_png(const std::string& path, int width, int height) {
  return picture_of(drawing().lines, width, height).write_png(path);
}

}  // namespace host
