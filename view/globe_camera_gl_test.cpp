// The globe view's camera close to the ground, on the rendered globe: the
// eye ends where the viewpoint asked for it once the fine tiles are in, and
// the ground right in front of a low eye is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "globe/testkit/pyramid.h"
#include "globe/wgs84.h"
#include "view/scene_manager_test_window.h"

namespace {

constexpr int W = 160, H = 120;

globetest::Rgba redGround(const globe::TileKey&, int, int) { return 0xC02010FFu; }

class GlGlobeCamera : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(W, H);
    if (!viewOpen()) return;
    globe::TmsOptions tms;
    tms.url = globetest::writeFreshPyramid("globe_camera", 0, 2, 16, redGround);
    ASSERT_FALSE(tms.url.empty());
    tms.tmsType = "google";
    tms.tileSize = 16;
    manager->addImageLayer(new globe::ImageLayer("ground", tms));
  }

  osg::Vec3d eye() {
    osg::Vec3d eye, centre, up;
    manager->getMainCamera()->getViewMatrixAsLookAt(eye, centre, up);
    return eye;
  }

  // The eye's height above the terrain straight below it.
  double eyeAboveGround() {
    const osg::Vec3d e = eye();
    const osg::Vec3d geodetic = globe::geocentricToGeodetic(e);
    const osg::Vec3d up = globe::ellipsoidUp(geodetic.x(), geodetic.y());
    osg::Vec3d ground;
    EXPECT_TRUE(manager->manipulator->intersectTerrain(e + up * 1.0e4, e - up * 1.0e5, ground));
    return geodetic.z() - globe::geocentricToGeodetic(ground).z();
  }
};

// Asked for before any fine tile is in, the view ends range x cos(pitch)
// above the ground (pitch 0 looks straight down, 90 at the horizon); each
// case looks at a place of its own, where only coarse tiles are in yet.
TEST_F(GlGlobeCamera, EyeEndsAtTheAskedHeightOnceTheTilesAreIn) {
  if (!viewOpen()) return;
  const double pitches[] = {0, 30, 60, 85, 90};
  const double range = 2000.0;
  for (int i = 0; i < int(std::size(pitches)); ++i) {
    const double pitch = pitches[i];
    manager->flyToViewpoint(50, 61 + 7 * i, range, 0, pitch, 0);
    settle();
    EXPECT_NEAR(eyeAboveGround(), range * std::cos(osg::DegreesToRadians(pitch)), 1.0) << "pitch " << pitch;
  }
}

// An eye 2 m above the ground looking just below the horizon: the whole
// lower half of the picture is ground, down to the bottom row.
TEST_F(GlGlobeCamera, GroundFillsTheLowerHalfTwoMetresUp) {
  if (!viewOpen()) return;
  manager->sunLatitude = osg::DegreesToRadians(50.0);
  manager->sunLongitude = osg::DegreesToRadians(61.0);
  const double range = 500.0;  // the closest the camera comes
  const double pitch = 90.0 - osg::RadiansToDegrees(std::asin(2.0 / range));
  manager->flyToViewpoint(50, 61, range, 0, pitch, 0);
  settle();
  EXPECT_NEAR(eyeAboveGround(), 2.0, 1.0);
  std::vector<unsigned char> bgr(std::size_t(W) * H * 3);
  ASSERT_EQ(manager->renderFrame(bgr.data(), W, H, 0, 0, false), 1);
  int notGround = 0;
  for (int row = H / 2 + 1; row < H; ++row)
    for (int x = 0; x < W; ++x) {
      const unsigned char* p = &bgr[(std::size_t(row) * W + x) * 3];
      if (!(p[2] > 60 && p[2] > 2 * p[0])) ++notGround;
    }
  EXPECT_EQ(notGround, 0);
}

}  // namespace
