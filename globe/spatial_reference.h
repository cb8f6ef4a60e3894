#pragma once
// The one spatial reference the globe knows: geographic coordinates on the
// WGS84 ellipsoid (x = longitude, y = latitude in degrees, z = height in
// metres). "World" coordinates are the geocentric ones the scene is drawn in.
#include <osg/CoordinateSystemNode>
#include <osg/Matrixd>
#include <osg/Referenced>
#include <osg/Vec3d>
#include <osg/ref_ptr>

#include <string>

namespace globe {

class SpatialReference : public osg::Referenced {
 public:
  // The shared geographic WGS84 reference; never null.
  static const SpatialReference* wgs84();
  // "wgs84" or "epsg:4326" in any letter case give wgs84(); anything else null.
  static const SpatialReference* create(const std::string& init);
  // The reference of a coordinate-system node: wgs84() when the node has an
  // ellipsoid model, null otherwise (flat scenes have no reference here).
  static const SpatialReference* create(const osg::CoordinateSystemNode* node);

  const std::string& getName() const { return name_; }
  bool isGeographic() const { return true; }
  // The ellipsoid as the scene graph's model, for code that works on osg types.
  const osg::EllipsoidModel* getEllipsoid() const { return ellipsoid_.get(); }
  // The geographic reference of this one: itself.
  const SpatialReference* getGeographicSRS() const { return this; }
  bool isEquivalentTo(const SpatialReference* other) const { return other != nullptr; }

  // Converts a point of this reference into `to`; false (out untouched) when
  // `to` is null.
  bool transform(const osg::Vec3d& in, const SpatialReference* to, osg::Vec3d& out) const;
  // Geographic point to geocentric world coordinates and back.
  bool transformToWorld(const osg::Vec3d& geo, osg::Vec3d& world) const;
  bool transformFromWorld(const osg::Vec3d& world, osg::Vec3d& geo) const;
  // The east-north-up frame at a geographic point, as a local-to-world matrix
  // (rows: east, north, up, position; the scene graph's row-vector order).
  void createLocalToWorld(const osg::Vec3d& geo, osg::Matrixd& out) const;

 protected:
  SpatialReference();
  ~SpatialReference() override = default;

 private:
  std::string name_ = "WGS 84";
  osg::ref_ptr<osg::EllipsoidModel> ellipsoid_;
};

}  // namespace globe
