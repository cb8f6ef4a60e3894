#include "view/moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/sky_clock.h"

namespace MRV {
namespace {

double separationDeg(const osg::Vec3d& a, const osg::Vec3d& b) {
  const double c = (a * b) / (a.length() * b.length());
  return std::acos(std::min(1.0, std::max(-1.0, c))) * 180.0 / M_PI;
}

osg::Vec3d fromAngles(double raDeg, double decDeg) {
  const double ra = raDeg * M_PI / 180.0, dec = decDeg * M_PI / 180.0;
  return osg::Vec3d(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

// Published apparent places of the moon: 1992 April 12 0h TD (an almanac's
// worked example of the full lunar theory): longitude 133.162655,
// latitude -3.229126, distance 368409.7 km, right ascension 134.688470,
// declination 13.768368. The low-precision series must land within a
// degree, and its distance within a few hundred kilometres.
TEST(Moon, PlaceMatchesAPublishedEphemeris) {
  const MoonPlace place = moonPlace(2448724.5);
  EXPECT_NEAR(place.eclipticLongitudeDeg, 133.162655, 0.5);
  EXPECT_NEAR(place.eclipticLatitudeDeg, -3.229126, 0.3);
  EXPECT_NEAR(place.distanceKm, 368409.7, 500.0);
  EXPECT_LT(separationDeg(place.equatorial, fromAngles(134.688470, 13.768368)), 1.0);
}

// The full moon of 2000 January 21 (total eclipse, greatest at 04:44 UT):
// the moon stands opposite the sun, within its eclipse's small offset.
TEST(Moon, StandsOppositeTheSunAtAnEclipse) {
  const double jd = julianDay(2000, 1, 21, 4, 44, 0);
  EXPECT_GT(separationDeg(moonPlace(jd).equatorial, sunEquatorialDirection(jd)), 179.0);
}

}  // namespace
}  // namespace MRV
