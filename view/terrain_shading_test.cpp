#include "view/terrain_shading.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/ShapeDrawable>

#include "globe/shader_composer.h"
#include "view/sky_test_support.h"

namespace MRV {
namespace {

using skytest::Rgb;

TEST(TerrainShading, FunctionsInTheirStages) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  ASSERT_EQ(setupTerrainShaders(state.get(), skytest::sourceData(), new osg::Uniform("WaterSpecular", osg::Vec3(1, 1, 1)),
                                new osg::Uniform("WaterShininess", 20.0f)),
            0);
  globe::ShaderComposer* composer = globe::ShaderComposer::get(state.get());
  ASSERT_NE(composer, nullptr);
  const std::vector<std::string> fragment = composer->functionOrder(globe::ShaderLocation::FragmentLighting);
  const std::vector<std::string> expected = {"oe_lighting_fragment", "CitiesBoundariesLights_apply", "shadow_apply",
                                             "fog_apply"};
  EXPECT_EQ(fragment, expected);
  for (const char* name : {"oe_lighting_vertex", "CitiesBoundariesLights_setup", "shadow_setup",
                           "setupCitiesBoundariesLightsLayer"})
    EXPECT_TRUE(composer->hasFunction(name)) << name;
  EXPECT_NE(state->getUniform("WaterSpecular"), nullptr);
  EXPECT_EQ(state->getUniform("textureCitiesBoundariesLightsLayer"), nullptr);
}

TEST(TerrainShading, MissingShadersChangeNothing) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  EXPECT_EQ(setupTerrainShaders(state.get(), "/no/such/data/", nullptr, nullptr), -1);
  EXPECT_EQ(globe::ShaderComposer::get(state.get()), nullptr);
  EXPECT_EQ(setupTerrainShaders(nullptr, skytest::sourceData(), nullptr, nullptr), -1);
  EXPECT_EQ(setCitiesBoundariesLightsLayer(state.get(), skytest::sourceData(), 6), -1);
}

// A unit ball seen from +z through an orthographic camera, lit from +x: at
// screen point x (world units) the diffuse term is x, the day factor
// min(x, 0.2) × 5. Light: ambient 0.2, diffuse 1, far along +x.
class GlTerrainShading : public testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    ASSERT_EQ(view.create(300, 300), 0);
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->addChild(skytest::makeLight(osg::Vec4(1e9f, 0, 0, 0), 0.2f));
    ball = new osg::Geode;
    osg::ref_ptr<osg::ShapeDrawable> sphere = new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), 1.0f));
    sphere->setTessellationHints(new osg::TessellationHints);
    sphere->getTessellationHints()->setDetailRatio(4.0f);
    ball->addDrawable(sphere.get());
    root->addChild(ball.get());
    osg::StateSet* state = ball->getOrCreateStateSet();
    skytest::addEmptyShadowTextures(root->getOrCreateStateSet());
    ASSERT_EQ(setupTerrainShaders(state, skytest::sourceData(), new osg::Uniform("WaterSpecular", osg::Vec3(0, 0, 0)),
                                  new osg::Uniform("WaterShininess", 10.0f)),
              0);
    globe::setLightingMode(state, true);
    for (const char* slot : {"Citylights_layer", "Boundaries_layer", "Citynames_layer"})
      state->addUniform(new osg::Uniform(slot, 0));
    state->addUniform(new osg::Uniform("Boundaries_color", osg::Vec4()));
    state->addUniform(new osg::Uniform("Citynames_color", osg::Vec4()));
    view.setScene(root.get());
    view.lookAt(osg::Vec3d(0, 0, 5), osg::Vec3d(), osg::Vec3d(0, 1, 0));
    view.ortho(1.5, 1.0, 10.0);
  }

  // The pixel showing the ball at world x on the equator.
  Rgb atX(double x) { return view.at(150 + static_cast<int>(x * 100), 150); }

  void installCityLights() {
    osg::StateSet* state = ball->getOrCreateStateSet();
    osg::ref_ptr<osg::Texture2D> mask = new osg::Texture2D(skytest::solidImage(4, 255, 0, 0, 0));
    mask->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
    mask->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
    mask->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
    state->setTextureAttributeAndModes(0, mask.get());
    ASSERT_EQ(setCitiesBoundariesLightsLayer(state, skytest::sourceData(), 0), 0);
  }

  skytest::SkyView view;
  osg::ref_ptr<osg::Geode> ball;
};

TEST_F(GlTerrainShading, DaySideBrightNightSideTinted) {
  view.frame();
  // Day at x = 0.5: lighting 0.2 + 0.5, day factor 1.
  const Rgb day = atX(0.5);
  EXPECT_NEAR(day.r, 178, 6);
  EXPECT_NEAR(day.b, 178, 6);
  // Night at x = -0.5: ambient 0.2 only, tinted (0.5, 0.5, 1) / 3 × 0.6.
  const Rgb night = atX(-0.5);
  EXPECT_NEAR(night.r, 26, 4);
  EXPECT_NEAR(night.g, 26, 4);
  EXPECT_NEAR(night.b, 51, 4);
}

TEST_F(GlTerrainShading, CityLightsOnlyWhereTheDayFactorIsBelowAThird) {
  installCityLights();
  view.frame();
  // Deep night: k = 1 gives (1, 1, 0).
  const Rgb night = atX(-0.5);
  EXPECT_GT(night.r, 245);
  EXPECT_GT(night.g, 245);
  EXPECT_LT(night.b, 10);
  // x = 0.02: day factor 0.1, k = 0.7; the lights dominate.
  const Rgb dusk = atX(0.02);
  EXPECT_GT(dusk.r, 2 * dusk.b);
  // x = 0.12: day factor 0.6, above a third: no lights, the tint stays bluish.
  const Rgb evening = atX(0.12);
  EXPECT_GE(evening.b, evening.r);
  EXPECT_NEAR(evening.r, evening.g, 3);
}

TEST_F(GlTerrainShading, HiddenSlotHidesTheLights) {
  installCityLights();
  ball->getOrCreateStateSet()->getUniform("Citylights_layer")->set(16);
  view.frame();
  const Rgb night = atX(-0.5);
  EXPECT_NEAR(night.r, 26, 4);
  EXPECT_NEAR(night.b, 51, 4);
  ball->getOrCreateStateSet()->getUniform("Citylights_layer")->set(7);
  view.frame();
  EXPECT_GT(atX(-0.5).r, 245);
}

TEST_F(GlTerrainShading, RemovingTheMaskLayerRemovesTheLights) {
  installCityLights();
  ASSERT_EQ(setCitiesBoundariesLightsLayer(ball->getOrCreateStateSet(), skytest::sourceData(), -1), 0);
  view.frame();
  EXPECT_NEAR(atX(-0.5).b, 51, 4);
  EXPECT_NEAR(atX(-0.5).r, 26, 4);
}

}  // namespace
}  // namespace MRV
