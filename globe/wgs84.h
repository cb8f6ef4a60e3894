#pragma once
// The WGS84 ellipsoid and the conversions between geodetic and geocentric
// (earth-centred, earth-fixed) coordinates that the whole globe works in.
// Angles are degrees, heights and coordinates metres.
#include <osg/Vec3d>

namespace globe {

constexpr double kWgs84EquatorialRadius = 6378137.0;
constexpr double kWgs84Flattening = 1.0 / 298.257223563;
constexpr double kWgs84PolarRadius = kWgs84EquatorialRadius * (1.0 - kWgs84Flattening);
// First eccentricity squared, f (2 - f).
constexpr double kWgs84EccentricitySquared = kWgs84Flattening * (2.0 - kWgs84Flattening);

// (longitude, latitude, height) to geocentric x, y, z.
osg::Vec3d geodeticToGeocentric(double longitudeDeg, double latitudeDeg, double height);

// Geocentric x, y, z to (longitude, latitude, height). Exact at the poles,
// where the osg ellipsoid's own conversion loses the height; the longitude on
// the polar axis is atan2 of the (zero) x and y, i.e. 0 or +-180.
osg::Vec3d geocentricToGeodetic(const osg::Vec3d& xyz);

// The unit vector perpendicular to the ellipsoid at a geodetic position.
osg::Vec3d ellipsoidUp(double longitudeDeg, double latitudeDeg);

// Both of the above at one position, from one sine and cosine of each angle:
// the same values, bit for bit, at about half the cost.
void geodeticToGeocentricAndUp(double longitudeDeg, double latitudeDeg, double height, osg::Vec3d* point,
                               osg::Vec3d* up);

}  // namespace globe
