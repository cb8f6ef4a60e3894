#include "view/sun_flares.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  EXPECT_EQ(addFlareElement(nullptr, cache, "", u"gfx/flares/sun.png", -1, 1, 1, 1, 1, 1), -1);
  EXPECT_EQ(addFlareElement(camera.get(), cache, "", u"no/such/flare.png", -1, 1, 1, 1, 1, 1), -1);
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

// ---- rendering ----------------------------------------------------------------

#include <osg/BlendFunc>
#include <osg/Depth>
#include <osgDB/FileUtils>
#include <osgDB/WriteFile>

#include <sys/stat.h>

#include "view/sky_test_support.h"

namespace MRV {
namespace {

// Flare pictures: a soft white disc for every file of the table, written
// under a temporary program folder.
std::string flarePictures() {
  static const std::string root = [] {
    // One folder a test process, as tests run side by side.
    const std::string dir = testing::TempDir() + "sky_flares_" + std::to_string(::getpid()) + "/";
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "gfx").c_str(), 0755);
    ::mkdir((dir + "gfx/flares").c_str(), 0755);
    osg::ref_ptr<osg::Image> disc = skytest::discImage(64);
    for (const char* name : {"sun", "aura", "starring", "star", "pearl", "extend", "ring"})
      osgDB::writeImageFile(*disc, dir + "gfx/flares/" + name + ".png");
    return dir;
  }();
  return root;
}

TEST(FlareElements, PicturesComeFromTheGivenFolder) {
  struct Case {
    const char *folder, *name, *path;
  } cases[] = {
      {"/opt/m/", "gfx/flares/sun.png", "/opt/m/gfx/flares/sun.png"},
      {"/opt/m", "gfx/flares/sun.png", "/opt/m/gfx/flares/sun.png"},
      {"/opt/m/", "/elsewhere/sun.png", "/elsewhere/sun.png"},
      {"", "gfx/flares/sun.png", "gfx/flares/sun.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureInFolder(c.folder, c.name), c.path) << c.folder << " " << c.name;
}

TEST(FlareElements, FilesSharedByRowsAreReadOnce) {
  const std::string folder = flarePictures();
  // Whatever the working folder is.
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir("/"), 0);
  FlareTextureCache cache;
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  EXPECT_EQ(createDefaultFlares(camera.get(), cache, folder), FLARE_ELEMENT_COUNT);
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(cache.size(), 7u);
  ASSERT_EQ(camera->getNumChildren(), static_cast<unsigned>(FLARE_ELEMENT_COUNT));
  auto textureOf = [&](unsigned i) {
    auto* element = dynamic_cast<FlareTransform*>(camera->getChild(i));
    auto* geode = element->getChild(0)->asGeode();
    return geode->getDrawable(0)->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE);
  };
  EXPECT_EQ(textureOf(3), textureOf(6));  // rows 4-7 share star.png
  EXPECT_NE(textureOf(0), textureOf(3));
  auto* last = dynamic_cast<FlareTransform*>(camera->getChild(FLARE_ELEMENT_COUNT - 1));
  EXPECT_DOUBLE_EQ(last->getAxisPosition(), -1.301);
  EXPECT_DOUBLE_EQ(last->getSize(), 0.95);
}

// The sun far along +x seen from 3 earth radii up the y axis, slightly off
// the view's centre (up and to the left); the flare camera set up as the
// globe view sets it up, drawn by the fixed pipeline.
class GlSunFlares : public testing::Test {
 protected:
  void SetUp() override {
    MRV_REQUIRE_GL();
    flarePictures();
    ASSERT_EQ(view.create(400, 300), 0);
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    light = skytest::makeLight(osg::Vec4(1.46e11f, 0, 0, 0), 0.2f);
    host.light = light.get();
    root->addChild(light.get());
    sun = createSun(&host, nullptr, skytest::discImage(64));
    root->addChild(sun.get());

    flares = new osg::Camera;
    flares->setCullingActive(false);
    flares->setRenderOrder(osg::Camera::NESTED_RENDER, 1);
    flares->setReferenceFrame(osg::Camera::ABSOLUTE_RF);
    flares->setComputeNearFarMode(osg::Camera::DO_NOT_COMPUTE_NEAR_FAR);
    flares->setClearMask(GL_DEPTH_BUFFER_BIT);
    flares->setCullCallback(new FlareCallback(&host));
    osg::StateSet* state = flares->getOrCreateStateSet();
    state->setRenderBinDetails(900, "DepthSortedBin");
    const auto protectedOn = osg::StateAttribute::ON | osg::StateAttribute::PROTECTED;
    state->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0, 1, false), protectedOn);
    state->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE), protectedOn);
    ASSERT_EQ(createDefaultFlares(flares.get(), cache, flarePictures()), FLARE_ELEMENT_COUNT);
    root->addChild(flares.get());
    view.setScene(root.get());

    const osg::Vec3d eye(0, 3 * 6378137.0, 0);
    // Looking 4 degrees right of and 3 degrees below the sun.
    const double right = 4 * M_PI / 180, down = 3 * M_PI / 180;
    const osg::Vec3d forward(std::cos(down) * std::cos(right), -std::sin(right), -std::sin(down));
    view.lookAt(eye, eye + forward * 1e6, osg::Vec3d(0, 0, 1));
    view.perspective(30, 1e5, 2.92e11);
    flares->setViewMatrix(view.camera()->getViewMatrix());
    flares->setProjectionMatrix(view.camera()->getProjectionMatrix());
  }

  // Where the sun's centre shows, from the top left.
  osg::Vec2d sunOnScreen() {
    const osg::Camera* cam = view.camera();
    const osg::Vec3d w = osg::Vec3d(1.46e11, 0, 0) *
                         (cam->getViewMatrix() * cam->getProjectionMatrix() * cam->getViewport()->computeWindowMatrix());
    return osg::Vec2d(w.x(), view.height() - w.y());
  }

  skytest::Rgb atPoint(const osg::Vec2d& p) { return view.at(static_cast<int>(p.x()), static_cast<int>(p.y())); }

  skytest::SkyView view;
  skytest::Host host;
  FlareTextureCache cache;
  osg::ref_ptr<osg::LightSource> light;
  osg::ref_ptr<osg::AutoTransform> sun;
  osg::ref_ptr<osg::Camera> flares;
};

TEST_F(GlSunFlares, SunBrightAndFlaresAlongTheAxis) {
  view.frame();
  const osg::Vec2d s = sunOnScreen();
  const osg::Vec2d centre(view.width() / 2.0, view.height() / 2.0);
  ASSERT_LT(s.x(), centre.x());
  EXPECT_GT(atPoint(s).sum(), 3 * 200);
  // Mirrored through the centre (axis position +1, the "extend" element)
  // and at the rings (+1.309) the flares light up the dark sky; across the
  // axis at the same distance from the centre nothing is drawn.
  const osg::Vec2d mirrored = centre * 2.0 - s;
  const osg::Vec2d across = centre + osg::Vec2d(-(s - centre).y(), (s - centre).x());
  EXPECT_GT(atPoint(mirrored).sum(), 30);
  EXPECT_GT(atPoint(centre + (centre - s) * 1.309).sum(), 20);
  EXPECT_EQ(atPoint(across).sum(), 0);
  float intensity = 0;
  ASSERT_TRUE(flares->getStateSet()->getUniform("intensity")->get(intensity));
  EXPECT_FLOAT_EQ(intensity, 1.0f);

  setFlaresEnabled(flares.get(), false);
  view.frame();
  EXPECT_EQ(atPoint(mirrored).sum(), 0);
  EXPECT_GT(atPoint(s).sum(), 3 * 200) << "the sun itself stays";
}

TEST_F(GlSunFlares, SunBehindTheEarthGivesNoFlares) {
  // Put the eye on the far side of the earth from the sun, still looking
  // towards it: the earth hides the sun.
  const osg::Vec3d eye(-3 * 6378137.0, 0, 0);
  view.lookAt(eye, osg::Vec3d(1e6, 0, 0), osg::Vec3d(0, 0, 1));
  flares->setViewMatrix(view.camera()->getViewMatrix());
  view.frame();
  float intensity = 1;
  ASSERT_TRUE(flares->getStateSet()->getUniform("intensity")->get(intensity));
  EXPECT_FLOAT_EQ(intensity, 0.0f);
  EXPECT_EQ(view.at(view.width() / 4, view.height() / 4).sum(), 0);
}

TEST_F(GlSunFlares, SunBehindTheEyeGivesNoFlares) {
  const osg::Vec3d eye(0, 3 * 6378137.0, 0);
  view.lookAt(eye, eye + osg::Vec3d(-1e6, 0, 0), osg::Vec3d(0, 0, 1));
  flares->setViewMatrix(view.camera()->getViewMatrix());
  view.frame();
  float intensity = 1;
  ASSERT_TRUE(flares->getStateSet()->getUniform("intensity")->get(intensity));
  EXPECT_FLOAT_EQ(intensity, 0.0f);
}

}  // namespace
}  // namespace MRV
