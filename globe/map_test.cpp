/*
 * Exercises the image layer list of a map, with its revision counter and texture units, and then
 * the clamped settings and colour filters of a single layer. Revisions are compared with a value
 * read earlier in the same test, so the starting number does not matter. The tests hold their
 * layers in ref_ptr, which lets them question a layer after the map has dropped or refused it.
 */
#include <gtest/gtest.h>

#include "globe/map.h"

namespace {

// Gives each name its own path. The new layer goes straight into a ref_ptr, so the caller holds a
// reference before any map does.
osg::ref_ptr<globe::ImageLayer> layerNamed(const std::string& name) {
  globe::TmsOptions options;
  options.url = "/nonexistent/" + name + "/tms.xml";
  return new globe::ImageLayer(name, options);
}

// Adds nothing to its base; the removal test only needs an elevation layer to pass in.
class Elevation : public globe::ElevationLayer {};
class SomeCache : public globe::Cache {};

TEST(Map, OrderedLayerListWithRevisionAndUnits) {
  osg::ref_ptr<globe::Map> map = new globe::Map;
  EXPECT_EQ(map->getNumImageLayers(), 0u);
  EXPECT_EQ(map->getImageLayerAt(0), nullptr);
  auto a = layerNamed("a"), b = layerNamed("b"), c = layerNamed("c");
  EXPECT_EQ(a->getTextureUnit(), -1);
  // Baseline for the counts below: three adds give r0 + 3, and the one effective removal gives r0
  // + 4.
  const unsigned r0 = map->getRevision();
  ASSERT_EQ(map->addImageLayer(a.get()), 0);
  ASSERT_EQ(map->addImageLayer(b.get()), 0);
  ASSERT_EQ(map->addImageLayer(c.get()), 0);
  EXPECT_EQ(map->getRevision(), r0 + 3);
  EXPECT_EQ(map->getNumImageLayers(), 3u);
  EXPECT_EQ(map->getImageLayerAt(1), b.get());
  EXPECT_EQ(map->getIndexOfImageLayer(c.get()), 2);
  EXPECT_EQ(c->getTextureUnit(), 2);

  // Taking out the middle layer closes the gap: c moves from index 2 to 1 and its texture unit
  // follows, while b returns to -1, the value a layer has before it is added.
  map->removeImageLayer(b.get());
  EXPECT_EQ(map->getRevision(), r0 + 4);
  EXPECT_EQ(map->getNumImageLayers(), 2u);
  EXPECT_EQ(map->getImageLayerAt(1), c.get());
  EXPECT_EQ(c->getTextureUnit(), 1);
  EXPECT_EQ(b->getTextureUnit(), -1);
  EXPECT_EQ(map->getIndexOfImageLayer(b.get()), -1);

  // Removing what is not there, and any elevation layer, changes nothing.
  map->removeImageLayer(b.get());
  map->removeImageLayer(nullptr);
  osg::ref_ptr<Elevation> elevation = new Elevation;
  map->removeElevationLayer(elevation.get());
  map->removeElevationLayer(nullptr);
  // Terrain::sync() rebuilds its tiles whenever the revision differs from the one it built, so a
  // call without effect must not raise it.
  EXPECT_EQ(map->getRevision(), r0 + 4);
  EXPECT_EQ(map->getNumImageLayers(), 2u);
}

TEST(Map, RefusesNullDuplicateAndOverflow) {
  osg::ref_ptr<globe::Map> map = new globe::Map;
  EXPECT_EQ(map->addImageLayer(nullptr), -1);
  std::vector<osg::ref_ptr<globe::ImageLayer>> layers;
  for (int i = 0; i < globe::kMaxImageLayers; ++i) {
    layers.push_back(layerNamed("l" + std::to_string(i)));
    EXPECT_EQ(map->addImageLayer(layers.back().get()), 0);
  }
  EXPECT_EQ(map->addImageLayer(layers.front().get()), -1);
  auto extra = layerNamed("extra");
  // Read once the list is full, so that the refused add can be shown to leave the revision alone.
  const unsigned revision = map->getRevision();
  EXPECT_EQ(map->addImageLayer(extra.get()), -1);
  EXPECT_EQ(extra->getTextureUnit(), -1);
  EXPECT_EQ(map->getRevision(), revision);
  EXPECT_EQ(map->getNumImageLayers(), unsigned(globe::kMaxImageLayers));
}

TEST(Map, OptionsAreKeptAndOnlyANullCacheIsAccepted) {
  globe::MapOptions options;
  options.cachePolicyUsage = 3;
  options.elevationInterpolation = 3;
  options.elevationTileSize = 31;
  osg::ref_ptr<globe::Map> map = new globe::Map(options);
  EXPECT_EQ(map->getMapOptions().cachePolicyUsage, 3);
  EXPECT_EQ(map->getMapOptions().elevationInterpolation, 3);
  EXPECT_EQ(map->getMapOptions().elevationTileSize, 31);
  EXPECT_EQ(map->setCache(nullptr), 0);
  // A cache that is not null is refused with -1, and the getter still returns null afterwards.
  osg::ref_ptr<SomeCache> cache = new SomeCache;
  EXPECT_EQ(map->setCache(cache.get()), -1);
  EXPECT_EQ(map->getCache(), nullptr);
  ASSERT_NE(map->getProfile(), nullptr);
  EXPECT_EQ(map->getProfile()->getSRS(), globe::SpatialReference::wgs84());
  unsigned columns = 0, rows = 0;
  map->getProfile()->getNumTiles(0, columns, rows);
  EXPECT_EQ(columns, 2u);
  EXPECT_EQ(rows, 1u);
}

TEST(ImageLayer, SettingsAndFilters) {
  globe::ImageLayerOptions options;
  options.name = "CBLM";
  // Out of range on purpose: 3.0 comes out as 1.0 through the constructor, and -0.5 as 0.0 through
  // the setter, while 0.25 is kept.
  options.opacity = 3.0f;
  options.shared = true;
  options.visible = false;
  osg::ref_ptr<globe::ImageLayer> layer = new globe::ImageLayer(options);
  EXPECT_EQ(layer->getName(), "CBLM");
  EXPECT_FLOAT_EQ(layer->getOpacity(), 1.0f);
  EXPECT_TRUE(layer->isShared());
  EXPECT_FALSE(layer->getVisible());
  ASSERT_NE(layer->getTileSource(), nullptr);
  EXPECT_FALSE(layer->getTileSource()->isOpen());
  layer->setOpacity(-0.5f);
  EXPECT_FLOAT_EQ(layer->getOpacity(), 0.0f);
  layer->setOpacity(0.25f);
  EXPECT_FLOAT_EQ(layer->getOpacity(), 0.25f);

  osg::ref_ptr<globe::RGBColorFilter> clear = new globe::RGBColorFilter(osg::Vec3f(-1, -1, -1));
  osg::ref_ptr<globe::RGBColorFilter> tint = new globe::RGBColorFilter;
  tint->setRGBOffset(osg::Vec3f(0.2f, 0.4f, 0.6f));
  layer->addColorFilter(clear.get());
  layer->addColorFilter(tint.get());
  // A null filter is ignored, so the size stays 2 and the order is that of the calls.
  layer->addColorFilter(nullptr);
  ASSERT_EQ(layer->getColorFilters().size(), 2u);
  EXPECT_EQ(layer->getColorFilters()[0].get(), clear.get());
  EXPECT_EQ(layer->getColorFilters()[1]->getRGBOffset(), osg::Vec3f(0.2f, 0.4f, 0.6f));
  layer->removeColorFilter(clear.get());
  ASSERT_EQ(layer->getColorFilters().size(), 1u);
  EXPECT_EQ(layer->getColorFilters()[0].get(), tint.get());
}

}  // namespace
