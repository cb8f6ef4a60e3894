/*
 * Turns a focal point, heading, pitch, range and roll into a view matrix on the globe and keeps
 * that matrix beside the viewpoint it came from. home() and the first setNode() go through
 * setViewpoint(), which rebuilds the cached matrix. setByMatrix() works the other way: it keeps
 * the given camera matrix exactly, but its viewpoint drops the heading, pitch and roll.
 */
#include "view/scene_manager_camera.h"

#include <osg/Math>

#include <cmath>

#include "globe/wgs84.h"

namespace MRV {

osg::Matrixd ViewpointManipulator::viewMatrixOf(const globe::Viewpoint& vp, double rollDegrees) {
  const double lon = vp.x(), lat = vp.y();
  const osg::Vec3d focal = globe::geodeticToGeocentric(lon, lat, vp.z());
  const osg::Vec3d up = globe::ellipsoidUp(lon, lat);
  // East stays defined on the poles through the longitude.
  const double lonRad = osg::DegreesToRadians(lon);
  const osg::Vec3d east(-std::sin(lonRad), std::cos(lonRad), 0);
  osg::Vec3d north = up ^ east;
  north.normalize();

  const double h = osg::DegreesToRadians(vp.getHeading());
  const double p = osg::DegreesToRadians(vp.getPitch());
  const osg::Vec3d look = east * (std::sin(h) * std::cos(p)) + north * (std::cos(h) * std::cos(p)) + up * std::sin(p);
  // The derivative of look by pitch, so it stays perpendicular to look even straight down: heading
  // 0 and pitch -90 give look = -up and cameraUp = north.
  osg::Vec3d cameraUp =
      east * (-std::sin(h) * std::sin(p)) + north * (-std::cos(h) * std::sin(p)) + up * std::cos(p);
  const double roll = osg::DegreesToRadians(rollDegrees);
  cameraUp = cameraUp * std::cos(roll) + (look ^ cameraUp) * std::sin(roll);

  const osg::Vec3d eye = focal - look * vp.getRange();
  return osg::Matrixd::lookAt(eye, focal, cameraUp);
}

void ViewpointManipulator::setViewpoint(const globe::Viewpoint& vp, double rollDegrees, double duration) {
  viewpoint_ = vp;
  rollDegrees_ = rollDegrees;
  viewMatrix_ = viewMatrixOf(vp, rollDegrees);
}

void ViewpointManipulator::setNode(osg::Node* node) {
  // Only a binding from null goes home; swapping one globe for another keeps the current view.
  const bool first = !node_.valid();
  node_ = node;
  if (first && node) home(0.0);
}

void ViewpointManipulator::home(double) {
  setViewpoint(globe::Viewpoint(osg::Vec3d(-90, 0, 0), 0, -89, 3 * globe::kWgs84EquatorialRadius), 0, 0);
}

void ViewpointManipulator::setByMatrix(const osg::Matrixd& matrix) {
  viewMatrix_ = osg::Matrixd::inverse(matrix);
  // The viewpoint that fits best: the eye straight above the point below it.
  const osg::Vec3d eye = matrix.getTrans();
  const osg::Vec3d geo = globe::geocentricToGeodetic(eye);
  viewpoint_ = globe::Viewpoint(osg::Vec3d(geo.x(), geo.y(), 0), 0, -90, geo.z());
  rollDegrees_ = 0;
}

}  // namespace MRV
