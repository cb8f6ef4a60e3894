/*
 * Turns a tab-separated list of towns into a one-byte-a-pixel picture of their names. readTowns
 * parses the rows and sorts them by falling population, and drawTownNames depends on that order
 * because it places names greedily: an earlier town keeps its space and a later one that would
 * collide is dropped. Each name is decoded to code points and measured before any pixel is
 * touched, so a name that cannot be drawn reserves nothing. Positions assume a plate carrée raster
 * of the whole Earth.
 */
#include "tools/default_map/city_names.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr int kMargin = 2;      // free pixels kept around every name
constexpr int kDotRadius = 1;   // the town's dot: 3 x 3 pixels
constexpr int kNameOffset = 4;  // from the dot's centre to the name's start

// The code points of a UTF-8 text; an ill-formed one gives none.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; a stray continuation byte
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= text.size()) return false;
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F is 3, and (3 << 6) | 29
    // gives E9.
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(code);
    i += std::size_t(extra) + 1;
  }
  // Empty text fails too. After a failure out may hold the code points before the bad byte, so go
  // by the result.
  return !out.empty();
}

struct Glyphs {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Glyphs() {
    // The face goes first, because FT_Done_FreeType also destroys the library's remaining faces.
    // The null checks cover a setup that stopped halfway.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// The width in pixels of the name, or -1 when the font lacks one of its
// characters.
int measure(FT_Face face, const std::vector<char32_t>& codes) {
  long advance = 0;
  for (char32_t code : codes) {
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    // Glyph index 0 is the font's missing-character glyph; one such character rejects the whole
    // name.
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) return -1;
    advance += face->glyph->advance.x;
  }
  // Advances are in 1/64 pixel, and the sum is rounded up: 130 becomes 3 pixels.
  return int((advance + 63) >> 6);
}

}  // namespace

bool readTowns(const std::string& path, std::vector<Town>& towns) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_default_map: cannot read %s\n", path.c_str());
    return false;
  }
  towns.clear();
  std::string line;
  while (std::getline(in, line)) {
    // The stream is binary, so the CR of a CRLF line end is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // id, name, three alternatives, population, latitude and longitude in
    // hundredths of a degree, country, region.
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // Eight fields reach as far as the longitude; country and region may be absent.
    if (fields.size() < 8 || fields[1].empty()) continue;
    Town town;
    town.name = fields[1];
    town.population = std::strtol(fields[5].c_str(), nullptr, 10);
    town.lat = std::strtod(fields[6].c_str(), nullptr) / 100.0;
    town.lon = std::strtod(fields[7].c_str(), nullptr) / 100.0;
    if (town.lat < -90 || town.lat > 90 || town.lon < -180 || town.lon > 180) continue;
    towns.push_back(std::move(town));
  }
  // A stable sort keeps towns of equal population in file order, so the same input gives the same
  // map.
  std::stable_sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) { return a.population > b.population; });
  if (towns.empty()) std::fprintf(stderr, "make_default_map: %s holds no town\n", path.c_str());
  return !towns.empty();
}

int drawTownNames(const std::vector<Town>& towns, std::size_t candidates, const std::string& fontPath, int pixelSize,
                  int width, int height, std::vector<std::uint8_t>& raster) {
  Glyphs glyphs;
  if (FT_Init_FreeType(&glyphs.library) != 0 || FT_New_Face(glyphs.library, fontPath.c_str(), 0, &glyphs.face) != 0 ||
      FT_Set_Pixel_Sizes(glyphs.face, 0, FT_UInt(pixelSize)) != 0) {
    std::fprintf(stderr, "make_default_map: cannot use the font %s\n", fontPath.c_str());
    return -1;
  }
  FT_Face face = glyphs.face;
  const int ascent = int(face->size->metrics.ascender >> 6);
  // FreeType's descender is negative below the baseline; negated, -192 becomes 3 pixels.
  const int descent = int(-face->size->metrics.descender >> 6);
  raster.assign(std::size_t(width) * std::size_t(height), 0);
  // Marks whole reserved boxes, margins and blank pixels included, which the ink in raster could
  // not show.
  std::vector<std::uint8_t> taken(raster.size(), 0);
  auto boxFree = [&](int x0, int y0, int x1, int y1) {
    // Corners are inclusive. A box leaving the raster is refused, so names are not cut at the
    // edge, and take can write without checks of its own.
    if (x0 < 0 || y0 < 0 || x1 >= width || y1 >= height) return false;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (taken[std::size_t(y) * width + x]) return false;
    return true;
  };
  auto take = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) std::fill_n(&taken[std::size_t(y) * width + x0], x1 - x0 + 1, 1);
  };
  auto plot = [&](int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t& at = raster[std::size_t(y) * width + x];
    // The maximum keeps a glyph's faint edge from darkening a neighbour it overlaps.
    at = std::max(at, value);
  };

  int drawn = 0;
  std::vector<char32_t> codes;
  // candidates limits the towns tried, so skipped ones count as well.
  for (std::size_t t = 0; t < towns.size() && t < candidates; ++t) {
    const Town& town = towns[t];
    if (!decodeUtf8(town.name, codes)) continue;
    const int textWidth = measure(face, codes);
    if (textWidth <= 0) continue;
    // At width 1024, longitude 0 gives column 512, and 180 gives 1024, clamped to 1023.
    const int cx = std::clamp(int((town.lon + 180.0) / 360.0 * width), 0, width - 1);
    const int cy = std::clamp(int((90.0 - town.lat) / 180.0 * height), 0, height - 1);
    // Centres the line of text on the dot: ascent 10 and descent 3 put the baseline 3 rows below
    // cy.
    const int baseline = cy + (ascent - descent) / 2;
    const int x0 = cx - kDotRadius - kMargin, x1 = cx + kNameOffset + textWidth + kMargin;
    const int y0 = std::min(cy - kDotRadius, baseline - ascent) - kMargin;
    const int y1 = std::max(cy + kDotRadius, baseline + descent) + kMargin;
    if (!boxFree(x0, y0, x1, y1)) continue;
    take(x0, y0, x1, y1);
    for (int dy = -kDotRadius; dy <= kDotRadius; ++dy)
      for (int dx = -kDotRadius; dx <= kDotRadius; ++dx) plot(cx + dx, cy + dy, 255);
    int pen = cx + kNameOffset;
    for (char32_t code : codes) {
      if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      // bitmap_top counts upwards from the baseline while rows count downwards, hence the
      // subtraction.
      const int left = pen + face->glyph->bitmap_left, top = baseline - face->glyph->bitmap_top;
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
          plot(left + int(column), top + int(row), bitmap.buffer[row * bitmap.pitch + int(column)]);
      // Rounding each advance down keeps the pen within the width that measure rounded up.
      pen += int(face->glyph->advance.x >> 6);
    }
    ++drawn;
  }
  return drawn;
}
