// The globe view as host of the map layers, scene settings and overlays,
// without a window: what each call changes on the scene manager, and that
// the calls whose piece is missing do nothing.
#include <gtest/gtest.h>

#include <memory>

#include "view/scene_manager_hosts.h"

namespace {

using namespace MRV;

class SceneManagerHostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The terrain's shader files, which staging copies as they are.
    setDataFolder(u"" MAREVIA_SOURCE_DIR "/data/");
    manager = std::make_unique<SceneManager>(globe::MapNodeOptions(), nullptr);
  }
  void TearDown() override { setDataFolder(nullptr); }

  // A layer whose pictures are missing: transparent, but a real map layer.
  static globe::ImageLayer* emptyLayer(const char* name) {
    globe::TmsOptions driver;
    driver.url = std::string(MAREVIA_BINARY_DIR) + "/no-such-map/" + name + "/tms.xml";
    return new globe::ImageLayer(name, driver);
  }

  std::unique_ptr<SceneManager> manager;
};

int stereoCalls = 0;
void countStereoCall() { ++stereoCalls; }

TEST_F(SceneManagerHostsTest, TheMapAndRendererClassAreTheViews) {
  SceneManagerHosts hosts(*manager, RENDERER_INTEL);
  EXPECT_EQ(hosts.getMap(), manager->mapNode->getMap());
  EXPECT_EQ(hosts.getRendererClass(), 3);

  // The shell's stereo step runs when given, and nothing happens without it.
  stereoCalls = 0;
  hosts.applyStereoSettings();
  EXPECT_EQ(stereoCalls, 0);
  SceneManagerHosts withStereo(*manager, RENDERER_OTHER, countStereoCall);
  withStereo.applyStereoSettings();
  EXPECT_EQ(stereoCalls, 1);
}

TEST_F(SceneManagerHostsTest, WaterHighlightSetsTheTerrainUniforms) {
  SceneManagerHosts hosts(*manager, RENDERER_OTHER);
  struct Case {
    float shininess, specular;
  };
  // The three highlights the map layers choose between.
  for (const Case& c : {Case{100, 0}, Case{100, 1}, Case{50, 1}}) {
    hosts.setWaterHighlight(c.shininess, c.specular);
    float shininess = -1;
    osg::Vec3 specular(-1, -1, -1);
    ASSERT_TRUE(manager->waterShininess->get(shininess));
    ASSERT_TRUE(manager->waterSpecular->get(specular));
    EXPECT_EQ(shininess, c.shininess);
    EXPECT_EQ(specular, osg::Vec3(c.specular, c.specular, c.specular));
  }
  // They are the uniforms the map node's state carries.
  osg::StateSet* mapState = manager->mapNode->getStateSet();
  ASSERT_NE(mapState, nullptr);
  EXPECT_EQ(mapState->getUniform("WaterShininess"), manager->waterShininess.get());
  EXPECT_EQ(mapState->getUniform("WaterSpecular"), manager->waterSpecular.get());
}

TEST_F(SceneManagerHostsTest, LayerOpacityReachesOnlyLayersTheMapHas) {
  globe::Map* map = manager->mapNode->getMap();
  osg::ref_ptr<globe::ImageLayer> base = emptyLayer("base");
  osg::ref_ptr<globe::ImageLayer> extra = emptyLayer("extra");
  ASSERT_EQ(map->addImageLayer(base.get()), 0);
  ASSERT_EQ(map->addImageLayer(extra.get()), 0);
  SceneManagerHosts hosts(*manager, RENDERER_OTHER);

  hosts.setImageLayerOpacity(1, 0.25f);
  EXPECT_EQ(extra->getOpacity(), 0.25f);
  EXPECT_EQ(base->getOpacity(), 1.0f);
  hosts.setImageLayerOpacity(0, 0.0f);
  EXPECT_EQ(base->getOpacity(), 0.0f);
  // No such layer: nothing changes (and there is no shadow technique yet
  // to take the fade).
  for (int layer : {-1, 2, 16}) hosts.setImageLayerOpacity(layer, 0.5f);
  EXPECT_EQ(base->getOpacity(), 0.0f);
  EXPECT_EQ(extra->getOpacity(), 0.25f);
}

TEST_F(SceneManagerHostsTest, MaskLayerIsSampledFromItsTextureUnitUntilTakenAway) {
  globe::Map* map = manager->mapNode->getMap();
  osg::ref_ptr<globe::ImageLayer> base = emptyLayer("base");
  osg::ref_ptr<globe::ImageLayer> mask = emptyLayer("mask");
  ASSERT_EQ(map->addImageLayer(base.get()), 0);
  ASSERT_EQ(map->addImageLayer(mask.get()), 0);
  ASSERT_EQ(mask->getTextureUnit(), 1);
  SceneManagerHosts hosts(*manager, RENDERER_OTHER);
  osg::StateSet* mapState = manager->mapNode->getOrCreateStateSet();

  hosts.setCitiesBoundariesLightsLayer(mask.get());
  osg::Uniform* sampler = mapState->getUniform("textureCitiesBoundariesLightsLayer");
  ASSERT_NE(sampler, nullptr);
  int unit = -1;
  ASSERT_TRUE(sampler->get(unit));
  EXPECT_EQ(unit, 1);

  hosts.setCitiesBoundariesLightsLayer(nullptr);
  EXPECT_EQ(mapState->getUniform("textureCitiesBoundariesLightsLayer"), nullptr);
  // A layer that is in no map has no unit: the same as none.
  osg::ref_ptr<globe::ImageLayer> loose = emptyLayer("loose");
  hosts.setCitiesBoundariesLightsLayer(loose.get());
  EXPECT_EQ(mapState->getUniform("textureCitiesBoundariesLightsLayer"), nullptr);

  // The normal map is only ever released.
  hosts.setNormalMapLayer(nullptr);
  EXPECT_FALSE(manager->normalMap.valid());
}

TEST_F(SceneManagerHostsTest, SettingsWithoutTheirPieceOnlyKeepTheValues) {
  SceneManagerHosts hosts(*manager, RENDERER_OTHER);
  // No window yet: no light, camera, sky, ephemeris or technique.
  hosts.setLightColors(osg::Vec4(0.1f, 0.2f, 0.3f, 1), osg::Vec4(0.4f, 0.5f, 0.6f, 1));
  const float ambient[4] = {0.1f, 0.2f, 0.3f, 1}, diffuse[4] = {0.4f, 0.5f, 0.6f, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(manager->lightAmbient[i], ambient[i]) << i;
    EXPECT_EQ(manager->lightDiffuse[i], diffuse[i]) << i;
  }
  hosts.setStaticShadow(200.0, 7.5);
  EXPECT_EQ(manager->staticLightAngle, 200.0);
  EXPECT_EQ(manager->shadowOffset, 7.5);
  hosts.setClearColor(osg::Vec4(0, 0, 0.5f, 0));
  hosts.setSkyNodeMasks(64, 1);
  hosts.setShadowAmbient(0.3f);

  // Without a camera the sun's facing and the viewpoint stay as they were.
  double facing = 0.75;
  hosts.computeSunFacing(&facing);
  EXPECT_EQ(facing, 0.75);
  double lat = -1, lon = -1, range = -1, heading = -1, pitch = -1, roll = -1;
  hosts.getViewpoint(&lat, &lon, &range, &heading, &pitch, &roll);
  EXPECT_EQ(range, -1);
}

}  // namespace
