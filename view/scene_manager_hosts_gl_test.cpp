// The map layers, the scene settings and the screen overlays driving a real
// globe view: the staged default map found through the staged registry and
// drawn, its fading, the settings as the view's light, sky and shadow
// state, and the overlays drawn over the globe.
#include <gtest/gtest.h>

#include <osg/Math>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/registry.h"
#include "platform/utf16.h"
#include "view/scene_manager_hosts.h"
#include "view/scene_manager_test_window.h"
#include "view/shadow_map_ex.h"

namespace {

using namespace MRV;

constexpr int W = 240, H = 180;

struct Bgr {
  int b, g, r;
};

class GlSceneManagerHosts : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
    openView(W, H);
    if (!viewOpen()) return;
    hosts = std::make_unique<SceneManagerHosts>(*manager, rendererClass);

    project = std::make_unique<ProjectHeader>();
    std::memset(project.get(), 0, sizeof(ProjectHeader));
    utf8ToUtf16Buffer("SelmaroSat", project->mapLayers[0].name, 32);
    utf8ToUtf16Buffer("JPG", project->mapLayers[0].format, 8);
    project->mapLayers[0].mode = 1;
    for (int slot = 0; slot < kFadingLayerSlots; ++slot) project->overlayVisibility[0][slot] = -1;
    preferences = std::make_unique<Preferences>();
    std::memset(preferences.get(), 0, sizeof(Preferences));
  }
  void TearDown() override {
    if (hosts) {
      // The overlays' globals must not outlive the objects the view owns.
      removeSafeAreaOverlay(*hosts);
      removeCompassRose(*hosts);
      removeNavigationGlobe(*hosts);
      removeMapLayers(*hosts);
    }
    hosts.reset();
    GlobeViewWindow::TearDown();
  }

  // A frame read back (BGR, top row first) once the map has loaded.
  void frameWhenSettled() {
    settle();
    frame.assign(std::size_t(W) * H * 3, 0x77);
    ASSERT_EQ(manager->renderFrame(frame.data(), W, H, 0, 0, false), 1);
  }
  Bgr pixel(int x, int yFromTop) const {
    const unsigned char* p = &frame[(std::size_t(yFromTop) * W + x) * 3];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<SceneManagerHosts> hosts;
  std::unique_ptr<ProjectHeader> project;
  std::unique_ptr<Preferences> preferences;
  std::vector<unsigned char> frame;
};

bool looksLikeLand(Bgr c) { return c.r > c.b + 20; }
bool looksLikeSea(Bgr c) { return c.b > c.r + 20; }

TEST_F(GlSceneManagerHosts, TheDefaultMapShowsOnTheViewAndFadesByItsLayerSetting) {
  // The view's camera does not throw the globe on.
  EXPECT_FALSE(manager->manipulator->getSettings()->throwingEnabled);

  ASSERT_EQ(buildMapLayers(*project, *preferences, *hosts), 0);
  ASSERT_TRUE(baseMapLayer.valid());
  globe::Map* map = manager->mapNode->getMap();
  ASSERT_EQ(map->getNumImageLayers(), 1u);
  EXPECT_EQ(map->getImageLayerAt(0), baseMapLayer.get());
  // Layer 1 does not exist in the map; its fade still reaches the shadow
  // technique (mode 0: fully shown).
  project->overlayVisibility[0][1] = 1;
  project->overlayVisibility[1][1] = 0;
  project->lightingOn = 0;  // the map's own colours
  // A white sun, so that the places lie on the day side of the shading.
  project->sunDiffuseColor = 0xFFFFFF;
  project->sunAmbientColor = 0xFFFFFF;
  applySceneSettings(*project, W, nullptr, 0, *hosts);
  EXPECT_EQ(baseMapLayer->getOpacity(), 1.0f);

  struct Place {
    const char* name;
    double latitude, longitude;
    bool land;
  };
  const Place places[] = {{"Sahara", 23, 12, true}, {"Pacific", 0, -150, false}};
  for (const Place& p : places) {
    // By day: the sun stands over the place.
    manager->sunLatitude = osg::DegreesToRadians(p.latitude);
    manager->sunLongitude = osg::DegreesToRadians(p.longitude);
    manager->flyToViewpoint(p.latitude, p.longitude, 1.5e6, 0, 0, 0);
    frameWhenSettled();
    const Bgr c = pixel(W / 2, H / 2);
    EXPECT_TRUE(p.land ? looksLikeLand(c) : looksLikeSea(c)) << p.name << " " << c.r << " " << c.g << " " << c.b;
  }
  auto* technique = dynamic_cast<osgShadow::ShadowMapEx*>(manager->shadowedScene->getShadowTechnique());
  ASSERT_NE(technique, nullptr);
  ASSERT_NE(technique->getUniform("FadeLayer1"), nullptr);
  float fade = -1;
  technique->getUniform("FadeLayer1")->get(fade);
  EXPECT_EQ(fade, 1.0f);

  // Fading out upwards between two limits of 500 m: gone at 1,500 km.
  manager->sunLatitude = osg::DegreesToRadians(23.0);
  manager->sunLongitude = osg::DegreesToRadians(12.0);
  manager->flyToViewpoint(23, 12, 1.5e6, 0, 0, 0);
  frameWhenSettled();
  const Bgr shown = pixel(W / 2, H / 2);
  project->overlayVisibility[0][0] = 0;
  project->overlayVisibility[1][0] = 1;
  project->overlayVisibility[2][0] = 4645;
  project->overlayVisibility[3][0] = 4645;
  applySceneSettings(*project, W, nullptr, 0, *hosts);
  EXPECT_EQ(baseMapLayer->getOpacity(), 0.0f);
  frameWhenSettled();
  const Bgr faded = pixel(W / 2, H / 2);
  EXPECT_FALSE(looksLikeLand(faded)) << faded.r << " " << faded.g << " " << faded.b;
  EXPECT_GT(std::abs(shown.r - faded.r) + std::abs(shown.g - faded.g) + std::abs(shown.b - faded.b), 60);
}

TEST_F(GlSceneManagerHosts, SceneSettingsBecomeTheViewsLightSkyAndShadowState) {
  project->sunAmbientColor = 0x336699;
  project->sunDiffuseColor = 0xccddee;
  project->dynamicShadowIntensity = 30;
  project->staticShadowIntensity = 40;
  project->staticShadowAngle = 90;
  project->staticShadowDistance = 1440;
  project->lensFlaresOn = 0;
  project->lightingOn = 1;
  // The sun over longitude 30 on the equator, the eye 300 km above
  // longitude 90: the point under the sun is 60 degrees away, its up
  // direction at a cosine of 0.46517 to the eye, which gives a tint of
  // 0.29354 below 400 km (worked out by hand).
  manager->stopClock();
  manager->flyToViewpoint(0, 90, 3.0e5, 0, 0, 0);
  manager->sunLatitude = 0;
  manager->sunLongitude = osg::DegreesToRadians(30.0);
  applySceneSettings(*project, W, nullptr, 0, *hosts);

  const osg::Light* light = manager->dynamicSunLight->getLight();
  EXPECT_NEAR(light->getAmbient().r(), 0x33 / 255.0, 1e-6);
  EXPECT_NEAR(light->getAmbient().g(), 0x66 / 255.0, 1e-6);
  EXPECT_NEAR(light->getAmbient().b(), 0x99 / 255.0, 1e-6);
  EXPECT_NEAR(light->getDiffuse().r(), 0xcc / 255.0, 1e-6);
  EXPECT_NEAR(light->getDiffuse().b(), 0xee / 255.0, 1e-6);
  const osg::Vec4 clear = manager->getMainCamera()->getClearColor();
  EXPECT_EQ(clear.r(), 0.0f);
  EXPECT_EQ(clear.g(), 0.0f);
  EXPECT_NEAR(clear.b(), 0.29354, 1e-4);
  EXPECT_NEAR(manager->getOverlayAlpha(), 0.4f, 1e-6);
  EXPECT_EQ(manager->staticLightAngle, 90.0);
  EXPECT_DOUBLE_EQ(manager->shadowOffset, 1440.0 * W / 2880.0);
  EXPECT_EQ(manager->sky->getNodeMask(), 64u);
  EXPECT_EQ(manager->ephemeris->getNodeMask(), 1u);
  EXPECT_EQ(manager->flareCamera->getNodeMask(), 0u);

  // The shadow technique's uniforms exist from the first frame on.
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  applySceneSettings(*project, W, nullptr, 0, *hosts);
  auto* technique = dynamic_cast<osgShadow::ShadowMapEx*>(manager->shadowedScene->getShadowTechnique());
  ASSERT_NE(technique, nullptr);
  ASSERT_NE(technique->getUniform("osgShadow_ambientBias"), nullptr);
  osg::Vec2 bias;
  technique->getUniform("osgShadow_ambientBias")->get(bias);
  EXPECT_NEAR(bias.x(), 0.3f, 1e-6);
  EXPECT_EQ(bias.y(), 0.5f);

  project->lensFlaresOn = 1;
  applySceneSettings(*project, W, nullptr, 0, *hosts);
  EXPECT_NE(manager->flareCamera->getNodeMask(), 0u);
}

TEST_F(GlSceneManagerHosts, OverlaysAreDrawnOverTheGlobe) {
  // A white background: the globe far away and small in the middle, no
  // sky, sun or flares. The checks keep off the middle column.
  manager->flyToViewpoint(0, 0, 2.0e9, 0, 0, 0);
  manager->getMainCamera()->setClearColor(osg::Vec4(1, 1, 1, 1));
  hosts->setSkyNodeMasks(0, 0);
  hosts->setFlaresEnabled(false);
  manager->sun->setNodeMask(0);
  const int left = W / 4, right = 3 * W / 4;
  frameWhenSettled();
  ASSERT_GT(pixel(left, 9).g, 250);
  const std::vector<unsigned char> before = frame;

  project->editorMode = kCameraPage;
  project->compassRoseOn = 1;
  const std::int16_t rose[4] = {15, 77, 75, 100};
  std::memcpy(project->compassRose, rose, sizeof rose);
  project->navigationGlobeOn = 1;
  const std::int16_t ball[4] = {85, 50, 75, 100};
  std::memcpy(project->navigationGlobe, ball, sizeof ball);
  OverlayContext context;
  context.project = project.get();
  context.showSafeArea = 1;
  context.safeAreaMargin = 10;
  context.viewWidth = W;
  context.viewHeight = H;
  context.dataRoot = std::string(MAREVIA_DATA_ROOT) + "/";
  updateSafeAreaOverlay(context, *hosts);
  updateCompassRose(context, *hosts);
  updateNavigationGlobe(context, *hosts);
  ASSERT_TRUE(safeAreaOverlay && compassRose && navigationGlobe && navigationPointer);
  for (Object* object : {static_cast<Object*>(safeAreaOverlay), static_cast<Object*>(compassRose),
                         static_cast<Object*>(navigationGlobe), static_cast<Object*>(navigationPointer)})
    EXPECT_NE(std::find(manager->addedObjects.begin(), manager->addedObjects.end(), object),
              manager->addedObjects.end());
  frameWhenSettled();

  // The mask: black at half opacity over the outer 10 percent (18 rows,
  // 24 columns), nothing inside.
  for (const int x : {left, right})
    for (const int y : {4, H - 4}) EXPECT_NEAR(pixel(x, y).g, 128, 12) << x << "," << y;
  for (const int x : {8, W - 8}) EXPECT_NEAR(pixel(x, H / 2 - 20).g, 128, 12) << x;
  EXPECT_GT(pixel(left, 25).g, 250);

  // The rose at 15 percent across and the globe at 85: something drawn in
  // their columns inside the mask.
  auto changedInColumn = [&](int x) {
    int changed = 0;
    for (int y = 20; y < H - 20; ++y) {
      const std::size_t i = (std::size_t(y) * W + x) * 3 + 1;
      if (std::abs(int(frame[i]) - int(before[i])) > 50) ++changed;
    }
    return changed;
  };
  EXPECT_GT(changedInColumn(int(0.15 * W)), 10);
  EXPECT_GT(changedInColumn(int(0.85 * W)), 10);

  // Taken away: the view as it was before.
  removeSafeAreaOverlay(*hosts);
  removeCompassRose(*hosts);
  removeNavigationGlobe(*hosts);
  EXPECT_EQ(manager->addedObjects.size(), 0u);
  frameWhenSettled();
  int largest = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) largest = std::max(largest, std::abs(int(frame[i]) - int(before[i])));
  EXPECT_LE(largest, 2);
}

}  // namespace
