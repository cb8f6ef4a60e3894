#include "globe/wgs84.h"

#include <cmath>

namespace globe {

namespace {
constexpr double kDegToRad = M_PI / 180.0;
constexpr double kRadToDeg = 180.0 / M_PI;
constexpr double kA = kWgs84EquatorialRadius;
constexpr double kB = kWgs84PolarRadius;
constexpr double kE2 = kWgs84EccentricitySquared;
// Second eccentricity squared, (a² - b²) / b².
constexpr double kEp2 = (kA * kA - kB * kB) / (kB * kB);

double primeVerticalRadius(double sinLat) { return kA / std::sqrt(1.0 - kE2 * sinLat * sinLat); }

// The sines and cosines of a geodetic position's angles.
struct Angles {
  double sinLat, cosLat, sinLon, cosLon;
};

Angles anglesOf(double longitudeDeg, double latitudeDeg) {
  const double lat = latitudeDeg * kDegToRad, lon = longitudeDeg * kDegToRad;
  return {std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)};
}

osg::Vec3d geocentricOf(const Angles& a, double height) {
  const double n = primeVerticalRadius(a.sinLat);
  return osg::Vec3d((n + height) * a.cosLat * a.cosLon, (n + height) * a.cosLat * a.sinLon,
                    (n * (1.0 - kE2) + height) * a.sinLat);
}

osg::Vec3d upOf(const Angles& a) { return osg::Vec3d(a.cosLat * a.cosLon, a.cosLat * a.sinLon, a.sinLat); }
}  // namespace

osg::Vec3d geodeticToGeocentric(double longitudeDeg, double latitudeDeg, double height) {
  return geocentricOf(anglesOf(longitudeDeg, latitudeDeg), height);
}

osg::Vec3d geocentricToGeodetic(const osg::Vec3d& xyz) {
  const double x = xyz.x(), y = xyz.y(), z = xyz.z();
  const double p = std::sqrt(x * x + y * y);
  // Bowring's estimate, then two fixed-point steps; atan2 keeps both valid on
  // the polar axis (p = 0), where the latitude comes out as exactly +-90.
  const double theta = std::atan2(z * kA, p * kB);
  const double st = std::sin(theta), ct = std::cos(theta);
  double lat = std::atan2(z + kEp2 * kB * st * st * st, p - kE2 * kA * ct * ct * ct);
  for (int step = 0; step < 2; ++step) {
    const double n = primeVerticalRadius(std::sin(lat));
    lat = std::atan2(z + kE2 * n * std::sin(lat), p);
  }
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  // This form of the height stays exact near the poles, unlike p / cos(lat) - N.
  const double height = p * cosLat + z * sinLat - kA * std::sqrt(1.0 - kE2 * sinLat * sinLat);
  return osg::Vec3d(std::atan2(y, x) * kRadToDeg, lat * kRadToDeg, height);
}

osg::Vec3d ellipsoidUp(double longitudeDeg, double latitudeDeg) { return upOf(anglesOf(longitudeDeg, latitudeDeg)); }

void geodeticToGeocentricAndUp(double longitudeDeg, double latitudeDeg, double height, osg::Vec3d* point,
                               osg::Vec3d* up) {
  const Angles a = anglesOf(longitudeDeg, latitudeDeg);
  *point = geocentricOf(a, height);
  *up = upOf(a);
}

}  // namespace globe
