#pragma once
// The georeferencing editor's picture: the world map at the view's level
// composed from the installed base map's tiles, darkened by the boundary and
// city-name masks of the overlay map, and the image placed on it.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "maps/georef_geometry.h"
#include "maps/tile_pyramid.h"

// The composed map: canvasWidth x canvasHeight words 0xAARRGGBB (bytes
// blue, green, red, alpha), rows from the top.
struct GeorefCanvas {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

// Which masks darken the map.
enum GeorefMask { MASK_BOUNDARIES = 1, MASK_CITY_NAMES = 2 };

// Tiles read for the canvas: the last few files, kept while the editor runs.
class GeorefTileCache {
 public:
  // The 512 x 512 picture of a file as 4-byte pixels, rows from the top;
  // null when the file is missing or not a tile.
  const std::uint8_t* picture(const std::string& path);

 private:
  struct Entry {
    std::string path;
    std::unique_ptr<std::uint8_t[]> pixels;  // null: known to be missing
  };
  std::list<Entry> entries_;
};

// A tile of an installed map (base map "jpg" tiles or mask "png" tiles) at
// level z into buffer (512 x 512 x 4, rows from the top; 24-bit pixels get
// alpha 255). A missing tile is drawn from its nearest ancestor, that part
// stretched. 0, or -1 when the map's key, its folder value or every file
// is missing.
int loadGeorefTile(GeorefTileCache& cache, const char16_t* mapName, const char* extension, int z, int x, int y,
                   std::uint8_t* buffer);
int loadBaseTile(GeorefTileCache& cache, int z, int x, int y, std::uint8_t* buffer);
int loadOverlayTile(GeorefTileCache& cache, int z, int x, int y, std::uint8_t* buffer);

// The part of a tile that falls inside the canvas, the tile's top-left
// corner at canvas pixel (x, y).
void copyTileToCanvas(const std::uint8_t* tile, GeorefCanvas& canvas, int x, int y);
// Darkens the same part by the masks chosen: boundaries by byte 1 (green)
// of the mask, city names by byte 0 (blue); each colour byte c becomes
// (255 - m) * c / 255.
void blendMaskTile(const std::uint8_t* mask, GeorefCanvas& canvas, int x, int y, int masks);
// The canvas for the view (its scroll held to 0 where the map fits).
void assembleGeorefCanvas(GeorefTileCache& cache, GeorefView& view, GeorefCanvas& canvas, int masks);

// The image's alpha from its alpha plane, faded towards its border over
// n = min(w, h) * alphaArea / 200 pixels when edge is set (no fade for n =
// 0).
void applyAlphaEdge(SourceImage& image, const std::uint8_t* alphaPlane, bool edge, int alphaArea);

// The image drawn into its rectangle on the canvas, cut to the canvas: the
// cut part's place and size in canvas pixels and its pixels (4 bytes, rows
// from the bottom), scaled like the whole rectangle by nearest neighbour.
// Empty when the rectangle misses the canvas.
struct PlacedImage {
  int x = 0, y = 0, width = 0, height = 0;
  std::unique_ptr<std::uint8_t[]> pixels;
};
PlacedImage placeImageOnCanvas(const SourceImage& image, const PixelRect& rect, const GeorefView& view);
