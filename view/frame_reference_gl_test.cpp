// Whole frames of the globe view compared with reference frames captured
// from an earlier build: the work that makes frames cheaper must leave every
// pixel within one level where it was. The scenes avoid what that earlier
// build drew differently on purpose (the globe is one colour, the window and
// its pictures have power-of-two sizes, the camera is placed on tiles that
// are already in, the sky has a fixed date).
//
// MRV_WRITE_REFERENCE_FRAMES=<folder> writes the frames there instead of
// comparing them.
#include <gtest/gtest.h>

#include <osg/Image>
#include <osgDB/ReadFile>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/project_records.h"
#include "globe/testkit/pyramid.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "view/scene_manager_hosts.h"
#include "view/scene_manager_test_window.h"

namespace {

constexpr int W = 512, H = 256;

globetest::Rgba oneColour(const globe::TileKey&, int, int) { return 0x3C6EA0FFu; }

// A 4 x 4 picture: white with a red diagonal.
std::vector<unsigned char> patternPixels() {
  std::vector<unsigned char> pixels(4 * 4 * 4, 255);
  for (int i = 0; i < 4; ++i) {
    unsigned char* p = &pixels[std::size_t(i * 4 + i) * 4];
    p[1] = p[2] = 0;
  }
  return pixels;
}

class GlReferenceFrames : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override { openView(W, H); }
  void TearDown() override {
    if (manager) {
      MRV::SceneManagerHosts hosts(*manager, rendererClass);
      MRV::removeSafeAreaOverlay(hosts);
    }
    GlobeViewWindow::TearDown();
  }

  // The scene every frame shows: the globe, sky, sun and flares, stars and
  // moon of a fixed date, one route, ten pictures on the globe, a picture
  // fixed to the screen and the safe-area mask, seen from far above 0 N
  // 165 E with the sun above the equator at the given longitude. Casting
  // decides whether the objects cast shadows (on the globe and, for the
  // screen picture, the drop shadow).
  void buildScene(double sunLongitude, bool casting) {
    globe::TmsOptions tms;
    tms.url = globetest::writeFreshPyramid("reference_frames", 0, 2, 64, oneColour);
    ASSERT_FALSE(tms.url.empty());
    tms.tmsType = "google";
    tms.tileSize = 64;
    manager->mapNode->getMap()->addImageLayer(new globe::ImageLayer("base", tms));
    manager->stopClock();
    manager->setSimulationTime(0);
    ASSERT_TRUE(manager->setEphemerisDateTime(2024, 3, 20, 18, 0, 0));
    manager->sunLatitude = 0;
    manager->sunLongitude = osg::DegreesToRadians(sunLongitude);

    MRV::Itinerary* route = MRV::createItinerary(manager.get());
    ASSERT_NE(route, nullptr);
    for (int i = 0; i <= 4; ++i) route->addControlPoint(-10.0 + 5 * i, 155.0 + 4 * i, i == 0 ? 1 : (i == 4 ? 4 : 2), 0);
    for (int i = 0; i <= 200; ++i) route->addSample(-10.0 + i * 0.1, 155.0 + i * 0.08, 0.9f, 0.2f, 0.1f, 1.0f);
    route->setCastsShadow(casting);
    manager->addSceneObject(route);
    for (int i = 0; i < 10; ++i) {
      MRV::Image* picture = createImage(manager.get(), u"");
      ASSERT_NE(picture, nullptr);
      picture->setPixels(pixels.data(), 4, 4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
      picture->setLatitude(-25.0 + (i % 5) * 12.0);
      picture->setLongitude(150.0 + (i / 5) * 20.0 + (i % 5));
      picture->setAltitude(20000.0);
      picture->setScale(60000);
      picture->setCastsShadow(casting);
      manager->addSceneObject(picture);
    }
    MRV::Image* badge = createImage(nullptr, u"");
    ASSERT_NE(badge, nullptr);
    badge->setPixels(pixels.data(), 4, 4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    badge->setLongitude(300);
    badge->setLatitude(150);
    badge->setAltitude(-1500);
    badge->setScale(8);
    badge->setCastsShadow(casting);
    manager->addSceneObject(badge);

    MRV::SceneManagerHosts hosts(*manager, rendererClass);
    MRV::OverlayContext overlays;
    overlays.showSafeArea = 1;
    overlays.safeAreaMargin = 10;
    overlays.realtimePlayback = true;
    overlays.viewWidth = W;
    overlays.viewHeight = H;
    MRV::updateSafeAreaOverlay(overlays, hosts);

    for (int pass = 0; pass < 2; ++pass) {
      manager->flyToViewpoint(0, 165, 3.0e7, 0, 0, 0);
      settle();
    }
  }

  // The frame as the recorders capture it, turned into RGBA rows top first.
  std::vector<std::uint8_t> capture() {
    std::vector<unsigned char> bgr(std::size_t(W) * H * 3);
    EXPECT_EQ(manager->renderFrame(bgr.data(), W, H, 0, 0, false), 1);
    std::vector<std::uint8_t> rgba(std::size_t(W) * H * 4, 255);
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i) {
      rgba[i * 4 + 0] = bgr[i * 3 + 2];
      rgba[i * 4 + 1] = bgr[i * 3 + 1];
      rgba[i * 4 + 2] = bgr[i * 3 + 0];
    }
    return rgba;
  }

  void compareWithReference(const std::string& name) {
    const std::vector<std::uint8_t> frame = capture();
    if (const char* folder = std::getenv("MRV_WRITE_REFERENCE_FRAMES")) {
      ASSERT_EQ(globetest::writePng(std::string(folder) + "/" + name + ".png", W, H, frame), 0);
      return;
    }
    const std::string path = std::string(MAREVIA_SOURCE_DIR) + "/view/testdata/frames/" + name + ".png";
    osg::ref_ptr<osg::Image> reference = osgDB::readRefImageFile(path);
    ASSERT_TRUE(reference.valid()) << path;
    ASSERT_EQ(reference->s(), W);
    ASSERT_EQ(reference->t(), H);
    ASSERT_EQ(reference->getPixelFormat(), GLenum(GL_RGBA));
    int worst = 0, differing = 0;
    for (int y = 0; y < H; ++y) {
      const int row = reference->getOrigin() == osg::Image::BOTTOM_LEFT ? H - 1 - y : y;
      const unsigned char* want = reference->data(0, row);
      const std::uint8_t* got = &frame[std::size_t(y) * W * 4];
      for (int i = 0; i < W * 4; i += 4) {
        int pixelWorst = 0;
        for (int c = 0; c < 3; ++c) pixelWorst = std::max(pixelWorst, std::abs(int(want[i + c]) - int(got[i + c])));
        worst = std::max(worst, pixelWorst);
        if (pixelWorst > 1) ++differing;
      }
    }
    EXPECT_LE(worst, 1) << differing << " pixels of " << name << " differ by more than one level";
  }

  std::vector<unsigned char> pixels = patternPixels();
};

// The sun 15 degrees beside the globe's centre: on the screen with its
// flares, clear of the earth, which shows its night side.
TEST_F(GlReferenceFrames, NothingCasts) {
  if (!viewOpen()) return;
  buildScene(0.0, false);
  compareWithReference("nothing_casts");
}

// The sun behind the eye lights the day side, where the objects cast.
TEST_F(GlReferenceFrames, EverythingCasts) {
  if (!viewOpen()) return;
  buildScene(140.0, true);
  compareWithReference("everything_casts");
}

}  // namespace
