// Geographic conversions of the globe view, the camera's viewpoint, and the
// distance and facing of a globe point as seen from the eye.
#include <osg/Math>

#include "globe/wgs84.h"
#include "view/scene_manager.h"

namespace MRV {

void SceneManager::latLongHeightToXYZ(double latitude, double longitude, double height, double* x, double* y,
                                      double* z) const {
  if (!ellipsoid.valid()) return;
  const osg::Vec3d p = globe::geodeticToGeocentric(longitude, latitude, height);
  *x = p.x();
  *y = p.y();
  *z = p.z();
}

void SceneManager::xyzToLatLongHeight(double* x, double* y, double* z, double* latitude, double* longitude,
                                      double* height) const {
  // The conversion is the WGS84 ellipsoid's own and needs no model object,
  // so the outputs are always written from the point.
  const osg::Vec3d geo = globe::geocentricToGeodetic(osg::Vec3d(*x, *y, *z));
  *latitude = geo.y();
  *longitude = geo.x();
  *height = geo.z();
}

void SceneManager::getViewpoint(double* latitude, double* longitude, double* range, double* heading, double* pitch,
                                double* roll) const {
  if (!manipulator.valid()) return;
  const globe::Viewpoint vp = manipulator->getViewpoint();
  *latitude = vp.y();
  *longitude = vp.x();
  *range = vp.getRange();
  *heading = vp.getHeading();
  *pitch = vp.getPitch() + 90.0;
  *roll = manipulator->getAzimuth();
}

void SceneManager::flyToViewpoint(double latitude, double longitude, double range, double heading, double pitch,
                                  double roll) {
  if (!manipulator.valid()) return;
  const globe::Viewpoint vp(osg::Vec3d(longitude, latitude, 0), heading, pitch - 90.0, range);
  manipulator->setViewpoint(vp, roll, 0.0);
}

void SceneManager::computeEyeDistance(double latitude, double longitude, double altitude, double* distance,
                                      double* facing) const {
  if (!manipulator.valid()) return;
  // The eye taken straight above the focal point.
  const osg::Vec3d eye = manipulator->getEyeAboveFocalPoint();
  osg::Vec3d point, up;
  globe::geodeticToGeocentricAndUp(longitude, latitude, altitude, &point, &up);
  const osg::Vec3d toEye = eye - point;
  *distance = toEye.length();
  if (*distance == 0) {
    *facing = 1;
    return;
  }
  *facing = (up * toEye) / *distance;
}

}  // namespace MRV
