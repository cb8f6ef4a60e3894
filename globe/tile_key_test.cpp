/*
 * Pins the tile grid down with tables of keys and expected values, one table per test, worked out
 * by hand rather than with the functions under test. The cases lean towards the borders, such as
 * the date line, the poles and the first and last levels, where an error of one row or column
 * shows.
 */
#include <gtest/gtest.h>

#include "globe/tile_key.h"

namespace {

using globe::TileKey;

TEST(TileKey, GridOfTheGeodeticProfile) {
  struct Case {
    int level, columns, rows;
    double span;
  } cases[] = {{0, 2, 1, 180.0}, {1, 4, 2, 90.0}, {2, 8, 4, 45.0}, {19, 1 << 20, 1 << 19, 180.0 / 524288}};
  // Level 19 is the deepest one allowed, and its 2^20 columns still fit an int.
  for (const Case& c : cases) {
    EXPECT_EQ(globe::tileColumns(c.level), c.columns) << c.level;
    EXPECT_EQ(globe::tileRows(c.level), c.rows) << c.level;
    EXPECT_DOUBLE_EQ(globe::tileSpanDegrees(c.level), c.span) << c.level;
  }
}

TEST(TileKey, ValidKeys) {
  struct Case {
    TileKey key;
    bool valid;
  } cases[] = {
      {{0, 0, 0}, true},  {{0, 1, 0}, true},   {{0, 2, 0}, false},  {{0, 0, 1}, false}, {{2, 7, 3}, true},
      {{2, 8, 0}, false}, {{-1, 0, 0}, false}, {{20, 0, 0}, false}, {{1, -1, 0}, false},
  };
  // Limits are tested from both sides: column 7 of level 2 is the last valid one and 8 is refused,
  // while level 20 is one too deep.
  for (const Case& c : cases)
    EXPECT_EQ(globe::isValidKey(c.key), c.valid) << c.key.level << "/" << c.key.x << "/" << c.key.y;
}

TEST(TileKey, ExtentsCountRowsFromTheNorth) {
  struct Case {
    TileKey key;
    double west, south, east, north;
  } cases[] = {
      {{0, 0, 0}, -180, -90, 0, 90},
      {{0, 1, 0}, 0, -90, 180, 90},
      {{1, 3, 1}, 90, -90, 180, 0},
      {{1, 0, 0}, -180, 0, -90, 90},
      {{2, 5, 1}, 45, 0, 90, 45},
  };
  for (const Case& c : cases) {
    // Row 1 of level 2 starts 45 degrees south of the pole, so key 2/5/1 reaches from latitude 45
    // down to the equator.
    const globe::GeoExtent e = globe::tileExtent(c.key);
    EXPECT_DOUBLE_EQ(e.west, c.west);
    EXPECT_DOUBLE_EQ(e.south, c.south);
    EXPECT_DOUBLE_EQ(e.east, c.east);
    EXPECT_DOUBLE_EQ(e.north, c.north);
  }
}

TEST(TileKey, KeyAtAPointWrapsTheDateLineAndClampsThePoles) {
  struct Case {
    double lon, lat;
    int level;
    TileKey expected;
  } cases[] = {
      {10, 60, 1, {1, 2, 0}},      {10, -60, 1, {1, 2, 1}},     {180, 0, 0, {0, 0, 0}},
      {-180, -90, 2, {2, 0, 3}},   {179.999, 90, 2, {2, 7, 0}}, {540, 10, 1, {1, 0, 0}},
      {-190, 10, 1, {1, 3, 0}},    {0, 95, 1, {1, 2, 0}},       {-0.0001, 44.9999, 2, {2, 3, 1}},
  };
  // Longitudes 180 and 540 both wrap to the western edge, column 0, while -190 becomes 170 and
  // falls into column 3 of level 1. The last case lies just west of longitude 0 and just south of
  // latitude 45, so it must land in column 3 and row 1.
  for (const Case& c : cases)
    EXPECT_EQ(globe::tileKeyAt(c.lon, c.lat, c.level), c.expected) << c.lon << "," << c.lat;
}

TEST(TileKey, AncestorsAndTheirSubRectangles) {
  struct Case {
    TileKey key;
    int level;
    TileKey ancestor;
    globe::TileRect rect;
  } cases[] = {
      {{3, 13, 6}, 1, {1, 3, 1}, {0.25, 0.5, 0.5, 0.75}},
      {{3, 13, 6}, 3, {3, 13, 6}, {0, 0, 1, 1}},
      {{1, 3, 1}, 0, {0, 1, 0}, {0.5, 0.5, 1, 1}},
      {{2, 0, 0}, 0, {0, 0, 0}, {0, 0, 0.25, 0.25}},
      {{4, 31, 15}, 2, {2, 7, 3}, {0.75, 0.75, 1, 1}},
  };
  // The second case asks for the key's own level, where the ancestor is the key itself and the
  // rectangle is the full picture.
  for (const Case& c : cases) {
    EXPECT_EQ(globe::ancestorKey(c.key, c.level), c.ancestor);
    const globe::TileRect r = globe::ancestorRect(c.key, c.level);
    EXPECT_DOUBLE_EQ(r.u0, c.rect.u0);
    EXPECT_DOUBLE_EQ(r.v0, c.rect.v0);
    EXPECT_DOUBLE_EQ(r.u1, c.rect.u1);
    EXPECT_DOUBLE_EQ(r.v1, c.rect.v1);
  }
}

TEST(TileKey, FileRowsInBothOrders) {
  struct Case {
    TileKey key;
    int northFirst, southFirst;
  } cases[] = {{{0, 1, 0}, 0, 0}, {{1, 2, 0}, 0, 1}, {{2, 5, 0}, 0, 3}, {{2, 5, 3}, 3, 0}, {{3, 0, 2}, 2, 5}};
  // Level 0 has a single row, so both orders agree there; at level 3, row 2 from the north is row
  // 5 from the south.
  for (const Case& c : cases) {
    EXPECT_EQ(globe::fileRow(c.key, globe::RowOrder::NorthFirst), c.northFirst);
    EXPECT_EQ(globe::fileRow(c.key, globe::RowOrder::SouthFirst), c.southFirst);
  }
}

}  // namespace
