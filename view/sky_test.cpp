#include "view/sky.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/atmosphere.h"
#include "view/sky_test_support.h"

namespace MRV {
namespace {

constexpr double kEarth = 6378137.0;

TEST(SkyCallback, ShadersByEyeDistance) {
  osg::ref_ptr<SkyCallback> callback = new SkyCallback(nullptr, kEarth, skytest::sourceData() + "sky/");
  EXPECT_TRUE(callback->shadersLoaded());
  const double outer = 1.025 * kEarth;
  EXPECT_EQ(callback->stateFor(outer + 1), callback->getFromSpaceState());
  EXPECT_EQ(callback->stateFor(outer - 1), callback->getFromAtmosphereState());
  EXPECT_EQ(callback->stateFor(kEarth + 100), callback->getFromAtmosphereState());
}

TEST(SkyCallback, ScatteringUniforms) {
  osg::ref_ptr<SkyCallback> callback = new SkyCallback(nullptr, kEarth, skytest::sourceData() + "sky/");
  for (osg::StateSet* state : {callback->getFromSpaceState(), callback->getFromAtmosphereState()}) {
    osg::Vec3 inverse;
    ASSERT_TRUE(state->getUniform("v3InvWavelength")->get(inverse));
    EXPECT_NEAR(inverse.x(), 1.0 / (0.65 * 0.65 * 0.65 * 0.65), 1e-3);
    EXPECT_NEAR(inverse.z(), 1.0 / (0.475 * 0.475 * 0.475 * 0.475), 1e-3);
    float value = 0;
    state->getUniform("fOuterRadius")->get(value);
    EXPECT_FLOAT_EQ(value, static_cast<float>(kEarth * 1.025));
    state->getUniform("fKrESun")->get(value);
    EXPECT_FLOAT_EQ(value, 0.0025f * 15.0f);
    state->getUniform("fScale")->get(value);
    EXPECT_NEAR(value, 1.0 / (0.025 * kEarth), 1e-10);
    state->getUniform("fScaleOverScaleDepth")->get(value);
    EXPECT_NEAR(value, 4.0 / (0.025 * kEarth), 1e-9);
    state->getUniform("g2")->get(value);
    EXPECT_FLOAT_EQ(value, 0.9025f);
    int samples = 0;
    state->getUniform("nSamples")->get(samples);
    EXPECT_EQ(samples, 2);
  }
}

TEST(SkyCallback, MissingShadersAreReported) {
  osg::ref_ptr<SkyCallback> callback = new SkyCallback(nullptr, kEarth, "/no/such/folder/");
  EXPECT_FALSE(callback->shadersLoaded());
}

TEST(AtmoSphere, BoundAndClone) {
  osg::ref_ptr<AtmoSphere> shell = new AtmoSphere;
  EXPECT_DOUBLE_EQ(shell->getRadius(), 6537590.425);
  EXPECT_STREQ(shell->className(), "AtmoSphere");
  EXPECT_NEAR(shell->getBoundingBox().xMax(), 6537590.425, 1.0);
  shell->setRadius(100.0);
  osg::ref_ptr<AtmoSphere> copy = dynamic_cast<AtmoSphere*>(shell->clone(osg::CopyOp()));
  ASSERT_TRUE(copy.valid());
  EXPECT_DOUBLE_EQ(copy->getRadius(), 100.0);
  osg::ref_ptr<AtmoSphere> fresh = dynamic_cast<AtmoSphere*>(shell->cloneType());
  EXPECT_DOUBLE_EQ(fresh->getRadius(), 100.0);
}

// The sky alone (no globe), the sun far along +x.
class GlSky : public testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    ASSERT_EQ(view.create(240, 240), 0);
    osg::ref_ptr<osg::Group> root = new osg::Group;
    osg::ref_ptr<osg::LightSource> light = skytest::makeLight(osg::Vec4(1.46e11f, 0, 0, 0), 0.2f);
    host.light = light.get();
    sky = createSky(&host, kEarth, skytest::sourceData() + "sky/");
    host.sky = sky.get();
    root->addChild(light.get());
    root->addChild(sky.get());
    view.setScene(root.get());
  }
  skytest::SkyView view;
  skytest::Host host;
  osg::ref_ptr<osg::MatrixTransform> sky;
};

TEST_F(GlSky, FromSpaceTheSunlitLimbGlows) {
  // From 3 earth radii over the north pole; x to the right. The limb lies
  // at asin(1/3) = 19.47 degrees from the view's centre.
  view.lookAt(osg::Vec3d(0, 0, 3 * kEarth), osg::Vec3d(), osg::Vec3d(0, 1, 0));
  view.perspective(60, 1e5, 1e8);
  view.frame();
  // The shell shows as a ring from the limb out to asin(1.025 / 3) = 19.98
  // degrees; 120 px are tan 30 degrees.
  auto pixelAt = [](double degrees) {
    return static_cast<int>(std::lround(120 * std::tan(degrees * M_PI / 180) / std::tan(30 * M_PI / 180)));
  };
  skytest::Rgb brightestDay, brightestNight;
  bool blueEdge = false;
  for (int offset = pixelAt(19.0); offset <= pixelAt(20.5); ++offset) {
    const skytest::Rgb day = view.at(120 + offset, 120), night = view.at(119 - offset, 120);
    if (day.sum() > brightestDay.sum()) brightestDay = day;
    if (night.sum() > brightestNight.sum()) brightestNight = night;
    if (day.b > day.r + 40) blueEdge = true;
  }
  EXPECT_GT(brightestDay.sum(), brightestNight.sum() + 150);
  EXPECT_TRUE(blueEdge) << "the air's rim scatters blue";
  EXPECT_EQ(view.at(120 + pixelAt(21.0), 120).sum(), 0);
  // Far outside the shell nothing is drawn.
  EXPECT_EQ(view.at(2, 2).sum(), 0);
}

TEST_F(GlSky, FromTheGroundTheDaySkyIsBlue) {
  // Standing under the sun, looking at the horizon; then at midnight.
  view.perspective(60, 1.0, 1e8);
  view.lookAt(osg::Vec3d(kEarth + 100, 0, 0), osg::Vec3d(kEarth + 100, 1e5, 2e4), osg::Vec3d(1, 0, 0));
  view.frame();
  const skytest::Rgb day = view.at(120, 120);
  EXPECT_GT(day.b, day.r + 20);
  EXPECT_GT(day.b, 80);
  view.lookAt(osg::Vec3d(-kEarth - 100, 0, 0), osg::Vec3d(-kEarth - 100, 1e5, 2e4), osg::Vec3d(-1, 0, 0));
  view.frame();
  EXPECT_LT(view.at(120, 120).sum(), day.sum() / 4);
}

}  // namespace
}  // namespace MRV
