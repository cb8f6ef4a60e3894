#pragma once
// Test support: the view's geographic conversions on the WGS84 ellipsoid,
// in the form the track evaluation's hooks take.
#include "globe/wgs84.h"

namespace evaltest {

inline bool wgs84ToXyz(double latitude, double longitude, double height, double xyz[3]) {
  const osg::Vec3d v = globe::geodeticToGeocentric(longitude, latitude, height);
  xyz[0] = v.x();
  xyz[1] = v.y();
  xyz[2] = v.z();
  return true;
}

inline bool wgs84FromXyz(const double xyz[3], double* latitude, double* longitude, double* height) {
  const osg::Vec3d v = globe::geocentricToGeodetic(osg::Vec3d(xyz[0], xyz[1], xyz[2]));
  *longitude = v.x();
  *latitude = v.y();
  *height = v.z();
  return true;
}

}  // namespace evaltest
