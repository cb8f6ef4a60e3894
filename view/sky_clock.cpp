/*
 * Turns a calendar date into a Julian day, and that into angles, a sun direction and a rotation
 * matrix. The functions keep no state, and those that take a Julian day count from kJ2000. Angles
 * are passed in degrees and become radians only for the trigonometry.
 */
#include "view/sky_clock.h"

#include <cmath>

namespace MRV {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

double radians(double deg) { return deg * M_PI / 180.0; }
double degrees(double rad) { return rad * 180.0 / M_PI; }

double wrap360(double deg) {
  double r = std::fmod(deg, 360.0);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  return r < 0 ? r + 360.0 : r;
}

}  // namespace

double julianDay(int year, int month, int day, int hour, int minute, int second) {
  // Months January and February count as the 13th and 14th of the year
  // before, so that the leap day falls at the end of the counting year.
  int y = year, m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = static_cast<int>(std::floor(y / 100.0));
  const int b = 2 - a + static_cast<int>(std::floor(a / 4.0));
  const double dayFraction = (hour + (minute + second / 60.0) / 60.0) / 24.0;
  // For noon on 1 January 2000, y is 1999, m is 13 and b is -13: 2452653 + 428 + 1 + 0.5 - 13 -
  // 1524.5 = 2451545.0.
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + dayFraction + b -
         1524.5;
}

double greenwichSiderealDegrees(double jd) {
  const double d = jd - kJ2000;
  const double t = d / kDaysPerCentury;
  return wrap360(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t);
}

double eclipticObliquityDegrees(double jd) {
  const double t = (jd - kJ2000) / kDaysPerCentury;
  return 23.439291 - 0.0130042 * t;
}

osg::Vec3d eclipticToEquatorial(double longitudeDeg, double latitudeDeg, double obliquityDeg) {
  const double l = radians(longitudeDeg), b = radians(latitudeDeg), e = radians(obliquityDeg);
  const osg::Vec3d ecliptic(std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b));
  // A rotation about x, the equinox direction both frames share, by the obliquity.
  return osg::Vec3d(ecliptic.x(), ecliptic.y() * std::cos(e) - ecliptic.z() * std::sin(e),
                    ecliptic.y() * std::sin(e) + ecliptic.z() * std::cos(e));
}

void equatorialAngles(const osg::Vec3d& v, double* rightAscensionDeg, double* declinationDeg) {
  const double len = v.length();
  if (rightAscensionDeg) *rightAscensionDeg = wrap360(degrees(std::atan2(v.y(), v.x())));
  // A zero vector gets declination 0 instead of a division by zero; the clamp-free asin otherwise
  // expects a finite direction.
  if (declinationDeg) *declinationDeg = len > 0 ? degrees(std::asin(v.z() / len)) : 0.0;
}

osg::Vec3d sunEquatorialDirection(double jd) {
  const double d = jd - kJ2000;
  const double meanLongitude = 280.460 + 0.9856474 * d;
  const double meanAnomaly = radians(357.528 + 0.9856003 * d);
  const double longitude =
      meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly);
  // The sun moves along the ecliptic itself, hence latitude 0.
  return eclipticToEquatorial(wrap360(longitude), 0.0, eclipticObliquityDegrees(jd));
}

osg::Matrixd equatorialToEarthFixed(double jd) {
  // The earth turns eastwards under the sky: a star's earth-fixed longitude
  // is its right ascension minus the sidereal time.
  return osg::Matrixd::rotate(-radians(greenwichSiderealDegrees(jd)), osg::Vec3d(0, 0, 1));
}

}  // namespace MRV
