#pragma once
// Test support: small tile pyramids on disk, written the way the map builder
// writes them (PNG tiles at <folder>/<level>/<x>/<row>.png, rows top first in
// every file) with the tile-map descriptor the map layers write beside them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "globe/tile_key.h"

namespace globetest {

// RGBA as 0xRRGGBBAA.
using Rgba = std::uint32_t;

// Writes an RGBA PNG from rows given top first. 0 or -1.
int writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaTopFirst);

// The descriptor text the map layers write for a folder holding levels
// minLevel to maxLevel (none when minLevel is -1), unshifted grid.
std::string tileMapXml(int minLevel, int maxLevel, const std::string& format, int tileSize);

// Colour of a pixel of a tile; px, py from the tile's top-left corner.
using Paint = std::function<Rgba(const globe::TileKey&, int px, int py)>;

struct PyramidPlan {
  std::string folder;
  int minLevel = 0;
  int maxLevel = 2;
  int tileSize = 64;
  bool northFirst = true;  // "google" rows
  Paint paint;
};

// Writes every tile of the levels and the descriptor "tms.xml". 0 or -1.
int writePyramid(const PyramidPlan& plan);

// A colour of its own for every tile of levels 0 to 2, fully opaque.
Rgba tileColour(const globe::TileKey& key);
// Paints every tile in its tileColour.
Rgba solidTile(const globe::TileKey& key, int px, int py);
// The tile's colour with per-pixel noise, so that decoding and upload cost
// what real maps cost (the benches' tiles).
Rgba detailedTile(const globe::TileKey& key, int px, int py);

// Writes a pyramid into the fresh folder `name`: the descriptor's path, or
// "" when something could not be written.
std::string writeFreshPyramid(const std::string& name, int minLevel, int maxLevel, int tileSize,
                              Paint paint = solidTile, bool northFirst = true);

// A fresh empty folder under the system's temporary folder; all of them go
// when the process ends.
std::string freshFolder(const std::string& name);

}  // namespace globetest
