/*
 * Converts between geographic and geocentric coordinates for one shared WGS84 reference, leaving
 * the ellipsoid arithmetic to the helper functions it calls. Both create() overloads return that
 * shared instance or null, which is why transform() can be a plain copy.
 */
#include "globe/spatial_reference.h"

#include <strings.h>

#include <cmath>

#include "globe/wgs84.h"

namespace globe {

SpatialReference::SpatialReference()
    : ellipsoid_(new osg::EllipsoidModel(kWgs84EquatorialRadius, kWgs84PolarRadius)) {}

const SpatialReference* SpatialReference::wgs84() {
  // Built on the first call and held by the static ref_ptr, so callers share it without owning it.
  static const osg::ref_ptr<SpatialReference> instance = new SpatialReference;
  return instance.get();
}

const SpatialReference* SpatialReference::create(const std::string& init) {
  if (strcasecmp(init.c_str(), "wgs84") == 0 || strcasecmp(init.c_str(), "epsg:4326") == 0) return wgs84();
  return nullptr;
}

const SpatialReference* SpatialReference::create(const osg::CoordinateSystemNode* node) {
  if (!node || !node->getEllipsoidModel()) return nullptr;
  return wgs84();
}

bool SpatialReference::transform(const osg::Vec3d& in, const SpatialReference* to, osg::Vec3d& out) const {
  if (!to) return false;
  out = in;  // every reference here is the same geographic WGS84 one
  return true;
}

bool SpatialReference::transformToWorld(const osg::Vec3d& geo, osg::Vec3d& world) const {
  world = geodeticToGeocentric(geo.x(), geo.y(), geo.z());
  return true;
}

bool SpatialReference::transformFromWorld(const osg::Vec3d& world, osg::Vec3d& geo) const {
  geo = geocentricToGeodetic(world);
  return true;
}

void SpatialReference::createLocalToWorld(const osg::Vec3d& geo, osg::Matrixd& out) const {
  const double lon = osg::DegreesToRadians(geo.x());
  // East depends on longitude alone, so it is defined at the poles too. The order of the cross
  // product matters: at longitude 0, latitude 0, up (1,0,0) ^ east (0,1,0) gives north (0,0,1).
  const osg::Vec3d up = ellipsoidUp(geo.x(), geo.y());
  const osg::Vec3d east(-std::sin(lon), std::cos(lon), 0.0);
  const osg::Vec3d north = up ^ east;
  const osg::Vec3d p = geodeticToGeocentric(geo.x(), geo.y(), geo.z());
  out.set(east.x(), east.y(), east.z(), 0.0,
          north.x(), north.y(), north.z(), 0.0,
          up.x(), up.y(), up.z(), 0.0,
          p.x(), p.y(), p.z(), 1.0);
}

}  // namespace globe
