#pragma once
// The moon of the night sky: where it stands (the low-precision lunar
// series of the astronomical almanacs, good to a few tenths of a degree)
// and a disc drawn at that direction, shaded by its phase.
#include <osg/Geode>
#include <osg/Vec3d>

#include <string>

namespace MRV {

struct MoonPlace {
  double eclipticLongitudeDeg = 0;
  double eclipticLatitudeDeg = 0;
  double distanceKm = 0;          // from the earth's centre
  osg::Vec3d equatorial;          // unit vector, equatorial frame of the date
};

MoonPlace moonPlace(double julianDay);

// Mean angular radius of the moon's disc as seen from the earth, degrees.
constexpr double kMoonAngularRadiusDeg = 0.2592;

// A disc at the moon's direction, drawn at infinity (data/sky/moon.vert and
// moon.frag from `dataFolder`). Its place and light come from the uniforms
// "moonDirection" and "skySunDirection" (equatorial unit vectors, set by the
// sky ephemeris); "moonScale" scales its size. Null when a shader is missing.
osg::Geode* createMoon(const std::string& dataFolder);

}  // namespace MRV
