// Moving the globe camera: pan (by keys, by dragging the terrain, beside the
// globe), rotate, zoom, the terrain probes that keep the focal point on the
// ground, and the camera taken from a matrix.
#include <osg/Notify>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include <algorithm>
#include <cmath>

#include "view/earth_manipulator.h"

namespace MRV {

namespace {

// OSG multiplies row vectors from the left, so row i of a matrix is where axis i ends up: rows 0,
// 1 and 2 of a camera matrix are its right, up and backward axes, and row 2 of a local frame is
// up.
osg::Vec3d rowOf(const osg::Matrixd& m, int row) { return osg::Vec3d(m(row, 0), m(row, 1), m(row, 2)); }

osg::Vec3d unitUpOf(const osg::Matrixd& frame) {
  osg::Vec3d up = rowOf(frame, 2);
  up.normalize();
  return up;
}

bool isIdentity(const osg::Quat& q) { return q.zeroRotation(); }

// A key pan moves the focal point by this part of the distance per unit step;
// a thrown pan by half of that.
constexpr double kKeyPanStep = 0.1;
constexpr float kThrownPanStep = 0.05f;
// The pitch never quite reaches straight down while rotating.
constexpr double kSteepestRotatePitchDeg = -89.9;

}  // namespace

// Gives the hit nearest to start, so the direction of the segment decides which surface counts.
// Without a node or a hit it returns false and leaves out as it was.
bool MRVEarthManipulator::intersectTerrain(const osg::Vec3d& start, const osg::Vec3d& end, osg::Vec3d& out) const {
  if (!node_.valid()) return false;
  osg::ref_ptr<osgUtil::LineSegmentIntersector> segment = new osgUtil::LineSegmentIntersector(start, end);
  osgUtil::IntersectionVisitor visitor(segment.get());
  visitor.setTraversalMask(getIntersectTraversalMask());
  node_->accept(visitor);
  if (!segment->containsIntersections()) return false;
  out = segment->getFirstIntersection().getWorldIntersectPoint();
  return true;
}

// Puts the focal point back on the ground along the local up axis. A turn about the globe keeps
// its distance from the origin, not its height over the terrain. Without a hit center_ stays.
void MRVEarthManipulator::recalculateCenter(const osg::Matrixd& localFrame) {
  if (!node_.valid()) return;
  const double r = node_->getBound().radius() * 0.25;
  const osg::Vec3d up = rowOf(localFrame, 2);
  osg::Vec3d above, below;
  // Each probe starts 0.1 r on the far side of the centre, so ground passing through or close
  // beside it is still crossed. A bound radius of 6,400 km gives r = 1,600 km and a 160 km
  // overlap.
  const bool hitAbove = intersectTerrain(center_ - up * (0.1 * r), center_ + up * r, above);
  const bool hitBelow = intersectTerrain(center_ + up * (0.1 * r), center_ - up * r, below);
  if (hitAbove && hitBelow)
    center_ = (above - center_).length2() < (below - center_).length2() ? above : below;
  else if (hitAbove)
    center_ = above;
  else if (hitBelow)
    center_ = below;
  else
    osg::notify(osg::DEBUG_INFO) << "[osgEarth]  " << "MRVEarthManipulator unable to intersect with terrain."
                                 << std::endl;
}

double MRVEarthManipulator::computeLocalAzimuth() const {
  // Expresses the camera axes in the local frame, x east and y north, so that atan2(x, y) is 0 for
  // north and 90 degrees for east.
  const osg::Matrixd m = getMatrix() * osg::Matrixd::inverse(coordinateFrameAt(center_));
  osg::Vec3d look = -rowOf(m, 2);
  osg::Vec3d up = rowOf(m, 1);
  look.normalize();
  up.normalize();
  double azimuth;
  // Looking down or up more steeply than about 64 degrees leaves little horizontal length in the
  // look vector, so the camera's up vector supplies the heading.
  if (look.z() < -0.9)
    azimuth = std::atan2(up.x(), up.y());
  else if (look.z() > 0.9)
    azimuth = std::atan2(-up.x(), -up.y());
  else
    azimuth = std::atan2(look.x(), look.y());
  if (std::fabs(azimuth) > 2.0 * osg::PI) azimuth = std::fmod(azimuth, 2.0 * osg::PI);
  if (azimuth < -osg::PI)
    azimuth += 2.0 * osg::PI;
  else if (azimuth > osg::PI)
    azimuth -= 2.0 * osg::PI;
  return azimuth;
}

void MRVEarthManipulator::takeHeadingPitchFrom(const osg::Quat& rotation) {
  const osg::Matrixd m(rotation);
  // Rounding may push the element past 1, where asin would give NaN.
  const double pitch = std::asin(std::clamp(m(1, 2), -1.0, 1.0));
  double heading;
  if (std::fabs(osg::PI_2 - std::fabs(pitch)) <= 1e-6)
    heading = std::atan2(m(0, 1), m(0, 0));
  else
    heading = std::atan2(m(1, 0), m(1, 1));
  localAzimuth_ = heading;
  // An unturned camera looks straight down, so pitch 0 here is stored as -90 degrees, and a tilt
  // of 45 as -45.
  localPitch_ = pitch - osg::PI_2;
}

// Both members must turn together, or the camera would be oriented for another spot than the one
// it looks at.
void MRVEarthManipulator::rotateCenter(const osg::Quat& q) {
  if (isIdentity(q)) return;
  centerRotation_ = centerRotation_ * q;
  center_ = q * center_;
}

void MRVEarthManipulator::pan(double dx, double dy) {
  osg::ref_ptr<osg::View> view;
  if (!view_.lock(view) || !view->getCamera() || !view->getCamera()->getViewport()) return;
  const osg::Camera* camera = view->getCamera();
  const osg::Matrixd vpw =
      camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
  osg::Matrixd vpwInverse;
  if (!vpwInverse.invert(vpw)) return;

  if (thrown_ || !latestEvent_.valid())
    panByKeys(dx, dy);
  else
    panByDrag(vpw, vpwInverse, dy);

  // The turn changed the local frame, so the azimuth is read again, and only after the focal point
  // has settled.
  recalculateCenter(coordinateFrameAt(center_));
  localAzimuth_ = computeLocalAzimuth();
}

void MRVEarthManipulator::panByKeys(double dx, double dy) {
  const osg::Vec3d up = rowOf(coordinateFrameAt(center_), 2);
  const osg::Vec3d side = rowOf(getMatrix(), 0);
  osg::Vec3d forward = up ^ side;
  osg::Vec3d across = forward ^ up;
  forward.normalize();
  across.normalize();
  const double step = thrown_ ? double(kThrownPanStep) : kKeyPanStep;
  // The step lies in the tangent plane and grows with the distance: at 10,000 a unit step is
  // 1,000, or 500 when thrown.
  const osg::Vec3d target = center_ + (across * dx + forward * dy) * (step * distance_);
  osg::Quat q;
  // The turn takes the target onto the old centre, so the focal point itself moves away from the
  // target by the same angle.
  q.makeRotate(target, center_);
  rotateCenter(q);
}

void MRVEarthManipulator::panByDrag(const osg::Matrixd& vpw, const osg::Matrixd& vpwInverse, double dy) {
  if (!previousEvent_.valid()) return;
  const osg::Vec2d p1 = windowPositionOf(*previousEvent_);
  const osg::Vec2d p0 = windowPositionOf(*latestEvent_);
  // Window depth is 0 at the near plane and 1 at the far plane; -1 starts the ray in front of the
  // near plane.
  auto nearPoint = [&](const osg::Vec2d& p) { return osg::Vec3d(p.x(), p.y(), -1.0) * vpwInverse; };
  auto farPoint = [&](const osg::Vec2d& p) { return osg::Vec3d(p.x(), p.y(), 1.0) * vpwInverse; };

  // The zero vector means no anchor yet. Once set it is kept, so later steps still pull the same
  // spot.
  if (dragAnchor_ == osg::Vec3d(0, 0, 0)) {
    osg::Vec3d anchor;
    if (intersectTerrain(nearPoint(p1), farPoint(p1), anchor)) dragAnchor_ = anchor;
  }

  osg::Vec3d hit;
  if (intersectTerrain(nearPoint(p0), farPoint(p0), hit)) {
    if (dragAnchor_ != osg::Vec3d(0, 0, 0)) {
      osg::Quat q;
      // Turns the terrain now under the pointer onto the anchor, which brings the grabbed spot
      // back under the pointer.
      q.makeRotate(hit, dragAnchor_);
      rotateCenter(q);
    }
    return;
  }

  // Beside the globe: the pointer positions are taken at the depth of the
  // earth's centre and the globe is turned about it.
  const osg::Vec3d origin;
  const osg::Vec3d e = origin * vpw;
  const osg::Vec3d pointer1 = osg::Vec3d(p1.x(), p1.y(), e.z()) * vpwInverse;
  osg::Vec3d offset;
  const globe::SpatialReference* srs = getCachedSrs();
  if (srs && geocentric_ && srs->getEllipsoid()) {
    const double radius = srs->getEllipsoid()->getRadiusEquator();
    if (distance_ < radius) offset = unitUpOf(coordinateFrameAt(center_)) * ((distance_ - 2.0 * radius) * dy);
  }
  const osg::Vec3d w = offset * vpw;
  const osg::Vec3d pointer0 = osg::Vec3d(p0.x(), p0.y(), w.z()) * vpwInverse;
  osg::Vec3d a;
  if (!intersectTerrain(pointer1, origin, a)) a = dragAnchor_;
  osg::Vec3d b;
  if (intersectTerrain(pointer0, origin, b)) {
    osg::Quat q;
    q.makeRotate(b, a);
    rotateCenter(q);
  }
}

void MRVEarthManipulator::rotate(double dx, double dy) {
  const double lower = osg::DegreesToRadians(std::max(settings_->minPitch, kSteepestRotatePitchDeg));
  const double upper = osg::DegreesToRadians(settings_->maxPitch);
  // A step that would leave the range is dropped whole, not cut to the limit, while the heading
  // still turns.
  if (localPitch_ + dy < lower || localPitch_ + dy > upper) dy = 0.0;
  localAzimuth_ += dx;
  localPitch_ += dy;
  globe::Viewpoint vp = getViewpoint();
  vp.setHeading(osg::RadiansToDegrees(localAzimuth_));
  vp.setPitch(osg::RadiansToDegrees(localPitch_));
  // Duration 0 applies the view at once, and handing back getAzimuth() keeps the roll.
  setViewpoint(vp, getAzimuth(), 0.0);
}

void MRVEarthManipulator::zoom(double dx, double dy) {
  setDistanceClamped(distance_ * (1.0 + dy));
  recalculateCenter(coordinateFrameAt(center_));
}

void MRVEarthManipulator::setByMatrix(const osg::Matrixd& matrix) {
  const osg::Vec3d eye = matrix.getTrans();
  const osg::Vec3d look = -rowOf(matrix, 2);

  if (!node_.valid()) {
    center_ = eye + look;
    setDistanceClamped(look.length());
    centerRotation_ = lookRotationAt(center_).getRotate().inverse();
    rotation_ = matrix.getRotate() * centerRotation_.inverse();
    return;
  }

  const osg::BoundingSphere& bound = node_->getBound();
  // Distance to the bound's centre plus its radius: enough to reach the far side of the scene from
  // the eye.
  const double r = bound.radius() + (eye - bound.center()).length();
  osg::Vec3d hit;
  if (intersectTerrain(eye, eye + look * r, hit)) {
    center_ = hit;
    setDistanceClamped((eye - hit).length());
    centerRotation_ = lookRotationAt(center_).getRotate().inverse();
    // Takes the distance and the focal point out of the matrix, leaving the orientation alone to
    // be split into centerRotation_ and rotation_.
    const osg::Matrixd inFrame =
        osg::Matrixd::translate(0.0, 0.0, -distance_) * matrix * osg::Matrixd::translate(-center_);
    rotation_ = inFrame.getRotate() * centerRotation_.inverse();
  } else {
    // The viewing axis misses the ground, so the vertical through the eye is probed and the view
    // reset to straight down. If that misses too, the old view stays.
    const osg::Vec3d up = unitUpOf(coordinateFrameAt(eye));
    if (intersectTerrain(eye + up * r, eye - up * r, hit)) {
      center_ = hit;
      setDistanceClamped((eye - hit).length());
      centerRotation_ = lookRotationAt(center_).getRotate().inverse();
      rotation_ = osg::Quat();
    }
  }
  takeHeadingPitchFrom(rotation_);
}

}  // namespace MRV
