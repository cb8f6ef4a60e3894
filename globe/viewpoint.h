#pragma once
// A camera target: the focal point (x = longitude, y = latitude in degrees,
// z = height in metres, or projected coordinates on a flat map), the heading
// in degrees (0 north, clockwise), the pitch in degrees (0 horizontal, -90
// straight down), the range in metres from the focal point, and optionally
// the spatial reference the focal point is given in (null: the map's own).
#include <osg/Vec3d>
#include <osg/ref_ptr>

#include "globe/spatial_reference.h"

namespace globe {

class Viewpoint {
 public:
  Viewpoint() = default;
  Viewpoint(const osg::Vec3d& focalPoint, double headingDeg, double pitchDeg, double range,
            const SpatialReference* srs = nullptr)
      : focalPoint_(focalPoint), heading_(headingDeg), pitch_(pitchDeg), range_(range), srs_(srs) {}

  const osg::Vec3d& getFocalPoint() const { return focalPoint_; }
  void setFocalPoint(const osg::Vec3d& point) { focalPoint_ = point; }
  double x() const { return focalPoint_.x(); }
  double y() const { return focalPoint_.y(); }
  double z() const { return focalPoint_.z(); }
  double getHeading() const { return heading_; }
  void setHeading(double degrees) { heading_ = degrees; }
  double getPitch() const { return pitch_; }
  void setPitch(double degrees) { pitch_ = degrees; }
  double getRange() const { return range_; }
  void setRange(double metres) { range_ = metres; }
  const SpatialReference* getSRS() const { return srs_.get(); }
  void setSRS(const SpatialReference* srs) { srs_ = srs; }

 private:
  osg::Vec3d focalPoint_;
  double heading_ = 0.0;
  double pitch_ = 0.0;
  double range_ = 0.0;
  osg::ref_ptr<const SpatialReference> srs_;
};

}  // namespace globe
