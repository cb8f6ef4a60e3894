#pragma once
// A small anti-aliased painter for the sheet tool: straight-alpha RGBA
// floats, shapes given by signed distances (negative inside), and glyphs
// from FreeType.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
inline Rgba rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {}) : w(width), h(height), px(width * height, fill) {}
  int width() const { return w; }
  int height() const { return h; }
  Rgba& at(int x, int y) { return px[y * w + x]; }
  const Rgba& at(int x, int y) const { return px[y * w + x]; }

  // Composites paint over every pixel by the shape's coverage (distances in
  // pixels, sampled at pixel centres).
  void fill(const Distance& shape, const Paint& paint);
  void fill(const Distance& shape, Rgba colour) {
    fill(shape, [colour](float, float) { return colour; });
  }
  // Multiplies the alpha by the shape's coverage (cuts the canvas to it).
  void clip(const Distance& shape);
  // A glyph string centred on (cx, cy) with the given pixel size.
  void text(const std::string& utf8, float cx, float cy, float size, Rgba colour, bool bold = true);
  // The coverage of a shape, 0-1, at a pixel.
  static float coverage(float d) { return std::fmin(1.f, std::fmax(0.f, 0.5f - d)); }

 private:
  int w, h;
  std::vector<Rgba> px;
};

// Shapes, in pixel coordinates.
Distance circle(float cx, float cy, float r);
Distance ring(float cx, float cy, float r, float thickness);
Distance roundRect(float x0, float y0, float x1, float y1, float radius);
// A rounded rectangle with per-corner radii: top-left, top-right, bottom-right, bottom-left.
Distance roundRect4(float x0, float y0, float x1, float y1, float tl, float tr, float br, float bl);
Distance segment(float ax, float ay, float bx, float by, float thickness);
Distance polygon(std::vector<float> points);  // x0, y0, x1, y1, ...
Distance polyline(std::vector<float> points, float thickness);
Distance arc(float cx, float cy, float r, float thickness, float fromDeg, float toDeg);
Distance unite(Distance a, Distance b);
Distance subtract(Distance a, Distance b);
Distance intersect(Distance a, Distance b);
Distance outline(Distance a, float thickness);
Distance offset(Distance a, float by);

// Vertical gradient from top to bottom colour over rows y0..y1.
Paint vertical(float y0, float y1, Rgba top, Rgba bottom);
