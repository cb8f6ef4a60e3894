#pragma once
// The "tms.xml" descriptor the map layers write into every tile folder
// before the layer reads it: the header, one tileset for each level that
// exists on disk, and the closing lines.
#include <string>

namespace MRV {

// Level-0 grid values. The shifted grid moves the south bound a hair inside
// the pole, which keeps some graphics cards from showing a seam there.
struct TileGrid {
  double southBound;
  double levelZeroResolution;  // degrees per pixel
};
TileGrid tileGrid(bool shifted);

// Whether the tile grid is shifted: preference 0 is automatic (shifted on
// graphics-card class 2), 1 never, anything else always.
bool tileGridShifted(int gridShiftSetting, int rendererClass);

// The descriptor's bytes for tiles of `tileSize` pixels with extension
// `format`, listing the orders levelMin to levelMax (none when either is
// negative), each with the resolution halved once per order.
std::string tileMapXmlText(int tileSize, const std::string& format, int levelMin, int levelMax,
                           bool shifted);

}  // namespace MRV
