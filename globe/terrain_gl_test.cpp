#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <thread>

#include "globe/map_node.h"
#include "globe/testkit/globe_view.h"
#include "globe/testkit/pyramid.h"

namespace {

using globe::TileKey;
using globetest::Rgba;

constexpr int kWidth = 160;
constexpr int kHeight = 128;

// A pyramid of 16-pixel tiles of levels minLevel..maxLevel.
std::string pyramid(const std::string& name, int minLevel, int maxLevel, globetest::Paint paint = globetest::solidTile,
                    bool northFirst = true) {
  const std::string url = globetest::writeFreshPyramid(name, minLevel, maxLevel, 16, std::move(paint), northFirst);
  EXPECT_FALSE(url.empty()) << name;
  return url;
}

osg::ref_ptr<globe::ImageLayer> layerOf(const std::string& url, const char* tmsType = "google") {
  globe::TmsOptions options;
  options.url = url;
  options.tmsType = tmsType;
  options.tileSize = 16;
  return new globe::ImageLayer("test", options);
}

// The terrain drawn without lighting, so pixels carry the layers' colours.
osg::ref_ptr<globe::MapNode> unlitMapNode(globe::Map* map) {
  globe::MapNodeOptions options;
  options.enableLighting = false;
  return new globe::MapNode(map, options);
}

class CountTiles : public globe::TerrainCallback {
 public:
  void onTileAdded(const TileKey& key, osg::Node* tile) override {
    ++count;
    if (!globe::isValidKey(key) || !tile) ++invalid;
    if (std::this_thread::get_id() != mainThread) ++offThread;
  }
  int count = 0, invalid = 0, offThread = 0;
  std::thread::id mainThread = std::this_thread::get_id();
};

std::string hex(Rgba c) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", c);
  return text;
}

TEST(GlTerrain, CentrePixelShowsTheTileOfTheLevelInView) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  ASSERT_EQ(map->addImageLayer(layerOf(pyramid("levels", 0, 2)).get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  // Tiles split when the eye is nearer than 6 bounding radii to their centre:
  // level 0 (radius about 9,000 km) from about 54,000 km, level 1 (about
  // 6,400 km) from about 38,000 km. Beyond level 2 the level-2 pictures are
  // stretched. Within half a texel of a tile's edge the colour blends into
  // the neighbour's, so the places keep clear of the edges.
  struct Case {
    double lon, lat, range;
    int level;
  } cases[] = {
      {10, 20, 1.2e8, 0},   {-100, -30, 1.2e8, 0}, {10, 20, 4.5e7, 1},   {-135, -60, 4.5e7, 1},
      {10, 20, 1.0e7, 2},   {175, 10, 1.0e7, 2},   {-175, -10, 1.0e7, 2}, {60, 80, 1.0e7, 2},
      {-20, -80, 1.0e7, 2}, {10, 20, 5.0e5, 2},    {100, 40, 2.0e4, 2},
  };
  for (const Case& c : cases) {
    view.lookAt(c.lon, c.lat, c.range);
    ASSERT_GT(view.frameUntilIdle(), 0);
    const TileKey key = globe::tileKeyAt(c.lon, c.lat, c.level);
    EXPECT_TRUE(globetest::nearColour(view.centrePixel(), globetest::tileColour(key)))
        << c.lon << "," << c.lat << " at " << c.range << ": " << hex(view.centrePixel()) << " expected "
        << hex(globetest::tileColour(key));
  }
}

// Red rises by 8 levels a level-2 texel eastwards from 0 E, green by 8 a
// texel northwards from 45 N, evaluated at each texel's centre.
Rgba gradient(const globe::TileKey& key, int px, int py) {
  const globe::GeoExtent e = globe::tileExtent(key);
  const double lon = e.west + (px + 0.5) / 16 * (e.east - e.west);
  const double lat = e.north - (py + 0.5) / 16 * (e.north - e.south);
  const double texel = 45.0 / 16;
  auto level = [](double v) { return Rgba(std::clamp(int(std::lround(128 + v)), 0, 255)); };
  return (level(8 * lon / texel) << 24) | (level(8 * (lat - 45) / texel) << 16) | 0x40FFu;
}

// Close to the corner at 45 N 0 E, where four level-2 pictures meet and are
// stretched over deeper tiles: the colour runs on smoothly across both edges
// (a step would show as a jump of 4 levels or more between neighbours).
TEST(GlTerrain, FilteringRunsOnAcrossTileEdges) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  ASSERT_EQ(map->addImageLayer(layerOf(pyramid("gradient", 0, 2, gradient)).get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  view.lookAt(0, 45, 6.0e5);
  ASSERT_GT(view.frameUntilIdle(), 0);
  int worstAcross = 0, worstUp = 0;
  for (int x = 1; x < kWidth; ++x)
    worstAcross = std::max(worstAcross, std::abs(int(view.pixel(x, kHeight / 2 + 5) >> 24) -
                                                 int(view.pixel(x - 1, kHeight / 2 + 5) >> 24)));
  for (int y = 1; y < kHeight; ++y)
    worstUp = std::max(worstUp, std::abs(int((view.pixel(kWidth / 2 + 5, y) >> 16) & 0xFF) -
                                         int((view.pixel(kWidth / 2 + 5, y - 1) >> 16) & 0xFF)));
  EXPECT_LE(worstAcross, 1);
  EXPECT_LE(worstUp, 1);
}

TEST(GlTerrain, PicturesKeepTheirNorthUpInBothRowOrders) {
  MRV_REQUIRE_GL();
  // Level 1 pictures: the upper half keeps the tile colour, the lower half
  // is inverted. Seen from close, deeper tiles show parts of them.
  auto halves = [](const TileKey& key, int, int py) {
    const Rgba c = globetest::tileColour(key);
    return py < 8 ? c : (c ^ 0xFFFFFF00u);
  };
  struct Order {
    bool northFirst;
    const char* tmsType;
  } orders[] = {{true, "google"}, {false, ""}};
  for (const Order& order : orders) {
    osg::ref_ptr<globe::Map> map = new globe::Map;
    ASSERT_EQ(map->addImageLayer(
                  layerOf(pyramid(order.northFirst ? "halves_google" : "halves_tms", 1, 1, halves, order.northFirst),
                          order.tmsType)
                      .get()),
              0);
    globetest::GlobeView view;
    ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
    struct Case {
      double lon, lat;
      bool upper;
    } cases[] = {{20, 70, true}, {20, 30, false}, {-120, -20, true}, {-120, -80, false}};
    for (const Case& c : cases) {
      view.lookAt(c.lon, c.lat, 2.0e6);
      ASSERT_GT(view.frameUntilIdle(), 0);
      const Rgba tile = globetest::tileColour(globe::tileKeyAt(c.lon, c.lat, 1));
      const Rgba expected = c.upper ? tile : (tile ^ 0xFFFFFF00u);
      EXPECT_TRUE(globetest::nearColour(view.centrePixel(), expected))
          << order.tmsType << " " << c.lon << "," << c.lat << ": " << hex(view.centrePixel());
    }
  }
}

Rgba red(const TileKey&, int, int) { return 0xFF0000FFu; }
Rgba blue(const TileKey&, int, int) { return 0x0000FFFFu; }

TEST(GlTerrain, OpacityVisibilityAndSharingChangeLive) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  osg::ref_ptr<globe::ImageLayer> under = layerOf(pyramid("red", 0, 1, red));
  osg::ref_ptr<globe::ImageLayer> over = layerOf(pyramid("blue", 0, 1, blue));
  ASSERT_EQ(map->addImageLayer(under.get()), 0);
  ASSERT_EQ(map->addImageLayer(over.get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  view.lookAt(30, 10, 1.0e7);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x0000FFFFu)) << hex(view.centrePixel());
  // Half of the blue over the red: (0.5, 0, 0.5).
  over->setOpacity(0.5f);
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x800080FFu, 2)) << hex(view.centrePixel());
  over->setVisible(false);
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFF0000FFu)) << hex(view.centrePixel());
  over->setVisible(true);
  over->setOpacity(1.0f);
  over->setShared(true);
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFF0000FFu)) << hex(view.centrePixel());
  under->setOpacity(0.25f);
  view.frame();
  // White under a quarter of red: (1, 0.75, 0.75).
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFFBFBFFFu, 2)) << hex(view.centrePixel());
}

TEST(GlTerrain, StraightOrPremultipliedAlpha) {
  MRV_REQUIRE_GL();
  // Half-covering dark red, (128, 0, 0, 128), over the white base.
  const std::string url = pyramid("half_red", 0, 0, [](const TileKey&, int, int) { return 0x80000080u; });
  struct Case {
    bool premultiplied;
    Rgba expected;
  } cases[] = {
      {false, 0xBF8080FFu},  // mix(white, (0.5, 0, 0), 0.5) = (0.75, 0.5, 0.5)
      {true, 0xFF8080FFu},   // white * (1 - 0.5) + (0.5, 0, 0) = (1, 0.5, 0.5)
  };
  for (const Case& c : cases) {
    osg::ref_ptr<globe::Map> map = new globe::Map;
    ASSERT_EQ(map->addImageLayer(layerOf(url).get()), 0);
    globe::MapNodeOptions options;
    options.enableLighting = false;
    options.terrain.premultipliedAlpha = c.premultiplied;
    globetest::GlobeView view;
    ASSERT_EQ(view.create(kWidth, kHeight, new globe::MapNode(map.get(), options)), 0);
    view.lookAt(0, 0, 1.0e7);
    ASSERT_GT(view.frameUntilIdle(), 0);
    EXPECT_TRUE(globetest::nearColour(view.centrePixel(), c.expected, 2))
        << c.premultiplied << ": " << hex(view.centrePixel());
  }
}

TEST(GlTerrain, ClearAndTintFiltersFillTheGlobeWithOneColour) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  osg::ref_ptr<globe::ImageLayer> layer = layerOf(pyramid("filtered", 0, 2));
  layer->addColorFilter(new globe::RGBColorFilter(osg::Vec3f(-1, -1, -1)));
  osg::ref_ptr<globe::RGBColorFilter> tint = new globe::RGBColorFilter(osg::Vec3f(0.2f, 0.4f, 0.6f));
  layer->addColorFilter(tint.get());
  ASSERT_EQ(map->addImageLayer(layer.get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  view.lookAt(-40, 15, 3.0e7);
  ASSERT_GT(view.frameUntilIdle(), 0);
  // The globe's disk covers the middle of the view; every pixel of it has
  // the tint, whatever the tile's own colour.
  int inside = 0;
  for (int y = kHeight / 2 - 20; y <= kHeight / 2 + 20; y += 4) {
    for (int x = kWidth / 2 - 20; x <= kWidth / 2 + 20; x += 4) {
      EXPECT_TRUE(globetest::nearColour(view.pixel(x, y), 0x336699FFu, 2)) << x << "," << y << " " << hex(view.pixel(x, y));
      ++inside;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_TRUE(globetest::nearColour(view.pixel(0, 0), 0x000000FFu)) << "background " << hex(view.pixel(0, 0));
  tint->setRGBOffset(osg::Vec3f(1.0f, 0.0f, 0.0f));
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFF0000FFu)) << hex(view.centrePixel());
}

Rgba green(const TileKey&, int, int) { return 0x00FF00FFu; }

TEST(GlTerrain, DeepOnlyLayerIsInvisibleFromFarAway) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  ASSERT_EQ(map->addImageLayer(layerOf(pyramid("base_red", 0, 1, red)).get()), 0);
  const std::string deep = globetest::writeFreshPyramid("deep_green", 3, 5, 2, green);
  ASSERT_FALSE(deep.empty());
  ASSERT_EQ(map->addImageLayer(layerOf(deep).get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  view.lookAt(12, 48, 2.0e7);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFF0000FFu)) << hex(view.centrePixel());
  view.lookAt(12, 48, 2.0e5);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x00FF00FFu)) << hex(view.centrePixel());
}

TEST(GlTerrain, TileAddedCallbackRunsOnTheMainThreadAndCountsUp) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  ASSERT_EQ(map->addImageLayer(layerOf(pyramid("counted", 0, 2)).get()), 0);
  osg::ref_ptr<globe::MapNode> node = unlitMapNode(map.get());
  osg::ref_ptr<CountTiles> counter = new CountTiles;
  node->getTerrain()->addTerrainCallback(counter.get());
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, node.get()), 0);
  view.lookAt(0, 0, 1.2e8);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_EQ(counter->count, 2);  // the two level-0 tiles
  view.lookAt(0, 0, 1.0e6);
  ASSERT_GT(view.frameUntilIdle(), 0);
  const int zoomed = counter->count;
  EXPECT_GT(zoomed, 10);
  EXPECT_EQ(zoomed % 2, 0);
  EXPECT_EQ(counter->invalid, 0);
  EXPECT_EQ(counter->offThread, 0);
  node->getTerrain()->removeTerrainCallback(counter.get());
  view.lookAt(90, 45, 1.0e6);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_EQ(counter->count, zoomed);
}

TEST(GlTerrain, LayerChangesWhileTilesLoadRebuildTheTerrain) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  osg::ref_ptr<globe::ImageLayer> base = layerOf(pyramid("rebuild_levels", 0, 2));
  ASSERT_EQ(map->addImageLayer(base.get()), 0);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  view.lookAt(-60, -20, 3.0e5);
  for (int i = 0; i < 3; ++i) view.frame();  // requests now in flight
  osg::ref_ptr<globe::ImageLayer> cover = layerOf(pyramid("rebuild_blue", 0, 0, blue));
  ASSERT_EQ(map->addImageLayer(cover.get()), 0);
  ASSERT_GT(view.frameUntilIdle(), 0);
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x0000FFFFu)) << hex(view.centrePixel());
  map->removeImageLayer(cover.get());
  view.frame();
  map->removeImageLayer(base.get());
  ASSERT_GT(view.frameUntilIdle(), 0);
  // No layer: a white globe.
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFFFFFFFFu)) << hex(view.centrePixel());
}

TEST(GlTerrain, NoCracksBetweenTilesOfDifferentLevels) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;  // white globe on black
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, unlitMapNode(map.get()).get()), 0);
  struct Case {
    double lon, lat, range;
  } cases[] = {{0, 0, 3.0e6}, {90, 45, 1.5e6}, {-180, 0, 8.0e5}, {45, 89, 2.0e6}};
  for (const Case& c : cases) {
    view.lookAt(c.lon, c.lat, c.range);
    ASSERT_GT(view.frameUntilIdle(), 0);
    int dark = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) dark += view.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_EQ(dark, 0) << c.lon << "," << c.lat << " at " << c.range;
  }
}

TEST(GlShaderComposer, InjectedFunctionsRunInOrder) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;  // white base colour
  osg::ref_ptr<globe::MapNode> node = unlitMapNode(map.get());
  globe::ShaderComposer* composer = node->getShaderComposer();
  ASSERT_NE(composer, nullptr);
  composer->setFunction("test_onlyRed", "void test_onlyRed(inout vec4 color) { color.rgb *= vec3(1.0, 0.0, 0.0); }",
                        globe::ShaderLocation::FragmentLighting, 2.0f);
  composer->setFunction("test_halfGreen", "void test_halfGreen(inout vec4 color) { color.g = 0.5; color.r = 0.5; }",
                        globe::ShaderLocation::FragmentLighting, 1.0f);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, node.get()), 0);
  view.lookAt(0, 0, 2.0e7);
  ASSERT_GT(view.frameUntilIdle(), 0);
  // Half green and half red first, then only the red kept.
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x800000FFu, 2)) << hex(view.centrePixel());
  // A vertex function sees the view-space vertex: pushing every vertex far
  // behind the camera empties the view.
  composer->setFunction("test_away", "void test_away(inout vec4 v) { v.z += 1.0e9; }",
                        globe::ShaderLocation::VertexView);
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x000000FFu)) << hex(view.centrePixel());
}

TEST(GlShaderComposer, BuiltInLightingFollowsTheUniform) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<globe::Map> map = new globe::Map;
  globe::MapNodeOptions options;
  options.enableLighting = true;
  osg::ref_ptr<globe::MapNode> node = new globe::MapNode(map.get(), options);
  globetest::GlobeView view;
  ASSERT_EQ(view.create(kWidth, kHeight, node.get()), 0);
  // The viewer's head light: light 0 at the eye, black ambient, white
  // diffuse; the globe's normal at the centre faces it, so the centre stays
  // white while the limb darkens.
  view.gl().viewer()->setLightingMode(osg::View::HEADLIGHT);
  view.gl().viewer()->getLight()->setAmbient(osg::Vec4(0, 0, 0, 1));
  view.gl().viewer()->getLight()->setDiffuse(osg::Vec4(1, 1, 1, 1));
  view.lookAt(0, 0, 3.0e7);
  ASSERT_GT(view.frameUntilIdle(), 0);
  // The globe's disk is about 42 pixels in radius here; 40 pixels out the
  // surface is seen almost edge-on.
  const Rgba centre = view.centrePixel(), limb = view.pixel(kWidth / 2 + 40, kHeight / 2);
  EXPECT_TRUE(globetest::nearColour(centre, 0xFFFFFFFFu, 8)) << hex(centre);
  EXPECT_LT(limb >> 24, 0xC0u) << hex(limb);
  EXPECT_NE(limb, 0x000000FFu) << "limb pixel is background";
  globe::setLightingMode(node->getOrCreateStateSet(), false);
  view.frame();
  EXPECT_EQ(view.centrePixel(), 0xFFFFFFFFu);
  EXPECT_EQ(view.pixel(kWidth / 2 + 40, kHeight / 2), 0xFFFFFFFFu);
}

}  // namespace
