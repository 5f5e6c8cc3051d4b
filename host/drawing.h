// The drawing: what the windowed-graphics service POLYLINE# draws.  There is
// no screen on this host, so every polyline is recorded (its points and
// colour value) on one page that can be cleared and written as a picture.
//
// What callers rely on:
//  - polyline() records the N points PX(1..N), PY(1..N) with the colour value
//    ICOL; N below 1 records nothing; coordinates are pixels, y downward;
//  - in counting mode only the number of polylines and points is kept;
//  - write_svg() writes a white page of the given size with one <polyline>
//    per recorded call; write_png() draws the same lines one pixel wide with
//    the library's own encoder.  Each colour value has a visible colour
//    (colour_of), the same in both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Point {
  int16_t x;
  int16_t y;
  bool operator==(const Point&) const = default;
};

struct Polyline {
  std::vector<Point> points;
  int16_t colour;
  bool operator==(const Polyline&) const = default;
};

void polyline(const int16_t* px, const int16_t* py, const int16_t* n, const int16_t* icol);

void drawing_clear();
void drawing_count_only(bool on);
const std::vector<Polyline>& drawing_polylines();
uint64_t drawing_polyline_count();
uint64_t drawing_point_count();

struct Rgb {
  uint8_t r, g, b;
};
Rgb colour_of(int16_t value);

bool drawing_write_svg(const std::string& path, int width, int height);
bool drawing_write_png(const std::string& path, int width, int height);

}  // namespace host
