/*
 * Builds the tile descriptor as one string, with the grid's south bound and level-0 resolution
 * taken from tileGrid and printed with 25 decimals.
 */
#include "view/tile_map_xml.h"

#include <cstdio>

namespace MRV {

namespace {

// Orders 0 to 19 can be listed; a higher levelMax is cut off here.
constexpr int kMaxOrder = 19;

// One number with a fixed count of decimals, appended to the text.
void appendFixed(std::string& text, double value, int decimals) {
  // Room enough for the values used here: 90 with 25 decimals takes 28 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  text += buffer;
}

}  // namespace

TileGrid tileGrid(bool shifted) {
  // Both values change together: the resolution shrinks slightly along with the south bound.
  if (shifted) return {89.999999999999, 0.351562498046875};
  // 90 degrees over 256 pixels.
  return {90.0, 0.3515625};
}

bool tileGridShifted(int gridShiftSetting, int rendererClass) {
  if (gridShiftSetting == 0) return rendererClass == 2;
  return gridShiftSetting != 1;
}

std::string tileMapXmlText(int tileSize, const std::string& format, int levelMin, int levelMax,
                           bool shifted) {
  const TileGrid grid = tileGrid(shifted);
  const std::string size = std::to_string(tileSize);
  std::string text;
  text.reserve(2048);
  text += "<?xml version=\"1.0\"?>\n<tilemap tilemapservice=\"\" version=\"\">\n";
  text += "    <title>\n    </title>\n    <abstract>\n    </abstract>\n";
  text += "    <srs>\n        epsg:4326\n    </srs>\n";
  text += "    <boundingbox maxx=\"180.0000000000000000000000000\" maxy=\"90.0000000000000000000000000\" "
          "minx=\"-180.0000000000000000000000000\" miny=\"-";
  // The minus sign is already in the text before it, so southBound stays positive.
  appendFixed(text, grid.southBound, 25);
  text += "\">\n    </boundingbox>\n";
  text += "    <origin x=\"-180.0000000000000000000000000\" y=\"-90.0000000000000000000000000\">\n"
          "    </origin>\n";
  text += "    <tileformat extension=\"" + format + "\" height=\"" + size + "\" mime-type=\"\" width=\"" +
          size + "\">\n    </tileformat>\n";
  text += "    <tilesets profile=\"global-geodetic\">\n";
  double resolution = grid.levelZeroResolution;
  // The resolution is halved for skipped orders too, so order 2 gets 0.3515625 / 4 = 0.087890625
  // even when levelMin is 2.
  for (int order = 0; order <= kMaxOrder; ++order, resolution /= 2.0) {
    if (levelMin < 0 || levelMax < 0 || order < levelMin || order > levelMax) continue;
    text += "        <tileset href=\"\" order=\"" + std::to_string(order) + "\" units-per-pixel=\"";
    appendFixed(text, resolution, 25);
    text += "\">\n        </tileset>\n";
  }
  text += "    </tilesets>\n</tilemap>\n";
  return text;
}

}  // namespace MRV
