/*
 * Holds the geodetic and geocentric conversions to hand-computed points, to each other in a round
 * trip, and to the exact case of the polar axis, then checks the spatial reference on the same
 * ellipsoid. Positions go in as longitude, latitude and height and must come back as the same
 * triple. Longitudes in the round trip are compared through longitudeGap, because the date line
 * has two names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "globe/spatial_reference.h"
#include "globe/wgs84.h"

namespace {

// Longitudes are equal when they name the same meridian.
double longitudeGap(double a, double b) {
  // Takes the shorter way round the circle: 179.9999999 against -179.9999999 differs by
  // 359.9999998, which folds to 0.0000002, and 180 against -180 folds to 0.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

TEST(Wgs84, GeocentricPointsMatchHandComputedValues) {
  // Expected values from the closed formulas, computed independently.
  struct Case {
    double lon, lat, h, x, y, z;
  } cases[] = {
      {0, 0, 0, 6378137.0, 0, 0},
      {90, 0, 0, 0, 6378137.0, 0},
      {0, 90, 0, 0, 0, 6356752.314245179},
      {0, -90, 100, 0, 0, -6356852.314245179},
      {45, 45, 0, 3194419.145061, 3194419.145061, 4487348.408866},
      {151.2093, -33.8688, 58, -4646093.477288, 2553229.535817, -3534404.710910},
      {-179.5, 60, 10000, -3201982.660593, -27943.279347, 5509137.387976},
  };
  for (const Case& c : cases) {
    const osg::Vec3d p = globe::geodeticToGeocentric(c.lon, c.lat, c.h);
    // A millimetre of slack also absorbs the cosine of 90 degrees, which is about 6e-17 in
    // floating point and leaves x near 4e-10 at the pole instead of 0.
    EXPECT_NEAR(p.x(), c.x, 1e-3) << c.lon << "," << c.lat;
    EXPECT_NEAR(p.y(), c.y, 1e-3) << c.lon << "," << c.lat;
    EXPECT_NEAR(p.z(), c.z, 1e-3) << c.lon << "," << c.lat;
    // The one-pass form gives both values bit for bit.
    osg::Vec3d point, up;
    globe::geodeticToGeocentricAndUp(c.lon, c.lat, c.h, &point, &up);
    // Compared without tolerance: this holds as long as both functions run the same geocentricOf
    // and upOf arithmetic.
    EXPECT_EQ(point, p) << c.lon << "," << c.lat;
    EXPECT_EQ(up, globe::ellipsoidUp(c.lon, c.lat)) << c.lon << "," << c.lat;
    EXPECT_NEAR(up.length(), 1.0, 1e-15) << c.lon << "," << c.lat;
  }
}

TEST(Wgs84, RoundTripsAtPolesDateLineAndBetween) {
  struct Case {
    double lon, lat, h;
  } cases[] = {
      {0, 90, 0},        {37, 90, 1500},     {0, -90, 0},        {-120, -90, 250000},
      {180, 0, 0},       {-180, 45, 10},     {179.9999999, -12, 3}, {-179.9999999, 12, 3},
      {180, 89.9999, 0}, {0, 89.99999999, 20000000}, {12.5, 47.25, -400}, {-75, -33, 8848},
  };
  for (const Case& c : cases) {
    const osg::Vec3d geo = globe::geocentricToGeodetic(globe::geodeticToGeocentric(c.lon, c.lat, c.h));
    // 1e-9 degrees of latitude is about a tenth of a millimetre on the ground, in line with the
    // height tolerance below.
    EXPECT_NEAR(geo.y(), c.lat, 1e-9) << c.lon << "," << c.lat << "," << c.h;
    EXPECT_NEAR(geo.z(), c.h, 1e-4) << c.lon << "," << c.lat << "," << c.h;
    // All meridians meet at a pole, so no particular longitude is required back there.
    if (std::fabs(c.lat) < 90) {
      EXPECT_LT(longitudeGap(geo.x(), c.lon), 1e-9) << c.lon << "," << c.lat;
    }
  }
}

TEST(Wgs84, PointOnThePolarAxisKeepsItsHeight) {
  // The height of a point straight above a pole is its distance beyond the
  // polar radius.
  const osg::Vec3d north = globe::geocentricToGeodetic(osg::Vec3d(0, 0, 6356752.314245179 + 1234.5));
  // With x and y zero, the last fixed-point step is atan2 of a positive number and 0, a quarter
  // turn, and the height reduces to z minus the polar radius.
  EXPECT_DOUBLE_EQ(north.y(), 90.0);
  EXPECT_NEAR(north.z(), 1234.5, 1e-6);
  const osg::Vec3d south = globe::geocentricToGeodetic(osg::Vec3d(0, 0, -6356752.314245179));
  EXPECT_DOUBLE_EQ(south.y(), -90.0);
  EXPECT_NEAR(south.z(), 0.0, 1e-6);
}

TEST(SpatialReference, OneGeographicWgs84Reference) {
  const globe::SpatialReference* srs = globe::SpatialReference::wgs84();
  ASSERT_NE(srs, nullptr);
  EXPECT_TRUE(srs->isGeographic());
  EXPECT_EQ(srs->getGeographicSRS(), srs);
  EXPECT_TRUE(srs->isEquivalentTo(globe::SpatialReference::create("EPSG:4326")));
  EXPECT_FALSE(srs->isEquivalentTo(nullptr));
  EXPECT_EQ(globe::SpatialReference::create("wgs84"), srs);
  EXPECT_EQ(globe::SpatialReference::create("epsg:3857"), nullptr);
  EXPECT_DOUBLE_EQ(srs->getEllipsoid()->getRadiusEquator(), 6378137.0);
  EXPECT_NEAR(srs->getEllipsoid()->getRadiusPolar(), 6356752.314245179, 1e-6);

  osg::ref_ptr<osg::CoordinateSystemNode> flat = new osg::CoordinateSystemNode;
  flat->setEllipsoidModel(nullptr);
  EXPECT_EQ(globe::SpatialReference::create(flat.get()), nullptr);
  osg::ref_ptr<osg::CoordinateSystemNode> round = new osg::CoordinateSystemNode;
  // A default osg ellipsoid model has the WGS84 radii, so the node must resolve to the one shared
  // reference.
  round->setEllipsoidModel(new osg::EllipsoidModel);
  EXPECT_EQ(globe::SpatialReference::create(round.get()), srs);

  // The sevens are a marker: a failed transform must leave the output as it was.
  osg::Vec3d out(7, 7, 7);
  EXPECT_FALSE(srs->transform(osg::Vec3d(1, 2, 3), nullptr, out));
  EXPECT_EQ(out, osg::Vec3d(7, 7, 7));
  EXPECT_TRUE(srs->transform(osg::Vec3d(1, 2, 3), srs, out));
  EXPECT_EQ(out, osg::Vec3d(1, 2, 3));
}

TEST(SpatialReference, WorldConversionsAndLocalFrame) {
  const globe::SpatialReference* srs = globe::SpatialReference::wgs84();
  osg::Vec3d world, geo;
  ASSERT_TRUE(srs->transformToWorld(osg::Vec3d(180, 0, 0), world));
  EXPECT_NEAR(world.x(), -6378137.0, 1e-6);
  EXPECT_NEAR(world.y(), 0.0, 1e-6);
  ASSERT_TRUE(srs->transformFromWorld(world, geo));
  // The sign is dropped because 180 and -180 are the same meridian, and the tiny y left by the
  // sine of 180 degrees decides which one atan2 returns.
  EXPECT_NEAR(std::fabs(geo.x()), 180.0, 1e-9);

  // At (90 E, 0): east is -x, north +z, up +y.
  osg::Matrixd frame;
  srs->createLocalToWorld(osg::Vec3d(90, 0, 0), frame);
  // Subtracting the transformed origin removes the translation and leaves the direction of the
  // axis alone.
  const osg::Vec3d east = osg::Vec3d(1, 0, 0) * frame - osg::Vec3d(0, 0, 0) * frame;
  const osg::Vec3d north = osg::Vec3d(0, 1, 0) * frame - osg::Vec3d(0, 0, 0) * frame;
  const osg::Vec3d up = osg::Vec3d(0, 0, 1) * frame - osg::Vec3d(0, 0, 0) * frame;
  EXPECT_NEAR((east - osg::Vec3d(-1, 0, 0)).length(), 0.0, 1e-9);
  EXPECT_NEAR((north - osg::Vec3d(0, 0, 1)).length(), 0.0, 1e-9);
  EXPECT_NEAR((up - osg::Vec3d(0, 1, 0)).length(), 0.0, 1e-9);
  EXPECT_NEAR((osg::Vec3d(0, 0, 0) * frame - osg::Vec3d(0, 6378137.0, 0)).length(), 0.0, 1e-6);
}

}  // namespace
