#pragma once
// The global-geodetic tile pyramid an own map is cut into, and the pixel
// operations of its tiles.
//
// Level L has 2^(L+1) columns and 2^L rows of 512 x 512 tiles over 360 x 180
// degrees, column 0 at 180 degrees west, row 0 at the north pole (the
// "google" row order). Tiles are files <folder>/<L>/<x>/<y>.png holding
// 32-bit pixels; only the tiles an image touches exist.
//
// Pixel buffers hold bytes blue, green, red, alpha (the image library's
// order); a tile buffer's rows run from the top, a source image's scan lines
// from the bottom, as the image library keeps them.
#include <cstddef>
#include <cstdint>

#include "maps/georef_rectangle.h"

constexpr int TILE_SIZE = 512;
constexpr std::size_t TILE_BYTES = std::size_t(TILE_SIZE) * TILE_SIZE * 4;
// The deepest level the globe's tile-map descriptor lists.
constexpr int TILE_TOP_LEVEL_LIMIT = 19;
constexpr int TILE_LEVEL_COUNT = TILE_TOP_LEVEL_LIMIT + 1;

// The tiles of one level a map covers: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct TileRange {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int columns() const { return x1 > x0 ? x1 - x0 : 0; }
  int rows() const { return y1 > y0 ? y1 - y0 : 0; }
  long long count() const { return static_cast<long long>(columns()) * rows(); }
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The levels of one map: the top level is the finest; levels below it halve
// the range of the one above.
struct TilePyramid {
  int topLevel = -1;
  TileRange ranges[TILE_LEVEL_COUNT];
  long long tileCount() const;
};

int levelColumns(int level);
int levelRows(int level);

// The top level for a map of these pixel sizes (degrees, either sign): the
// least level whose tile pixels are as fine as the map's in both directions,
// held to TILE_TOP_LEVEL_LIMIT. Below 1 the map is too coarse for a pyramid.
int pyramidTopLevel(double lonPerPixel, double latPerPixel);
// The tiles of the top level the rectangle touches (the end column and row
// held to the level).
TileRange topLevelRange(const GeoRectangle& rect, int topLevel);
// The range one level down.
TileRange halvedRange(const TileRange& range);
// The whole pyramid of a rectangle; 0, or -1 when its top level is below 1.
int planTilePyramid(const GeoRectangle& rect, TilePyramid* pyramid);

// A 32-bit source image: scan line 0 is the bottom row.
struct SourceImage {
  std::uint8_t* bits = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // bytes from one scan line to the next
};

// The bilinear sample of the image at (x, y) in pixels (x to the right, y
// down from the top row), each byte interpolated on its own and truncated.
void sampleBilinearRgba(const SourceImage& image, double x, double y, std::uint8_t pixel[4]);

// Fills a top-level tile buffer: every tile pixel whose position lies inside
// the rectangle takes the image's bilinear sample there, every other one is
// transparent black.
void renderTopLevelTile(const SourceImage& image, const GeoRectangle& rect, int topLevel, int x, int y,
                        std::uint8_t* tile);

// One quarter of a parent tile from a 512 x 512 child with 3 or 4 bytes a
// pixel (rows from the top, bytes blue, green, red[, alpha]): the quarter at
// column dx and row dy (0 or 1) of the parent gets the child's 2 x 2 pixel
// blocks. A 3-byte child's pixels are opaque; for a 4-byte child the colours
// are weighted by alpha and a block without any alpha is transparent black.
void downsampleIntoQuarter(const std::uint8_t* child, int childBytesPerPixel, std::uint8_t* parent, int dx, int dy);
// The same into any 256 x 256 block of 4-byte pixels, rows `stride` bytes
// apart.
void downsampleToHalf(const std::uint8_t* child, int childBytesPerPixel, std::uint8_t* out, std::size_t stride);
