#include "view/sky_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MRV {
namespace {

// Published values: J2000.0 is JD 2451545.0; 1987 April 10 0h UT is
// JD 2446895.5 with Greenwich mean sidereal time 13h 10m 46.3668s; 1957
// October 4.81 is JD 2436116.31 (an almanac's worked examples).
TEST(SkyClock, JulianDaysOfKnownDates) {
  struct Case {
    int year, month, day, hour, minute, second;
    double expected;
  } const cases[] = {
      {2000, 1, 1, 12, 0, 0, 2451545.0},
      {1987, 4, 10, 0, 0, 0, 2446895.5},
      {1957, 10, 4, 19, 26, 24, 2436116.31},
      {1988, 6, 19, 12, 0, 0, 2447332.0},
      {2000, 2, 29, 0, 0, 0, 2451603.5},  // leap day
      {2000, 3, 1, 0, 0, 0, 2451604.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(julianDay(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected, 1e-6)
        << c.year << "-" << c.month << "-" << c.day;
}

TEST(SkyClock, SiderealTimeOfAKnownInstant) {
  const double expected = (13.0 + 10.0 / 60.0 + 46.3668 / 3600.0) * 15.0;  // 197.693195 degrees
  EXPECT_NEAR(greenwichSiderealDegrees(2446895.5), expected, 1e-4);
}

TEST(SkyClock, SunStandsAtTheEquinoxesAndSolstices) {
  // Near the March equinox of 2020 (20 March 03:50 UT) the sun crosses the
  // equator at right ascension 0; near the June solstice (20 June 21:44 UT)
  // it stands at declination +23.44 and right ascension 90.
  double ra = 0, dec = 0;
  equatorialAngles(sunEquatorialDirection(julianDay(2020, 3, 20, 3, 50, 0)), &ra, &dec);
  EXPECT_NEAR(dec, 0.0, 0.05);
  EXPECT_NEAR(std::fmod(ra + 180.0, 360.0) - 180.0, 0.0, 0.1);
  equatorialAngles(sunEquatorialDirection(julianDay(2020, 6, 20, 21, 44, 0)), &ra, &dec);
  EXPECT_NEAR(dec, 23.44, 0.05);
  EXPECT_NEAR(ra, 90.0, 0.1);
}

TEST(SkyClock, EarthFixedFrameTurnsBySiderealTime) {
  // At sidereal time θ the vernal equinox stands over longitude -θ.
  const double jd = 2446895.5;
  const osg::Vec3d equinox = osg::Vec3d(1, 0, 0) * equatorialToEarthFixed(jd);
  const double longitude = std::atan2(equinox.y(), equinox.x()) * 180.0 / M_PI;
  EXPECT_NEAR(std::fmod(longitude + 360.0, 360.0), 360.0 - 197.693195, 1e-3);
  const osg::Vec3d pole = osg::Vec3d(0, 0, 1) * equatorialToEarthFixed(jd);
  EXPECT_NEAR(pole.z(), 1.0, 1e-12);
}

}  // namespace
}  // namespace MRV
