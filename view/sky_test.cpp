#include "view/sky.h"

#include <gtest/gtest.h>

#include <osg/ShapeDrawable>

#include <cmath>
#include <utility>
#include <vector>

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

// Sight lines through a unit ball from an eye 3 up the z axis (worked out
// by hand: the nearest point of the line to the centre and its distance).
TEST(BehindBall, HidesWhatTheBallCoversFromTheEye) {
  const BehindBall ball(osg::Vec3d(0, 0, 3), 1.0);
  ASSERT_TRUE(ball.valid());
  EXPECT_TRUE(ball.hides(osg::Vec3d(0, 0, -2)));     // straight behind
  EXPECT_TRUE(ball.hides(osg::Vec3d(0.5, 0, -2)));   // nearest point 0.30 from the centre
  EXPECT_FALSE(ball.hides(osg::Vec3d(0, 0, 2)));     // between the eye and the ball
  EXPECT_FALSE(ball.hides(osg::Vec3d(2, 0, 0)));     // nearest point 1.66 from the centre
  EXPECT_FALSE(ball.hides(osg::Vec3d(3, 0, -3)));    // the line passes 1.34 from the centre
  // An eye inside the ball sees nothing behind it.
  const BehindBall inside(osg::Vec3d(0, 0, 0.5), 1.0);
  EXPECT_FALSE(inside.valid());
  EXPECT_FALSE(inside.hides(osg::Vec3d(0, 0, -2)));
}

// A strip of five vertex pairs (four quads); hidden pairs make hidden quads
// only where both pairs of a quad are hidden.
TEST(BehindBall, QuadRunsLeaveOutOnlyWhollyHiddenQuads) {
  const BehindBall ball(osg::Vec3d(0, 0, 3), 1.0);
  const osg::Vec3 hidden(0, 0, -2), seen(0, 0, 2);
  using Runs = std::vector<std::pair<unsigned, unsigned>>;
  auto strip = [&](std::initializer_list<bool> pairsHidden) {
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(seen);  // before the strip
    for (bool h : pairsHidden) {
      vertices->push_back(h ? hidden : seen);
      vertices->push_back(h ? hidden : seen);
    }
    return vertices;
  };
  EXPECT_EQ(unhiddenQuadRuns(*strip({false, true, true, true, false}), 1, 10, ball), (Runs{{1, 4}, {7, 4}}));
  EXPECT_EQ(unhiddenQuadRuns(*strip({false, true, false, true, false}), 1, 10, ball), (Runs{{1, 10}}));
  EXPECT_EQ(unhiddenQuadRuns(*strip({true, true, true, true, true}), 1, 10, ball), Runs{});
  EXPECT_EQ(unhiddenQuadRuns(*strip({true, true, false, false, false}), 1, 10, ball), (Runs{{3, 8}}));
  // A strip's odd last vertex stays with the last run.
  EXPECT_EQ(unhiddenQuadRuns(*strip({false, false, false}), 1, 5, ball), (Runs{{1, 5}}));
  EXPECT_EQ(unhiddenQuadRuns(*strip({false, false, false}), 1, 3, ball), (Runs{{1, 3}}));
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

// In the globe camera's pass the quads of the shell wholly behind the globe
// are left out: with the globe drawn first (an opaque ball of the polar
// radius) every frame stays as it was; without it the hole shows, so quads
// were left out indeed. From space, from the limb, just above the air and
// from inside it.
TEST_F(GlSky, QuadsBehindTheGlobeAreLeftOutUnseen) {
  osg::ref_ptr<osg::EllipsoidModel> wgs84 = new osg::EllipsoidModel;
  host.ellipsoid = wgs84.get();
  osg::ref_ptr<osg::ShapeDrawable> ball = new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), wgs84->getRadiusPolar()));
  osg::ref_ptr<osg::TessellationHints> hints = new osg::TessellationHints;
  hints->setDetailRatio(2.0f);
  ball->setTessellationHints(hints.get());
  ball->setColor(osg::Vec4(0.2f, 0.3f, 0.4f, 1));
  osg::ref_ptr<osg::Geode> globe = new osg::Geode;
  globe->addDrawable(ball.get());
  globe->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  osg::Group* root = sky->getParent(0);

  const double r = kEarth;
  const struct {
    osg::Vec3d eye, centre, up;
    double zNear;
  } views[] = {
      {{0, 0, 3 * r}, {}, {0, 1, 0}, 1e5},
      {{0, -1.3 * r, 0.4 * r}, {0.9 * r, 0, 0}, {0, 0, 1}, 1e4},
      {{r + 3e5, 0, 0}, {r, 1e6, 0}, {1, 0, 0}, 1e3},
      {{r + 1e4, 0, 0}, {r + 1e4, 1e5, -2e4}, {1, 0, 0}, 1e2},
  };
  for (const auto& v : views) {
    view.lookAt(v.eye, v.centre, v.up);
    view.perspective(60, v.zNear, 1e9);
    std::vector<std::uint8_t> frames[2][2];  // [globe drawn][quads left out]
    for (int drawn = 0; drawn < 2; ++drawn) {
      if (drawn) root->addChild(globe.get());
      for (int leftOut = 0; leftOut < 2; ++leftOut) {
        host.globeCamera = leftOut ? view.camera() : nullptr;
        view.frame();
        frames[drawn][leftOut] = view.pixels();
      }
      if (drawn) root->removeChild(globe.get());
    }
    EXPECT_TRUE(frames[1][0] == frames[1][1]) << "eye " << v.eye.x() << " " << v.eye.y() << " " << v.eye.z();
    EXPECT_FALSE(frames[0][0] == frames[0][1]) << "eye " << v.eye.x() << " " << v.eye.y() << " " << v.eye.z();
  }
  host.globeCamera = nullptr;
}

}  // namespace
}  // namespace MRV
