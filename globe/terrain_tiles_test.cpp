/*
 * Builds terrain tiles directly from a hand-made context without image layers, then takes the
 * resulting scene graph apart with dynamic_cast, so neither a window nor a running pager is
 * needed. The tests cover the cell count per level, the children file names, and the masks, local
 * origin, skirts and paging of a built tile. The surface helper fixes the expected nesting, a
 * transform over one geode over a geometry, so a change of that shape shows up as a null geometry.
 */
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PagedLOD>
#include <osgDB/Options>

#include <cmath>

#include "globe/terrain_tiles.h"
#include "globe/wgs84.h"

namespace {

using globe::TileKey;

TEST(TerrainTiles, CellsAreFineEnoughForARoundHorizon) {
  // At most 180 / 64 degrees a cell: the chord of such a cell lies less than
  // 2 km under the ellipsoid, below a pixel of the whole-globe view.
  for (int level = 0; level <= globe::kMaxTileLevel; ++level) {
    // Level 0 spans 180 degrees and so needs at least 64 cells, level 2 spans 45 and needs 16.
    // From level 3 on, the floor of 16 cells checked below is the stricter rule.
    const double cell = globe::tileSpanDegrees(level) / globe::tileCellsForLevel(level);
    EXPECT_LE(cell, 180.0 / 64) << level;
    // Height of an arc over its chord, R * (1 - cos(angle / 2)). A cell of 2.8125 degrees gives
    // about 1921 m, so the limit leaves little room for coarser cells.
    const double sagitta = globe::kWgs84EquatorialRadius * (1 - std::cos(osg::DegreesToRadians(cell / 2)));
    EXPECT_LT(sagitta, 2000.0) << level;
    EXPECT_GE(globe::tileCellsForLevel(level), 16) << level;
  }
}

TEST(TerrainTiles, ChildFileNamesRoundTripAndStrangeNamesAreRefused) {
  unsigned generation = 0;
  TileKey key;
  const std::string name = globe::childrenFileName(7, TileKey{3, 13, 6});
  EXPECT_EQ(name, "7_3_13_6.globe_tile");
  ASSERT_TRUE(globe::parseChildrenFileName(name, generation, key));
  EXPECT_EQ(generation, 7u);
  EXPECT_EQ(key, (TileKey{3, 13, 6}));
  // Column 16 is refused because level 3 ends at column 15. Level 19 is a valid key but is refused
  // as a parent, since its children would lie on level 20, beyond kMaxTileLevel.
  for (const char* bad : {"", "7_3_13_6", "7_3_13_6.osgb", "7_3_13.globe_tile", "7_3_16_6.globe_tile",
                          "7_-1_0_0.globe_tile", "7_19_0_0.globe_tile", "7_3_13_6.globe_tilex", "x_3_13_6.globe_tile"}) {
    EXPECT_FALSE(globe::parseChildrenFileName(bad, generation, key)) << bad;
  }
}

globe::TileBuildContext emptyContext(int maxLevel) {
  globe::TileBuildContext context;
  context.generation = 3;
  // The two masks share no bit, so the tests can tell which of them landed on which node.
  context.options.primaryTraversalMask = 0x110000;
  context.options.secondaryTraversalMask = 0x220000;
  context.options.maxLevel = maxLevel;
  context.pagerOptions = new osgDB::Options;
  return context;
}

// The returned geometry and `local` are borrowed from `surface`, so the caller has to keep the
// node alive. `local` is written even when the result is null.
const osg::Geometry* surfaceGeometry(osg::Node* surface, const osg::MatrixTransform** local) {
  *local = dynamic_cast<const osg::MatrixTransform*>(surface);
  if (!*local || (*local)->getNumChildren() != 1) return nullptr;
  const auto* geode = dynamic_cast<const osg::Geode*>((*local)->getChild(0));
  return geode ? dynamic_cast<const osg::Geometry*>(geode->getDrawable(0)) : nullptr;
}

TEST(TerrainTiles, PagedTileWithMasksLocalOriginAndSkirts) {
  const globe::TileBuildContext context = emptyContext(18);
  osg::ref_ptr<osg::Node> node = globe::buildTileNode(context, TileKey{2, 5, 1});
  auto* tile = dynamic_cast<osg::PagedLOD*>(node.get());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->getNodeMask(), 0x220000u);
  // The name holds the generation 3 from the context and then the key of this tile itself, not the
  // keys of its children.
  EXPECT_EQ(tile->getFileName(1), "3_2_5_1.globe_tile");
  EXPECT_EQ(tile->getDatabaseOptions(), context.pagerOptions.get());
  // Split distance: six bounding radii.
  EXPECT_FLOAT_EQ(tile->getMinRange(0), tile->getMaxRange(1));
  EXPECT_NEAR(tile->getMaxRange(1), 6.0 * tile->getRadius(), 1.0);

  const osg::MatrixTransform* local = nullptr;
  const osg::Geometry* geometry = surfaceGeometry(tile->getChild(0), &local);
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(local->getChild(0)->getNodeMask(), 0x110000u);
  // The tile (45 to 90 E, 0 to 45 N) has its origin at its centre on the ellipsoid.
  const osg::Vec3d origin = local->getMatrix().getTrans();
  EXPECT_NEAR((origin - globe::geodeticToGeocentric(67.5, 22.5, 0)).length(), 0.0, 1e-3);
  const auto* positions = dynamic_cast<const osg::Vec3Array*>(geometry->getVertexArray());
  ASSERT_NE(positions, nullptr);
  const int n = globe::tileCellsForLevel(2);
  // The grid has (n + 1) squared vertices; the skirt adds n + 1 for each of the four edges, so
  // corners are repeated. With 16 cells that makes 289 + 68 = 357.
  ASSERT_EQ(positions->size(), std::size_t((n + 1) * (n + 1) + 4 * (n + 1)));
  // North-west corner first; skirts 5 % of the tile's width below the edge.
  const osg::Vec3d corner = osg::Vec3d((*positions)[0]) + origin;
  EXPECT_NEAR((corner - globe::geodeticToGeocentric(45, 45, 0)).length(), 0.0, 2.0);
  const osg::Vec3d skirt = osg::Vec3d((*positions)[(n + 1) * (n + 1)]) + origin;
  // 5 % of 45 degrees of arc at the equatorial radius, about 250 km.
  const double depth = 0.05 * osg::DegreesToRadians(45.0) * globe::kWgs84EquatorialRadius;
  EXPECT_NEAR(globe::geocentricToGeodetic(skirt).z(), -depth, 5.0);
  // Local coordinates stay small compared with the earth's radius.
  for (const osg::Vec3f& p : *positions) EXPECT_LT(p.length(), 4.0e6f);
}

TEST(TerrainTiles, DeepestLevelHasNoChildren) {
  const globe::TileBuildContext context = emptyContext(4);
  // The key's level equals the context's maxLevel, so the surface comes back as the root itself
  // instead of as child 0 of a PagedLOD.
  osg::ref_ptr<osg::Node> node = globe::buildTileNode(context, TileKey{4, 3, 3});
  EXPECT_EQ(dynamic_cast<osg::PagedLOD*>(node.get()), nullptr);
  EXPECT_EQ(node->getNodeMask(), 0x220000u);
  const osg::MatrixTransform* local = nullptr;
  EXPECT_NE(surfaceGeometry(node.get(), &local), nullptr);
}

}  // namespace
