/*
 * Maps a geographic rectangle onto a tile pyramid and computes the pixels of its tiles. Planning
 * picks the top level from the pixel sizes, finds the tiles touched there, then halves that range
 * level by level down to 0. Top-level tiles are sampled from the source image, while coarser ones
 * come from 2 x 2 blocks of their children. Range finding and rendering both measure from 180
 * degrees west and from the north pole with the same degrees-per-pixel scale, so they must change
 * together. Nothing here keeps state between calls.
 */
#include "maps/tile_pyramid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The finiteness loop comes first because the comparisons alone would pass an infinite edge or a
// NaN pixel size.
bool isTileableRectangle(const GeoRectangle& rect) {
  const double values[] = {rect.west, rect.north, rect.east, rect.south, rect.lonPerPixel, rect.latPerPixel};
  for (const double v : values)
    if (!std::isfinite(v)) return false;
  return rect.east > rect.west && rect.north > rect.south && rect.lonPerPixel != 0 && rect.latPerPixel != 0;
}

long long TilePyramid::tileCount() const {
  long long total = 0;
  // An unplanned pyramid has topLevel -1, so the loop does not run and the count is 0.
  for (int level = 0; level <= topLevel && level < TILE_LEVEL_COUNT; ++level) total += ranges[level].count();
  return total;
}

int levelColumns(int level) { return 2 << level; }
int levelRows(int level) { return 1 << level; }

namespace {

// The least p from 0 to 63 with 2^p at least n; 64 when there is none.
int levelsFor(double n) {
  for (int p = 0; p < 64; ++p)
    if (std::ldexp(1.0, p) >= n) return p;
  return 64;
}

}  // namespace

// Works in column exponents: level L has 2^(L+1) columns but 2^L rows, hence the + 1 for rows and
// the - 1 at the end. With 40 / 4096 degrees a pixel, 72 tiles span the globe and 36 its height;
// both give 7, so the top level is 6. Truncation drops a part tile, so 64.9 counts as 64.
int pyramidTopLevel(double lonPerPixel, double latPerPixel) {
  const double nx = std::trunc(360.0 / std::fabs(lonPerPixel) / TILE_SIZE);
  const double ny = std::trunc(180.0 / std::fabs(latPerPixel) / TILE_SIZE);
  const int levels = std::max(levelsFor(nx), levelsFor(ny) + 1);
  return std::min(levels - 1, TILE_TOP_LEVEL_LIMIT);
}

TileRange topLevelRange(const GeoRectangle& rect, int topLevel) {
  const double c = 360.0 / (std::ldexp(1.0, topLevel + 1) * TILE_SIZE);  // degrees a tile pixel
  auto first = [&](double degrees) { return static_cast<int>(std::max(0.0, std::trunc(degrees / c / TILE_SIZE))); };
  auto end = [&](double degrees, int limit) {
    // The end is exclusive, so an edge exactly on a tile boundary still takes in the tile beyond
    // it, unless the level ends there. East 30 at level 6 gives 210 / 2.8125 = 74.67, so the end
    // is 75.
    const double tiles = std::floor(degrees / c / TILE_SIZE) + 1;
    return static_cast<int>(std::min(static_cast<double>(limit), std::max(0.0, tiles)));
  };
  TileRange range;
  range.x0 = first(rect.west + 180.0);
  range.x1 = end(rect.east + 180.0, levelColumns(topLevel));
  range.y0 = first(90.0 - rect.north);
  range.y1 = end(90.0 - rect.south, levelRows(topLevel));
  return range;
}

// The start rounds down and the end up, so every child keeps a parent: columns 60 to 75 become 30
// to 38.
TileRange halvedRange(const TileRange& range) {
  return TileRange{range.x0 / 2, (range.x1 + 1) / 2, range.y0 / 2, (range.y1 + 1) / 2};
}

int planTilePyramid(const GeoRectangle& rect, TilePyramid* pyramid) {
  *pyramid = TilePyramid{};
  const int top = pyramidTopLevel(rect.lonPerPixel, rect.latPerPixel);
  if (top < 1) return -1;
  pyramid->topLevel = top;
  pyramid->ranges[top] = topLevelRange(rect, top);
  for (int level = top - 1; level >= 0; --level) pyramid->ranges[level] = halvedRange(pyramid->ranges[level + 1]);
  return 0;
}

// Needs an image of at least one pixel each way. Neighbours past an edge are clamped to the last
// column or row, which repeats the border pixel.
void sampleBilinearRgba(const SourceImage& image, double x, double y, std::uint8_t pixel[4]) {
  const int i = static_cast<int>(x), j = static_cast<int>(y);
  const double fx = std::max(0.0, x - i), fy = std::max(0.0, y - j);
  const int lastColumn = image.width - 1, lastRow = image.height - 1;
  const int i0 = std::clamp(i, 0, lastColumn), i1 = std::clamp(i + 1, 0, lastColumn);
  const int j0 = std::clamp(j, 0, lastRow), j1 = std::clamp(j + 1, 0, lastRow);
  // Scan lines run from the bottom, so row j0 from the top is line lastRow - j0.
  const std::uint8_t* upper = image.bits + static_cast<std::ptrdiff_t>(lastRow - j0) * image.pitch;
  const std::uint8_t* lower = image.bits + static_cast<std::ptrdiff_t>(lastRow - j1) * image.pitch;
  const std::uint8_t *p00 = upper + 4 * i0, *p10 = upper + 4 * i1;
  const std::uint8_t *p01 = lower + 4 * i0, *p11 = lower + 4 * i1;
  for (int b = 0; b < 4; ++b) {
    const double top = p00[b] + (p10[b] - p00[b]) * fx;
    const double bottom = p01[b] + (p11[b] - p01[b]) * fx;
    pixel[b] = static_cast<std::uint8_t>(top + (bottom - top) * fy);
  }
}

void renderTopLevelTile(const SourceImage& image, const GeoRectangle& rect, int topLevel, int x, int y,
                        std::uint8_t* tile) {
  std::memset(tile, 0, TILE_BYTES);
  const double c = 360.0 / (std::ldexp(1.0, topLevel + 1) * TILE_SIZE);  // degrees a tile pixel
  const double pw = std::fabs(rect.lonPerPixel), ph = std::fabs(rect.latPerPixel);
  const double fromNorth = 90.0 - rect.north, toSouth = 90.0 - rect.south;
  const double fromWest = rect.west + 180.0, toEast = rect.east + 180.0;
  // The columns inside the rectangle are the same on every row.
  int c0 = TILE_SIZE, c1 = 0;
  for (int col = 0; col < TILE_SIZE; ++col) {
    const double lambda = (TILE_SIZE * static_cast<double>(x) + col) * c;
    // West and north edges are inside, east and south edges outside.
    if (lambda >= fromWest && lambda < toEast) {
      c0 = std::min(c0, col);
      c1 = col + 1;
    }
  }
  // A tile wholly beside the rectangle keeps c0 at 512 and c1 at 0 and stays transparent.
  if (c0 >= c1) return;
  for (int row = 0; row < TILE_SIZE; ++row) {
    const double phi = (TILE_SIZE * static_cast<double>(y) + row) * c;
    if (phi < fromNorth || phi >= toSouth) continue;
    const double sy = (phi - fromNorth) / ph;
    std::uint8_t* out = tile + (static_cast<std::size_t>(row) * TILE_SIZE + c0) * 4;
    for (int col = c0; col < c1; ++col, out += 4) {
      const double lambda = (TILE_SIZE * static_cast<double>(x) + col) * c;
      sampleBilinearRgba(image, (lambda - fromWest) / pw, sy, out);
    }
  }
}

void downsampleIntoQuarter(const std::uint8_t* child, int childBytesPerPixel, std::uint8_t* parent, int dx, int dy) {
  constexpr std::size_t HALF = TILE_SIZE / 2, ROW = std::size_t(TILE_SIZE) * 4;
  // For dx = dy = 1 the quarter starts 256 * 2048 + 256 * 4 = 525312 bytes in.
  downsampleToHalf(child, childBytesPerPixel, parent + HALF * dy * ROW + HALF * dx * 4, ROW);
}

void downsampleToHalf(const std::uint8_t* child, int childBytesPerPixel, std::uint8_t* quarter, std::size_t stride) {
  constexpr int HALF = TILE_SIZE / 2;
  const int n = childBytesPerPixel;
  const std::size_t childRow = static_cast<std::size_t>(TILE_SIZE) * n;
  for (int k = 0; k < HALF; ++k) {
    const std::uint8_t* upper = child + static_cast<std::size_t>(2 * k) * childRow;
    const std::uint8_t* lower = upper + childRow;
    std::uint8_t* out = quarter + static_cast<std::size_t>(k) * stride;
    for (int m = 0; m < HALF; ++m, out += 4) {
      const std::uint8_t* block[4] = {upper + 2 * m * n, upper + (2 * m + 1) * n, lower + 2 * m * n,
                                      lower + (2 * m + 1) * n};
      if (n == 3) {
        for (int b = 0; b < 3; ++b) out[b] = static_cast<std::uint8_t>((block[0][b] + block[1][b] + block[2][b] + block[3][b]) >> 2);
        out[3] = 255;
        continue;
      }
      const unsigned a = block[0][3] + block[1][3] + block[2][3] + block[3][3];
      // This also keeps the division by a below from dividing by zero.
      if (a == 0) {
        std::memset(out, 0, 4);
        continue;
      }
      for (int b = 0; b < 3; ++b) {
        unsigned sum = 0;
        // Weighting by alpha keeps the hidden colour of transparent pixels out of the result.
        for (const std::uint8_t* p : block) sum += unsigned(p[b]) * p[3];
        out[b] = static_cast<std::uint8_t>(sum / a);
      }
      out[3] = static_cast<std::uint8_t>(a >> 2);
    }
  }
}
