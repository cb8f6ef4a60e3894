#pragma once
// Tiles of the global geodetic profile: level L has 2^(L+1) columns and 2^L
// rows of square tiles over 360 x 180 degrees, column 0 at 180 degrees west.
// Inside the globe a key's row counts from the north (row 0 touches the north
// pole); files on disk may count either way (see RowOrder).
namespace globe {

// Deepest level a pyramid on disk may hold (level folders "0" to "19").
constexpr int kMaxTileLevel = 19;

struct TileKey {
  int level = 0;
  int x = 0;  // column, from 180 degrees west eastwards
  int y = 0;  // row, from the north pole southwards
  bool operator==(const TileKey& o) const { return level == o.level && x == o.x && y == o.y; }
  bool operator!=(const TileKey& o) const { return !(*this == o); }
};

struct GeoExtent {
  double west = 0, south = 0, east = 0, north = 0;  // degrees
};

// A rectangle inside a tile's picture: u eastwards, v downwards from the
// tile's north edge, both from 0 to 1.
struct TileRect {
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// How the rows of a pyramid on disk are numbered. The map builder and the
// own-map importer write row 0 at the north pole, which tile-map
// descriptors call the "google" order; plain TMS counts from the south.
enum class RowOrder { NorthFirst, SouthFirst };

int tileColumns(int level);
int tileRows(int level);
bool isValidKey(const TileKey& key);
// Tile size in degrees (both directions) at a level.
double tileSpanDegrees(int level);
GeoExtent tileExtent(const TileKey& key);
// The key of the tile containing a point; longitudes are wrapped into
// [-180, 180), latitudes clamped. Level must be 0 to kMaxTileLevel.
TileKey tileKeyAt(double longitudeDeg, double latitudeDeg, int level);
// The ancestor of a key at a level not deeper than the key's own.
TileKey ancestorKey(const TileKey& key, int level);
// Where the key's area lies in its ancestor's picture at that level.
TileRect ancestorRect(const TileKey& key, int ancestorLevel);
// The row number a file of this key carries on disk.
int fileRow(const TileKey& key, RowOrder order);

}  // namespace globe
