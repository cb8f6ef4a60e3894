/*
 * Checks the terrain shader functions in three layers: their presence and order in the composed
 * program, their colours on a plain lit ball, and their colours on a real globe fed by a small
 * tile pyramid. The two fixtures build a scene with a known light, no glint and empty shadow
 * textures, so that the expected pixels can be worked out by hand. The tests then change only
 * uniforms, the mask layer or the sun, draw again and read single pixels. The terrain functions
 * must be installed before a mask layer is set, and the fixtures keep to that order.
 */
#include "view/terrain_shading.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/ShapeDrawable>

#include <cstdint>

#include "globe/image_layer.h"
#include "globe/map.h"
#include "globe/map_node.h"
#include "globe/shader_composer.h"
#include "globe/testkit/globe_view.h"
#include "globe/testkit/pyramid.h"
#include "view/sky_test_support.h"

namespace MRV {
namespace {

using skytest::Rgb;

// The fragment functions are compared as a whole list, so an extra function or a changed order
// fails too: the city lights come before the shadow, and fog is applied last.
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
  // Setup alone installs no mask layer, so the sampler uniform must not exist yet.
  EXPECT_EQ(state->getUniform("textureCitiesBoundariesLightsLayer"), nullptr);
}

TEST(TerrainShading, MissingShadersChangeNothing) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  EXPECT_EQ(setupTerrainShaders(state.get(), "/no/such/data/", nullptr, nullptr), -1);
  // A failed setup must not even leave an empty composer behind on the state set.
  EXPECT_EQ(globe::ShaderComposer::get(state.get()), nullptr);
  EXPECT_EQ(setupTerrainShaders(nullptr, skytest::sourceData(), nullptr, nullptr), -1);
  // The data folder is the real one here, yet the call must fail, because no setup has succeeded
  // on this state set.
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
    // A finer ball keeps the interpolated normals close to those of a true sphere, on which the
    // expected shades are based.
    sphere->getTessellationHints()->setDetailRatio(4.0f);
    ball->addDrawable(sphere.get());
    root->addChild(ball.get());
    osg::StateSet* state = ball->getOrCreateStateSet();
    // The shadow function is part of the composed program, so it gets textures to sample even
    // though no shadow is wanted here.
    skytest::addEmptyShadowTextures(root->getOrCreateStateSet());
    // Black water specular removes the glint, which leaves only ambient and diffuse light in the
    // expected values.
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
    // A half-width of 1.5 spreads 3 world units over 300 pixels, 100 per unit, so atX(0.5) reads
    // column 200. The ball lies 4 to 6 units from the eye, within the near and far planes at 1 and
    // 10.
    view.ortho(1.5, 1.0, 10.0);
  }

  // The pixel showing the ball at world x on the equator.
  Rgb atX(double x) { return view.at(150 + static_cast<int>(x * 100), 150); }

  void installCityLights() { installMask(255, 0, 0); }

  // Gives the ball a mask with the same value in each texel, so the result does not depend on the
  // ball's texture coordinates. The texture is bound to unit 0 and the shader is then pointed at
  // that unit. A failed assertion here ends only this helper, not the test that called it.
  void installMask(std::uint8_t lights, std::uint8_t boundaries, std::uint8_t names) {
    osg::StateSet* state = ball->getOrCreateStateSet();
    osg::ref_ptr<osg::Texture2D> mask = new osg::Texture2D(skytest::solidImage(4, lights, boundaries, names, 0));
    // The default minification filter uses mipmaps; a flat mask needs none.
    mask->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
    mask->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
    mask->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
    state->setTextureAttributeAndModes(0, mask.get());
    ASSERT_EQ(setCitiesBoundariesLightsLayer(state, skytest::sourceData(), 0), 0);
  }

  skytest::SkyView view;
  // Kept after SetUp because the tests reach the uniforms through its state set.
  osg::ref_ptr<osg::Geode> ball;
};

TEST_F(GlTerrainShading, DaySideBrightNightSideTinted) {
  view.frame();
  // Day at x = 0.5: lighting 0.2 + 0.5, day factor 1.
  const Rgb day = atX(0.5);
  // 0.7 × 255 = 178.5, the same in each channel because the material is white.
  EXPECT_NEAR(day.r, 178, 6);
  EXPECT_NEAR(day.b, 178, 6);
  // Night at x = -0.5: ambient 0.2 only, tinted (0.5, 0.5, 1) / 3 × 0.6.
  const Rgb night = atX(-0.5);
  // The ambient sum is 3 × 0.2 = 0.6, so red and green are 0.5 / 3 × 0.6 = 0.1, or 25.5 of 255,
  // and blue is 0.2, or 51.
  EXPECT_NEAR(night.r, 26, 4);
  EXPECT_NEAR(night.g, 26, 4);
  EXPECT_NEAR(night.b, 51, 4);
}

// Both night values below fit k = 1 - 3 × day factor, which reaches 0 at a day factor of a third,
// near x = 0.067. The samples lie on both sides of that point.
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
  // The lights are yellow and would lift red above blue, so blue being no lower than red shows
  // that they are gone.
  EXPECT_GE(evening.b, evening.r);
  EXPECT_NEAR(evening.r, evening.g, 3);
}

// The slot uniform alone switches the lights, with the mask still installed: 16 hides them and 7
// brings them back at the next frame.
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

// Boundaries (mask g) and city names (mask b) in their colours by day and
// tinted by night: (0.5, 0.5, 1) / 3 × the colour's sum.
TEST_F(GlTerrainShading, OverlaysByDayAndByNight) {
  struct Case {
    const char* colour;
    const char* slot;
    std::uint8_t g, b;
  } const cases[] = {
      {"Boundaries_color", "Boundaries_layer", 255, 0},
      {"Citynames_color", "Citynames_layer", 0, 255},
  };
  for (const Case& c : cases) {
    installMask(0, c.g, c.b);
    osg::StateSet* state = ball->getOrCreateStateSet();
    // Both colours are cleared first, so the colour of the previous case cannot leak into this
    // one.
    state->getUniform("Boundaries_color")->set(osg::Vec4());
    state->getUniform("Citynames_color")->set(osg::Vec4());
    state->getUniform(c.colour)->set(osg::Vec4(1, 0.5f, 0, 1));
    view.frame();
    const Rgb day = atX(0.5), night = atX(-0.5);
    // By day the overlay replaces the lit white instead of being multiplied with it: green is 0.5
    // × 255, about 128, not 0.7 of that.
    EXPECT_NEAR(day.r, 255, 3) << c.colour;
    EXPECT_NEAR(day.g, 128, 3) << c.colour;
    EXPECT_NEAR(day.b, 0, 3) << c.colour;
    EXPECT_NEAR(night.r, 64, 3) << c.colour;   // 0.5 / 3 × 1.5
    EXPECT_NEAR(night.b, 128, 3) << c.colour;  // 1 / 3 × 1.5
    state->getUniform(c.slot)->set(16);
    view.frame();
    // Green tells the two apart: 178 is the bare surface, 128 would be the overlay.
    EXPECT_NEAR(atX(0.5).g, 178, 6) << c.colour << " hidden";
    state->getUniform(c.slot)->set(0);
  }
}

// With the mask removed, the night pixel must fall back to the same tint as on a ball that never
// had one.
TEST_F(GlTerrainShading, RemovingTheMaskLayerRemovesTheLights) {
  installCityLights();
  ASSERT_EQ(setCitiesBoundariesLightsLayer(ball->getOrCreateStateSet(), skytest::sourceData(), -1), 0);
  view.frame();
  EXPECT_NEAR(atX(-0.5).b, 51, 4);
  EXPECT_NEAR(atX(-0.5).r, 26, 4);
}

// The real globe with a mask layer of city lights everywhere (red 1, water
// alpha 1 but no glint: "WaterSpecular" is black), seen from 10 000 km above
// longitude 0, latitude 0, with the sun over that point or over the far side.
class GlGlobeShading : public testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    // The pixel value is in RGBA order: red and alpha full, green and blue zero, so there are
    // lights but no boundaries or names.
    const std::string url = globetest::writeFreshPyramid("sky_city_lights", 0, 0, 16,
                                                         [](const globe::TileKey&, int, int) { return 0xFF0000FFu; });
    ASSERT_FALSE(url.empty());
    globe::TmsOptions source;
    source.url = url;
    source.tmsType = "google";
    source.tileSize = 16;
    mask = new globe::ImageLayer("mask", source);
    // The mask shader samples the layer from a texture unit of its own; the unit is read, and
    // checked, once the map node is built.
    mask->setShared(true);
    osg::ref_ptr<globe::Map> map = new globe::Map;
    ASSERT_EQ(map->addImageLayer(mask.get()), 0);
    mapNode = new globe::MapNode(map.get(), globe::MapNodeOptions());
    state = mapNode->getOrCreateStateSet();
    ASSERT_EQ(setupTerrainShaders(state, skytest::sourceData(), new osg::Uniform("WaterSpecular", osg::Vec3()),
                                  new osg::Uniform("WaterShininess", 10.0f)),
              0);
    for (const char* slot : {"Citylights_layer", "Boundaries_layer", "Citynames_layer"})
      state->addUniform(new osg::Uniform(slot, 0));
    state->addUniform(new osg::Uniform("Boundaries_color", osg::Vec4()));
    state->addUniform(new osg::Uniform("Citynames_color", osg::Vec4()));
    ASSERT_GE(mask->getTextureUnit(), 0);
    ASSERT_EQ(setCitiesBoundariesLightsLayer(state, skytest::sourceData(), mask->getTextureUnit()), 0);
    skytest::addEmptyShadowTextures(state);
    light = skytest::makeLight(osg::Vec4(1.46e11f, 0, 0, 0), 0.2f);
    mapNode->addChild(light.get());
    ASSERT_EQ(view.create(160, 128, mapNode.get()), 0);
    // The viewer's default headlight also uses light 0 and would compete with the sun set up here.
    view.gl().viewer()->setLightingMode(osg::View::NO_LIGHT);
    view.lookAt(0, 0, 1.0e7);
  }

  // The x axis of geocentric coordinates passes through latitude 0, longitude 0, so 1 puts the sun
  // over the point under the camera and -1 behind the globe. The w of 0 makes the light
  // directional, so only the sign matters.
  void sunOver(double x) { light->getLight()->setPosition(osg::Vec4(x * 1.46e11, 0, 0, 0)); }

  globetest::GlobeView view;
  osg::ref_ptr<globe::ImageLayer> mask;
  osg::ref_ptr<globe::MapNode> mapNode;
  osg::ref_ptr<osg::LightSource> light;
  // Not owned: it belongs to mapNode and is valid as long as that is.
  osg::StateSet* state = nullptr;
};

TEST_F(GlGlobeShading, DayWhiteNightTintedWithCityLights) {
  sunOver(1);
  // The tiles have to be loaded before a pixel is read. Later steps change only uniforms or the
  // light, so one frame each is enough.
  ASSERT_GT(view.frameUntilIdle(), 0);
  // Noon under the camera: white, no lights.
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFFFFFFFFu, 3)) << std::hex << view.centrePixel();
  sunOver(-1);
  view.frame();
  // Midnight: the lights at full strength, (1, 1, 0).
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0xFFFF00FFu, 3)) << std::hex << view.centrePixel();
  // Hidden lights: the night tint of the ambient-lit white, (0.1, 0.1, 0.2).
  state->getUniform("Citylights_layer")->set(16);
  view.frame();
  // 0x1A is 26 and 0x33 is 51, the same tint as on the ball.
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x1A1A33FFu, 3)) << std::hex << view.centrePixel();
  // Without the mask layer the tint stays and the lights are gone too.
  state->getUniform("Citylights_layer")->set(0);
  ASSERT_EQ(setCitiesBoundariesLightsLayer(state, skytest::sourceData(), -1), 0);
  view.frame();
  EXPECT_TRUE(globetest::nearColour(view.centrePixel(), 0x1A1A33FFu, 3)) << std::hex << view.centrePixel();
}

// Pins the limit between 7, still shown, and 8, the first hidden slot, after checking that the
// sampler uniform holds the layer's own unit.
TEST_F(GlGlobeShading, SlotsOfEightAndAboveHideTheLights) {
  int unit = -1;
  ASSERT_TRUE(state->getUniform("textureCitiesBoundariesLightsLayer")->get(unit));
  EXPECT_EQ(unit, mask->getTextureUnit());
  sunOver(-1);
  ASSERT_GT(view.frameUntilIdle(), 0);
  struct Case {
    int slot;
    globetest::Rgba expected;
  } const cases[] = {
      {-1, 0xFFFF00FFu},  // the default: shown
      {7, 0xFFFF00FFu},
      {8, 0x1A1A33FFu},
      {16, 0x1A1A33FFu},  // what the map layers write for "off"
  };
  for (const Case& c : cases) {
    state->getUniform("Citylights_layer")->set(c.slot);
    view.frame();
    EXPECT_TRUE(globetest::nearColour(view.centrePixel(), c.expected, 3))
        << "slot " << c.slot << ": " << std::hex << view.centrePixel();
  }
}

}  // namespace
}  // namespace MRV
