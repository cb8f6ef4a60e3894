#include "view/sun_flares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace MRV {
namespace {

TEST(FlareVisibility, EdgesOfTheViewport) {
  // 640 × 480 viewport, sun radius 20 pixels.
  struct Case {
    double dx, dy, expected;
  } const cases[] = {
      {320, 240, 1.0},   // centre
      {20, 240, 1.0},    // one radius inside the left edge
      {0, 240, 0.5},     // centre on the left edge
      {-20, 240, 0.0},   // one radius outside
      {-40, 240, 0.0},   // further out stays 0
      {10, 240, 0.75},   // half a radius inside
      {640, 240, 0.5},   // right edge
      {320, 0, 0.5},     // bottom edge
      {320, 490, 0.25},  // half a radius above the top
  };
  for (const Case& c : cases)
    EXPECT_NEAR(flareEdgeVisibility(c.dx, c.dy, 640, 480, 20), c.expected, 1e-12) << c.dx << "," << c.dy;
}

TEST(FlareVisibility, NoSunSizeNoFlares) {
  // A sun behind the eye has no positive size on screen.
  EXPECT_EQ(flareEdgeVisibility(320, 240, 640, 480, 0.0), 0.0);
  EXPECT_EQ(flareEdgeVisibility(320, 240, 640, 480, -15.0), 0.0);
  EXPECT_EQ(flareEdgeVisibility(320, 240, 640, 480, std::nan("")), 0.0);
}

TEST(FlareVisibility, EarthLimbHidesTheSun) {
  const double earth = 6378137.0;
  const double sunRadius = 1.5 * kSunRadiusMetres;
  // Eye on the x axis at 3 earth radii; the earth's angular radius is
  // asin(1/3). A sun at angle a from the earth's centre (seen from the eye)
  // is half hidden when a equals it.
  const osg::Vec3d eye(3 * earth, 0, 0);
  const double limb = std::asin(1.0 / 3.0);
  auto sunAt = [&](double angle) {
    // Directions from the eye: towards the centre is -x.
    const osg::Vec3d dir(-std::cos(angle), std::sin(angle), 0);
    return eye + dir * kSunDistanceMetres;
  };
  const double q = std::atan(sunRadius / kSunDistanceMetres);
  EXPECT_NEAR(flareEarthVisibility(eye, sunAt(limb), sunRadius), 0.5, 1e-3);
  EXPECT_NEAR(flareEarthVisibility(eye, sunAt(limb - q), sunRadius), 0.0, 1e-3);
  EXPECT_NEAR(flareEarthVisibility(eye, sunAt(0.0), sunRadius), 0.0, 1e-12);  // right behind the earth
  EXPECT_NEAR(flareEarthVisibility(eye, sunAt(limb + 2 * q), sunRadius), 1.0, 1e-12);
  EXPECT_NEAR(flareEarthVisibility(eye, sunAt(M_PI), sunRadius), 1.0, 1e-12);  // behind the eye's back
}

TEST(FlareVisibility, EyeInsideTheEarthSkipsOcclusion) {
  const osg::Vec3d sun(-kSunDistanceMetres, 0, 0);
  EXPECT_EQ(flareEarthVisibility(osg::Vec3d(6378000.0, 0, 0), sun, kSunRadiusMetres), 1.0);
  // A polar eye is inside after stretching z: 6356752 m polar radius.
  EXPECT_EQ(flareEarthVisibility(osg::Vec3d(0, 0, 6356000.0), osg::Vec3d(0, 0, -kSunDistanceMetres),
                                 kSunRadiusMetres),
            1.0);
}

TEST(FlareTable, RowsAndSharedFiles) {
  // Rows 1, 4, 13 and 23 of the table, and the seven files.
  EXPECT_EQ(std::u16string(kFlareElements[0].file), u"gfx/flares/sun.png");
  EXPECT_FLOAT_EQ(kFlareElements[0].r, 239.0f / 128.0f);
  EXPECT_DOUBLE_EQ(kFlareElements[3].size, 12.5);
  EXPECT_FLOAT_EQ(kFlareElements[3].a, 0.6f);
  EXPECT_DOUBLE_EQ(kFlareElements[12].axisPosition, -0.4503);
  EXPECT_FLOAT_EQ(kFlareElements[12].b, 0.15625f);
  EXPECT_DOUBLE_EQ(kFlareElements[22].axisPosition, -1.301);
  std::set<std::u16string> files;
  for (const FlareElementRow& row : kFlareElements) files.insert(row.file);
  EXPECT_EQ(files.size(), 7u);
}

TEST(FlareElements, MissingImagesAndNoCamera) {
  FlareTextureCache cache;
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  EXPECT_EQ(addFlareElement(nullptr, cache, u"gfx/flares/sun.png", -1, 1, 1, 1, 1, 1), -1);
  EXPECT_EQ(addFlareElement(camera.get(), cache, u"no/such/flare.png", -1, 1, 1, 1, 1, 1), -1);
  EXPECT_EQ(camera->getNumChildren(), 0u);
  EXPECT_TRUE(cache.empty());
}

TEST(SunNode, ScaleAndPlace) {
  osg::ref_ptr<osg::EllipsoidModel> ellipsoid = new osg::EllipsoidModel;
  osg::ref_ptr<osg::AutoTransform> sun = createSun(nullptr, ellipsoid.get(), nullptr);
  EXPECT_NEAR(sun->getPosition().x(), 6378137.0 + kSunDistanceMetres, 1.0);
  EXPECT_TRUE(setSunScale(sun.get(), 2.0));
  EXPECT_NEAR(sun->getScale().x(), 1.392684e9, 1e3);
  osg::ref_ptr<osg::AutoTransform> empty = new osg::AutoTransform;
  EXPECT_FALSE(setSunScale(empty.get(), 2.0));
  EXPECT_FALSE(setSunScale(nullptr, 2.0));
}

}  // namespace
}  // namespace MRV
