// The globe view without a window: construction, the pure rules of the set-up
// and the frame (near and far planes, GL checks, multisampling), conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "globe/wgs84.h"
#include "view/frame_capture.h"
#include "view/scene_manager.h"

namespace {

TEST(SceneManagerRules, NearAndFarFollowTheEyeHeight) {
  const double e = globe::kWgs84PolarRadius;
  struct Case {
    double r, nearPlane, farPlane;
  };
  // Worked out from the plane formulas with an outside calculator.
  const Case cases[] = {
      {e + 0.01, 1.0, 62864.87485584288},  // near held at 1
      {e + 1000.0, 57.248350971633094, 3660783.8054452287},
      {e + 100000.0, 1425.0287667671005, 105089814.40209581},
      {2.0e7, 643334.6373427866, 157743758234.09085},
  };
  for (const Case& c : cases) {
    double n = -1, f = -1;
    ASSERT_TRUE(MRV::nearFarForEye(c.r, e, &n, &f)) << c.r;
    EXPECT_NEAR(n, c.nearPlane, c.nearPlane * 1e-9) << c.r;
    EXPECT_NEAR(f, c.farPlane, c.farPlane * 1e-9) << c.r;
  }
  for (double r : {e, e - 1.0, 0.0}) {
    double n = -1, f = -1;
    EXPECT_FALSE(MRV::nearFarForEye(r, e, &n, &f)) << r;
    EXPECT_EQ(n, -1);
    EXPECT_EQ(f, -1);
  }
}

TEST(SceneManagerRules, PlanesFollowTheHeightOverTheEllipsoidUnderTheEye) {
  struct Case {
    double lat, height, nearPlane, farPlane;
  };
  // Worked out with an outside calculator from the WGS84 radius under the
  // eye; an eye below the ellipsoid counts as one a centimetre above it.
  const Case cases[] = {
      {50, 2.0, 2.5230981993476695, 158728.0219848573},
      {50, 0.3, 1.0, 62880.23796304319},
      {0, 1000.0, 57.34163867652223, 3666853.627732227},
      {90, 1000.0, 57.248350971633094, 3660783.8054452287},
      {50, -50.0, 1.0, 62864.87724960024},
  };
  for (const Case& c : cases) {
    double n = -1, f = -1;
    MRV::nearFarForEyeAt(globe::geodeticToGeocentric(61, c.lat, c.height), &n, &f);
    EXPECT_NEAR(n, c.nearPlane, c.nearPlane * 1e-6) << c.lat << " " << c.height;
    EXPECT_NEAR(f, c.farPlane, c.farPlane * 1e-6) << c.lat << " " << c.height;
  }
}

TEST(SceneManagerRules, ExtensionsMatchWholeNames) {
  const char* list = "GL_ARB_vertex_program GL_ARB_fragment_program_shadow GL_EXT_draw_instanced";
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"GL_ARB_vertex_program", true},
      {"GL_EXT_draw_instanced", true},
      {"GL_ARB_fragment_program", false},  // only a longer name holds it
      {"GL_ARB_vertex", false},
      {"ARB_vertex_program", false},
      {"program_shadow", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MRV::extensionListHas(list, c.name), c.found) << c.name;
  EXPECT_FALSE(MRV::extensionListHas(nullptr, "GL_ARB_vertex_program"));
  EXPECT_TRUE(MRV::extensionListHas("GL_A GL_A_B", "GL_A_B"));
}

TEST(SceneManagerRules, RendererClassFromTheLowerCaseName) {
  struct Case {
    const char* renderer;
    MRV::RendererClass expected;
  };
  const Case cases[] = {
      {"amd radeon hd 7700", MRV::RENDERER_RADEON},
      {"mesa intel(r) uhd graphics 620", MRV::RENDERER_INTEL},
      {"radeon on an intel board", MRV::RENDERER_RADEON},
      {"llvmpipe (llvm 15.0.6, 256 bits)", MRV::RENDERER_OTHER},
      {"", MRV::RENDERER_OTHER},
  };
  for (const Case& c : cases) EXPECT_EQ(MRV::rendererClassOf(c.renderer), c.expected) << c.renderer;
}

TEST(SceneManagerRules, MultisampleModesTryFewerSamplesDownToNone) {
  EXPECT_EQ(MRV::multisampleAttempts(0), (std::vector<int>{0}));
  EXPECT_EQ(MRV::multisampleAttempts(1), (std::vector<int>{4, 2, 1, 0}));
  EXPECT_EQ(MRV::multisampleAttempts(2), (std::vector<int>{8, 4, 2, 1, 0}));
  EXPECT_TRUE(MRV::multisampleAttempts(3).empty());
  EXPECT_TRUE(MRV::multisampleAttempts(-1).empty());
  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  EXPECT_EQ(MRV::createGraphicsContext(traits.get(), 5), nullptr);
  EXPECT_EQ(MRV::createGraphicsContext(nullptr, 2), nullptr);
}

TEST(SceneManagerRules, MultisampleAttemptsKeepWhatTheDisplayOffers) {
  struct Case {
    int mode;
    std::vector<int> offered, expected;
  };
  const Case cases[] = {
      {2, {}, {0}},
      {2, {4}, {4, 2, 1, 0}},
      {2, {2, 4}, {4, 2, 1, 0}},
      {2, {16}, {8, 4, 2, 1, 0}},  // 16 samples answer a request for 8
      {2, {1}, {1, 0}},
      {1, {8}, {4, 2, 1, 0}},
      {1, {3}, {2, 1, 0}},
      {0, {4}, {0}},
      {3, {4}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MRV::multisampleAttempts(c.mode, c.offered), c.expected) << c.mode << " " << c.offered.size();
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr); }
  std::unique_ptr<MRV::SceneManager> manager;
};

TEST_F(SceneManagerTest, ConstructionMakesTheGlobeButNoView) {
  ASSERT_TRUE(manager->mapNode.valid());
  EXPECT_EQ(manager->coordinateSystemNode.get(), manager->mapNode.get());
  ASSERT_TRUE(manager->ellipsoid.valid());
  EXPECT_DOUBLE_EQ(manager->ellipsoid->getRadiusEquator(), globe::kWgs84EquatorialRadius);
  EXPECT_TRUE(manager->hasTerrain());
  const globe::MapOptions& options = manager->mapNode->getMap()->getMapOptions();
  EXPECT_EQ(options.cachePolicyUsage, 3);
  EXPECT_EQ(options.elevationInterpolation, 3);
  EXPECT_EQ(options.elevationTileSize, 31);
  EXPECT_FALSE(manager->viewer.valid());
  EXPECT_EQ(manager->getMainView(), nullptr);
  EXPECT_EQ(manager->getOverlayAlpha(), 0.0f);
  ASSERT_NE(manager->viewInput, nullptr);
  EXPECT_EQ(manager->viewInput->sceneManager, manager.get());
  EXPECT_EQ(manager->attachToWindow(NO_WINDOW, 2), 0);
  EXPECT_EQ(manager->setupScene(nullptr), 0);
}

TEST_F(SceneManagerTest, RenderingBeforeAttachingDrawsNothing) {
  unsigned char buffer[4 * 2 * 3] = {};
  EXPECT_EQ(manager->renderFrame(buffer, 4, 2, 2, 1, false), 0);
  EXPECT_EQ(MRV::captureWidth, 4);
  EXPECT_EQ(MRV::captureHeight, 2);
  EXPECT_EQ(MRV::captureFieldMode, 2);
  EXPECT_EQ(MRV::captureFieldOrder, 1);
  // The caller's buffer is not kept once the call returned.
  EXPECT_EQ(MRV::captureBuffer, nullptr);
  for (unsigned char b : buffer) EXPECT_EQ(b, 0);
}

TEST_F(SceneManagerTest, SettingsWithoutAViewChangeOnlyTheirFields) {
  manager->setPixelAspect(0);
  EXPECT_EQ(manager->pixelAspectRatio, 1.0f);
  manager->setPixelAspect(1.0925f);
  EXPECT_EQ(manager->pixelAspectRatio, 1.0925f);
  manager->setLighting(false);
  EXPECT_FALSE(manager->lightingEnabled);
  manager->setStereo(true);
  manager->setFusionDistance(0.02f);
  manager->setOverlayAlpha(0.5f);
  EXPECT_EQ(manager->getOverlayAlpha(), 0.0f);
  manager->viewInput->mouseScroll(-120);
  manager->viewInput->resize(10, 10);
  int x = -7, y = -7;
  manager->viewInput->latLonToWindow(1, 2, &x, &y);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(manager->viewInput->pickObject(1, 1), nullptr);
  int index = 5;
  EXPECT_EQ(manager->viewInput->pickControlPoint(1, 1, &index), nullptr);
}

TEST_F(SceneManagerTest, LayersAndSkySettingsWithoutAView) {
  globe::Map* map = manager->mapNode->getMap();
  osg::ref_ptr<globe::ImageLayer> layer = new globe::ImageLayer("a", globe::TmsOptions());
  manager->addImageLayer(layer.get());
  manager->addImageLayer(nullptr);
  ASSERT_EQ(map->getNumImageLayers(), 1u);
  EXPECT_EQ(map->getImageLayerAt(0), layer.get());
  manager->removeImageLayer(layer.get());
  manager->removeImageLayer(nullptr);
  EXPECT_EQ(map->getNumImageLayers(), 0u);
  manager->removeElevationLayer(nullptr);
  // The star and moon uniforms come with the sky, which needs a view.
  EXPECT_EQ(manager->getStarPointSize(), 0.0f);
  manager->setStarPointSize(3.0f);
  manager->setMoonScale(2.0f);
  manager->setFlareCallbackFlag(7);
  EXPECT_EQ(manager->getStarPointSize(), 0.0f);
}

TEST_F(SceneManagerTest, GeographicConversionsRoundTrip) {
  struct Case {
    double latitude, longitude, height;
  };
  const Case cases[] = {{0, 0, 0}, {45, 90, 1000}, {-33.5, -70.25, 250}, {90, 0, 10}, {-90, 0, 0}, {10, 180, 5}};
  for (const Case& c : cases) {
    double x = 0, y = 0, z = 0;
    manager->latLongHeightToXYZ(c.latitude, c.longitude, c.height, &x, &y, &z);
    double lat = 1e9, lon = 1e9, h = 1e9;
    manager->xyzToLatLongHeight(&x, &y, &z, &lat, &lon, &h);
    EXPECT_NEAR(lat, c.latitude, 1e-9) << c.latitude;
    if (std::fabs(c.latitude) < 90) {
      EXPECT_NEAR(std::fabs(lon), std::fabs(c.longitude), 1e-9) << c.longitude;
    }
    EXPECT_NEAR(h, c.height, 1e-6) << c.latitude;
  }
  // The equator at the prime meridian is the equatorial radius on the x axis.
  double x = 0, y = 0, z = 0;
  manager->latLongHeightToXYZ(0, 0, 0, &x, &y, &z);
  EXPECT_DOUBLE_EQ(x, globe::kWgs84EquatorialRadius);
  EXPECT_NEAR(y, 0, 1e-6);
  EXPECT_NEAR(z, 0, 1e-6);
  // The north pole: latitude 90 at the polar radius.
  double px = 0, py = 0, pz = globe::kWgs84PolarRadius + 5, lat = 0, lon = 0, h = 0;
  manager->xyzToLatLongHeight(&px, &py, &pz, &lat, &lon, &h);
  EXPECT_DOUBLE_EQ(lat, 90);
  EXPECT_NEAR(h, 5, 1e-6);
}

TEST_F(SceneManagerTest, ViewpointsRoundTripThroughTheCamera) {
  // Before a window there is no camera to ask.
  double lat = -1, lon = -1, range = -1, heading = -1, pitch = -1, roll = -1;
  manager->getViewpoint(&lat, &lon, &range, &heading, &pitch, &roll);
  EXPECT_EQ(lat, -1);
  double distance = -1, facing = -1;
  manager->computeEyeDistance(0, 0, 0, &distance, &facing);
  EXPECT_EQ(distance, -1);

  // The camera bound to the globe moves at once to a viewpoint without a
  // flight time.
  manager->manipulator = new MRV::MRVEarthManipulator;
  manager->manipulator->setNode(manager->mapNode.get());
  manager->flyToViewpoint(47.5, 8.25, 12000, 30, 0, 15);
  manager->getViewpoint(&lat, &lon, &range, &heading, &pitch, &roll);
  // The focal point comes back from the globe's coordinates: within a
  // millimetre.
  EXPECT_NEAR(lat, 47.5, 1e-8);
  EXPECT_NEAR(lon, 8.25, 1e-8);
  EXPECT_DOUBLE_EQ(range, 12000);
  EXPECT_DOUBLE_EQ(heading, 30);
  EXPECT_DOUBLE_EQ(pitch, 0);
  EXPECT_DOUBLE_EQ(roll, 15);
  EXPECT_DOUBLE_EQ(manager->manipulator->getViewpoint().getPitch(), -90);

  // The eye hangs 12 km above the focal point: the point below it faces it
  // squarely, the antipode lies beyond the horizon.
  manager->computeEyeDistance(47.5, 8.25, 0, &distance, &facing);
  EXPECT_NEAR(distance, 12000, 1e-6);
  EXPECT_NEAR(facing, 1, 1e-12);
  manager->computeEyeDistance(lat, lon, 12000, &distance, &facing);
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(facing, 1);
  manager->computeEyeDistance(-47.5, 8.25 - 180, 0, &distance, &facing);
  EXPECT_LT(facing, 0);

  // Distances are measured from where the eye is now: after a new
  // viewpoint and after a zoom.
  manager->flyToViewpoint(-20, 100, 30000, 0, 0, 0);
  manager->computeEyeDistance(-20, 100, 0, &distance, &facing);
  EXPECT_NEAR(distance, 30000, 1e-3);
  EXPECT_NEAR(facing, 1, 1e-12);
  manager->manipulator->zoom(0, 1);  // the distance doubles
  manager->computeEyeDistance(-20, 100, 0, &distance, &facing);
  EXPECT_NEAR(distance, manager->manipulator->getDistance(), 1e-3);
  EXPECT_NEAR(distance, 60000, 1e-3);
}

}  // namespace
