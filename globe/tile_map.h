#pragma once
// The tile-map descriptor "tms.xml" that sits in every pyramid folder: the
// tile file extension and size, the profile, the bounds and one tileset per
// level that exists on disk (its order is the level).
#include <string>
#include <vector>

namespace globe {

struct TileSet {
  int order = 0;
  double unitsPerPixel = 0.0;
};

struct TileMap {
  std::string srs;         // as written, trimmed ("epsg:4326")
  std::string profile;     // "global-geodetic"
  std::string extension;   // tile file extension as written ("PNG", "jpg")
  int tileWidth = 0;
  int tileHeight = 0;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounding box, degrees
  double originX = 0, originY = 0;
  std::vector<TileSet> tileSets;  // in file order
  int minLevel = -1;              // lowest and highest order; -1 without tilesets
  int maxLevel = -1;
};

// Largest descriptor accepted; real ones are about 2 KB.
constexpr std::size_t kMaxTileMapBytes = 1 << 20;
// Largest tile edge accepted, in pixels.
constexpr int kMaxTilePixels = 4096;

// Parses descriptor text. 0, or -1 with a message in `error` for anything
// that is not a global-geodetic tile map this globe can draw.
int parseTileMap(const std::string& text, TileMap& out, std::string& error);
// Reads and parses a descriptor file.
int readTileMap(const std::string& path, TileMap& out, std::string& error);

}  // namespace globe
