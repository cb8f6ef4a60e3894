/*
 * Draws antialiased shapes and text into an RGBA pixel buffer. A shape is a function giving the
 * signed distance from a point to its edge, negative inside, and shapes combine by wrapping one
 * another. Nothing is evaluated until fill or clip calls the outermost function at each pixel
 * centre, where coverage turns the distance into an alpha factor. Text skips the distances and
 * blends FreeType's glyph bitmaps with the same formula. The y axis points down.
 */
#include "canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

void Canvas::fill(const Distance& shape, const Paint& paint) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float c = coverage(shape(fx, fy));
      if (c <= 0) continue;
      Rgba s = paint(fx, fy);
      s.a *= c;
      Rgba& d = at(x, y);
      // Source-over blending with colours not premultiplied, hence the division by the new alpha.
      // Half-opaque paint over a half-opaque pixel gives 0.75, with two thirds of the colour from
      // the paint.
      const float a = s.a + d.a * (1 - s.a);
      // Avoids dividing by zero when paint and pixel are both fully transparent.
      if (a <= 0) continue;
      d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
           (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
    }
}

// Scales alpha only and leaves the colour; a second clip multiplies with the first, so soft edges
// get fainter.
void Canvas::clip(const Distance& shape) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y).a *= coverage(shape(x + 0.5f, y + 0.5f));
}

namespace {
// Opens each face on first use and keeps it for later calls. Null means no font, and text then
// draws nothing.
FT_Face glyphFace(bool bold) {
  static FT_Library library = nullptr;
  static FT_Face faces[2] = {};
  if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
  FT_Face& face = faces[bold ? 1 : 0];
  if (!face) {
    const char* file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (FT_New_Face(library, file, 0, &face) != 0) face = nullptr;
  }
  return face;
}

// The lead byte sets the length and each following byte adds six bits: C3 A9 gives 3 * 64 + 41 =
// 233, which is é. A sequence cut off by the end of the string stops there.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp = c;
    int n = 1;
    if (c >= 0xF0) { cp = c & 7; n = 4; }
    else if (c >= 0xE0) { cp = c & 15; n = 3; }
    else if (c >= 0xC0) { cp = c & 31; n = 2; }
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 63);
    out.push_back(cp);
    i += n;
  }
  return out;
}
}  // namespace

void Canvas::text(const std::string& utf8, float cx, float cy, float size, Rgba colour, bool bold) {
  FT_Face face = glyphFace(bold);
  if (!face) return;
  // Set on each call, because the cached face still has the size of the previous one.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size + 0.5f));
  const std::u32string chars = decode(utf8);
  // Measure: advance and the ink's vertical extent.
  int width = 0, top = -10000, bottom = 10000;
  for (char32_t ch : chars) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) continue;
    // Advances come in 1/64 pixel. The drawing loop cuts them the same way, so the measured width
    // matches the drawn one.
    width += static_cast<int>(face->glyph->advance.x >> 6);
    top = std::max(top, face->glyph->bitmap_top);
    bottom = std::min(bottom, face->glyph->bitmap_top - static_cast<int>(face->glyph->bitmap.rows));
  }
  if (top < bottom) return;
  int pen = static_cast<int>(std::lround(cx - width / 2.0f));
  // Centres the ink, not the line height, on cy. With top 10, bottom -2 and cy 20 the baseline is
  // 24 and the ink spans 14 to 26.
  const int baseline = static_cast<int>(std::lround(cy + (top + bottom) / 2.0f));
  for (char32_t ch : chars) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned k = 0; k < bm.width; ++k) {
        const int x = pen + face->glyph->bitmap_left + static_cast<int>(k);
        const int y = baseline - face->glyph->bitmap_top + static_cast<int>(r);
        // Glyphs may hang over the canvas edge; those pixels are dropped.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        Rgba s = colour;
        s.a *= bm.buffer[r * bm.pitch + k] / 255.f;
        Rgba& d = at(x, y);
        const float a = s.a + d.a * (1 - s.a);
        if (a <= 0) continue;
        d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
             (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
      }
    pen += static_cast<int>(face->glyph->advance.x >> 6);
  }
}

Distance circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Distance ring(float cx, float cy, float r, float t) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - t / 2; };
}
Distance roundRect4(float x0, float y0, float x1, float y1, float tl, float tr, float br, float bl) {
  return [=](float x, float y) {
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    const float px = x - mx, py = y - my;
    // Picks the radius by the quadrant of the point; negative py is the upper half.
    float r = px < 0 ? (py < 0 ? tl : bl) : (py < 0 ? tr : br);
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    // The first term measures inside the box, the second outside it. For a 10 by 10 box with
    // radius 2 the centre gives -5 and the sharp corner about 0.83, so it is cut off.
    return std::fmin(std::fmax(qx, qy), 0.f) + std::hypot(std::fmax(qx, 0.f), std::fmax(qy, 0.f)) - r;
  };
}
Distance roundRect(float x0, float y0, float x1, float y1, float radius) {
  return roundRect4(x0, y0, x1, y1, radius, radius, radius, radius);
}
Distance segment(float ax, float ay, float bx, float by, float t) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len = dx * dx + dy * dy;
    // Clamping to the ends gives round caps, and a segment of no length becomes a dot.
    const float k = len > 0 ? std::clamp((px * dx + py * dy) / len, 0.f, 1.f) : 0.f;
    return std::hypot(px - dx * k, py - dy * k) - t / 2;
  };
}
Distance polygon(std::vector<float> p) {
  return [p](float x, float y) {
    const std::size_t n = p.size() / 2;
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the polygon.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const float ax = p[2 * j], ay = p[2 * j + 1], bx = p[2 * i], by = p[2 * i + 1];
      const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
      const float len = ex * ex + ey * ey;
      const float k = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.f, 1.f) : 0.f;
      d = std::fmin(d, std::hypot(wx - ex * k, wy - ey * k));
      // Counts edges crossed by a ray towards +x; an odd number means inside. A horizontal edge
      // has both ends on one side of y and never counts.
      if (((ay > y) != (by > y)) && (x < ax + (y - ay) * ex / (ey == 0 ? 1e-9f : ey))) inside = !inside;
    }
    return inside ? -d : d;
  };
}
Distance polyline(std::vector<float> p, float t) {
  return [p, t](float x, float y) {
    float d = 1e9f;
    // Stays open, unlike polygon. Fewer than two points leave the huge distance, so nothing is
    // drawn.
    for (std::size_t i = 2; i + 1 < p.size(); i += 2) d = std::fmin(d, segment(p[i - 2], p[i - 1], p[i], p[i + 1], t)(x, y));
    return d;
  };
}
Distance arc(float cx, float cy, float r, float t, float fromDeg, float toDeg) {
  return [=](float x, float y) {
    // Degrees clockwise from the top.
    float a = std::atan2(x - cx, cy - y) * 180.f / 3.14159265f;
    if (a < 0) a += 360;
    // Lifts the end past the start, so an arc may cross the top: 300 to 60 becomes 300 to 420, and
    // a point at 30 degrees is tested as 390.
    float from = fromDeg, to = toDeg;
    while (to < from) to += 360;
    float rel = a;
    while (rel < from) rel += 360;
    if (rel <= to) return std::fabs(std::hypot(x - cx, y - cy) - r) - t / 2;
    // Beyond the sweep the nearer end counts as a dot of the line's thickness, which rounds the
    // caps.
    auto endDist = [&](float deg) {
      const float rad = deg * 3.14159265f / 180.f;
      return std::hypot(x - (cx + r * std::sin(rad)), y - (cy - r * std::cos(rad))) - t / 2;
    };
    return std::fmin(endDist(from), endDist(to));
  };
}
Distance unite(Distance a, Distance b) {
  return [a, b](float x, float y) { return std::fmin(a(x, y), b(x, y)); };
}
Distance subtract(Distance a, Distance b) {
  // Negating b swaps its inside and outside, so what remains is in a but not in b.
  return [a, b](float x, float y) { return std::fmax(a(x, y), -b(x, y)); };
}
Distance intersect(Distance a, Distance b) {
  return [a, b](float x, float y) { return std::fmax(a(x, y), b(x, y)); };
}
Distance outline(Distance a, float t) {
  // The line straddles the old edge, half its thickness on each side.
  return [a, t](float x, float y) { return std::fabs(a(x, y)) - t / 2; };
}
Distance offset(Distance a, float by) {
  // A positive amount grows the shape, a negative one shrinks it.
  return [a, by](float x, float y) { return a(x, y) - by; };
}
Paint vertical(float y0, float y1, Rgba top, Rgba bottom) {
  return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}
