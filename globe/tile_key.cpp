/*
 * Does the arithmetic of the tile grid, with no state: spans halve and column and row counts
 * double from level to level, and the other functions build on that. Only isValidKey() checks a
 * key's ranges; the rest compute with what they get.
 */
#include "globe/tile_key.h"

#include <algorithm>
#include <cmath>

namespace globe {

int tileColumns(int level) { return 2 << level; }
int tileRows(int level) { return 1 << level; }

bool isValidKey(const TileKey& key) {
  return key.level >= 0 && key.level <= kMaxTileLevel && key.x >= 0 && key.x < tileColumns(key.level) &&
         key.y >= 0 && key.y < tileRows(key.level);
}

double tileSpanDegrees(int level) { return 180.0 / double(1 << level); }

GeoExtent tileExtent(const TileKey& key) {
  const double span = tileSpanDegrees(key.level);
  GeoExtent e;
  e.west = -180.0 + key.x * span;
  e.east = e.west + span;
  e.north = 90.0 - key.y * span;
  e.south = e.north - span;
  return e;
}

TileKey tileKeyAt(double longitudeDeg, double latitudeDeg, int level) {
  // fmod keeps the sign of its argument: -190 gives -10, which the next line turns into 350.
  double lon = std::fmod(longitudeDeg + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  const double fromNorth = 90.0 - std::clamp(latitudeDeg, -90.0, 90.0);
  const double span = tileSpanDegrees(level);
  TileKey key;
  key.level = level;
  key.x = std::min(int(lon / span), tileColumns(level) - 1);
  // Latitude -90 lies 180 degrees from the north and would give the row after the last one, so it
  // is pulled back into the last row.
  key.y = std::min(int(fromNorth / span), tileRows(level) - 1);
  return key;
}

TileKey ancestorKey(const TileKey& key, int level) {
  // The shift must not be negative, so `level` may not exceed the key's own. Key 3/13/6 at level 1
  // shifts by 2 and gives 1/3/1.
  const int shift = key.level - level;
  return TileKey{level, key.x >> shift, key.y >> shift};
}

TileRect ancestorRect(const TileKey& key, int ancestorLevel) {
  const int shift = key.level - ancestorLevel;
  const int count = 1 << shift;  // key tiles across one ancestor tile
  // The low bits are the position inside the ancestor. For 3/13/6 at level 1, count is 4, cx is 1
  // and cy is 2, so the rectangle is 0.25 to 0.5 by 0.5 to 0.75.
  const int cx = key.x & (count - 1), cy = key.y & (count - 1);
  const double step = 1.0 / count;
  return TileRect{cx * step, cy * step, (cx + 1) * step, (cy + 1) * step};
}

int fileRow(const TileKey& key, RowOrder order) {
  return order == RowOrder::NorthFirst ? key.y : tileRows(key.level) - 1 - key.y;
}

}  // namespace globe
