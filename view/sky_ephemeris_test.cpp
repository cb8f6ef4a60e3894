#include "view/sky_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "view/moon.h"
#include "view/sky_clock.h"
#include "view/sky_test_support.h"

namespace MRV {
namespace {

constexpr double kEarth = 6378137.0;

// A data root with the sky shaders and a catalogue of bright stars spread
// over the whole sky (every 20 degrees of declination, every hour).
std::string skyData() {
  static const std::string root = [] {
    // One folder a test process: tests run side by side, and a shader being
    // rewritten by one would be read half-written by another.
    const std::string dir = testing::TempDir() + "sky_data_" + std::to_string(::getpid()) + "/";
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "sky").c_str(), 0755);
    for (const char* name : {"stars.vert", "stars.frag", "moon.vert", "moon.frag"}) {
      std::ifstream in(skytest::sourceData() + "sky/" + name, std::ios::binary);
      std::ofstream(dir + "sky/" + name, std::ios::binary) << in.rdbuf();
    }
    std::ofstream stars(dir + "sky/stars.txt");
    stars << "# test sky\n";
    for (int dec = -80; dec <= 80; dec += 20)
      for (int ra = 0; ra < 24; ++ra) stars << dec << " " << ra + 0.5 << " 0.0\n";
    return dir;
  }();
  return root;
}

TEST(SkyEphemeris, DateTimeChecks) {
  osg::ref_ptr<SkyEphemeris> sky = new SkyEphemeris;
  EXPECT_TRUE(sky->setDateTime(2024, 2, 29, 23, 59, 59));
  const double jd = sky->getJulianDay();
  EXPECT_NEAR(jd, julianDay(2024, 2, 29, 23, 59, 59), 1e-9);
  struct Case {
    int y, m, d, h, mi, s;
  } const bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
                   {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}, {1900, 2, 29, 0, 0, 0}};
  for (const Case& c : bad) {
    EXPECT_FALSE(sky->setDateTime(c.y, c.m, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(sky->getJulianDay(), jd);
  }
}

TEST(SkyEphemeris, BuildReportsAMissingCatalogue) {
  osg::ref_ptr<SkyEphemeris> sky = new SkyEphemeris;
  std::string error;
  EXPECT_EQ(sky->build("/no/such/data/", &error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(sky->build(skyData(), &error), 0) << error;
  EXPECT_NE(sky->getStars(), nullptr);
  EXPECT_NE(sky->getMoon(), nullptr);
  EXPECT_EQ(sky->getNumChildren(), 2u);
}

class GlSkyEphemeris : public testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    ASSERT_EQ(view.create(200, 200), 0);
    sky = new SkyEphemeris;
    ASSERT_EQ(sky->build(skyData()), 0);
    view.setScene(sky.get());
  }
  void setUniform(const char* name, float value) { sky->getOrCreateStateSet()->getUniform(name)->set(value); }
  int litPixels(int threshold) {
    int n = 0;
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x) n += view.at(x, y).sum() > threshold;
    return n;
  }
  // Earth-fixed direction of an equatorial one at the sky's instant.
  osg::Vec3d earthFixed(const osg::Vec3d& equatorial) {
    return equatorial * equatorialToEarthFixed(sky->getJulianDay());
  }
  skytest::SkyView view;
  osg::ref_ptr<SkyEphemeris> sky;
};

TEST_F(GlSkyEphemeris, StarsOnlyInTheNightSky) {
  setUniform("moonScale", 0.0f);
  ASSERT_TRUE(sky->setDateTime(2020, 6, 20, 12, 0, 0));
  const osg::Vec3d sun = earthFixed(sunEquatorialDirection(sky->getJulianDay()));
  view.perspective(90, 1, 1e8);
  // Standing under the sun, looking up: day, no stars.
  osg::Vec3d eye = sun * (kEarth + 100);
  view.lookAt(eye, eye + sun * 1000, sun ^ osg::Vec3d(0, 0, 1));
  view.frame();
  EXPECT_EQ(litPixels(30), 0);
  // At the antipode, at midnight: stars.
  eye = -sun * (kEarth + 100);
  view.lookAt(eye, eye - sun * 1000, sun ^ osg::Vec3d(0, 0, 1));
  view.frame();
  EXPECT_GT(litPixels(30), 5);
  // starAlpha 0 hides them.
  setUniform("starAlpha", 0.0f);
  view.frame();
  EXPECT_EQ(litPixels(30), 0);
}

// The moon of 1992 April 12 0h, as published: right ascension 134.688470,
// declination 13.768368. Looking that way through a 10-degree field, the
// moon's disc must lie within a degree (20 px) of the view's centre.
TEST_F(GlSkyEphemeris, MoonWhereTheEphemerisPutsIt) {
  setUniform("starAlpha", 0.0f);
  ASSERT_TRUE(sky->setDateTime(1992, 4, 12, 0, 0, 0));
  const double ra = 134.688470 * M_PI / 180, dec = 13.768368 * M_PI / 180;
  const osg::Vec3d published(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  const osg::Vec3d direction = earthFixed(published);
  view.perspective(10, 1, 1e8);
  view.lookAt(osg::Vec3d(), direction, osg::Vec3d(0, 0, 1));
  view.frame();
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x)
      if (view.at(x, y).sum() > 150) {
        sx += x;
        sy += y;
        ++n;
      }
  ASSERT_GT(n, 10) << "the moon is drawn";
  const double pixelsPerDegree = 100.0 / std::tan(5.0 * M_PI / 180) * M_PI / 180;
  EXPECT_LT(std::hypot(sx / n - 100, sy / n - 100), pixelsPerDegree);
  // Its disc is about half a degree wide; moonScale 2 doubles it.
  const int normal = n;
  setUniform("moonScale", 2.0f);
  view.frame();
  EXPECT_GT(litPixels(150), 3 * normal);
}

// Full moon against first quarter: the lit part of the disc halves.
TEST_F(GlSkyEphemeris, MoonShadedByItsPhase) {
  setUniform("starAlpha", 0.0f);
  setUniform("moonScale", 8.0f);
  auto litShare = [&](int y, int m, int d, int h, int mi) {
    EXPECT_TRUE(sky->setDateTime(y, m, d, h, mi, 0));
    view.perspective(20, 1, 1e8);
    view.lookAt(osg::Vec3d(), earthFixed(moonPlace(sky->getJulianDay()).equatorial), osg::Vec3d(0, 0, 1));
    view.frame();
    return litPixels(3 * 60);
  };
  const int full = litShare(2000, 1, 21, 4, 44);
  const int quarter = litShare(2000, 1, 14, 13, 34);
  ASSERT_GT(full, 100);
  EXPECT_GT(quarter, full * 3 / 10);
  EXPECT_LT(quarter, full * 7 / 10);
}

}  // namespace
}  // namespace MRV
