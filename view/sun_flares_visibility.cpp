/*
 * Computes two fades from 0 to 1, one for the viewport's edges and one for the earth's limb, which
 * FlareCallback multiplies together; no state is kept between calls.
 */
#include <algorithm>
#include <cmath>

#include "view/sun_flares.h"

namespace MRV {
namespace {

// The equatorial over the polar radius of WGS84: stretching z by it turns
// the ellipsoid into a sphere of the equatorial radius.
constexpr double kPolarStretch = 1.0033640898281078;
constexpr double kEquatorialRadius = 6378137.0;

double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

}  // namespace

double flareEdgeVisibility(double dx, double dy, double width, double height, double radiusPixels) {
  // Written as a negation so that NaN is caught too.
  if (!(radiusPixels > 0.0)) return 0.0;
  const double inside = std::min(std::min(dx, width - dx), std::min(dy, height - dy)) / radiusPixels;
  return clamp01(inside * 0.5 + 0.5);
}

double flareEarthVisibility(const osg::Vec3d& eye, const osg::Vec3d& sun, double sunRadius) {
  osg::Vec3d toCentre = -eye;
  osg::Vec3d toSun = sun - eye;
  toCentre.z() *= kPolarStretch;
  toSun.z() *= kPolarStretch;
  const double eyeDistance = toCentre.length();
  const double sunDistance = toSun.length();
  if (eyeDistance <= kEquatorialRadius || sunDistance <= 0.0) return 1.0;
  const double cosAngle = (toCentre * toSun) / (eyeDistance * sunDistance);
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  const double angle = std::acos(std::min(1.0, std::max(-1.0, cosAngle)));
  const double earthAngularRadius = std::asin(kEquatorialRadius / eyeDistance);
  const double sunAngularRadius = std::atan(sunRadius / sunDistance);
  // An angle equal to the earth's gives 0.5; half a sun radius clear of the limb gives 0.75.
  return clamp01((angle - earthAngularRadius) * 0.5 / sunAngularRadius + 0.5);
}

}  // namespace MRV
