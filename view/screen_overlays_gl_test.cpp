#include <gtest/gtest.h>

#include <osg/Camera>
#include <osg/Group>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "globe/testkit/pyramid.h"
#include "platform/testkit/offscreen_gl.h"
#include "scene/clw_model_loader.h"
#include "scene/object_shading.h"
#include "scene/testkit/globe_test_host.h"
#include "view/screen_overlays.h"
#include "view/screen_overlays_test_host.h"

namespace {

using namespace MRV;

// A screen of its own: the viewer's camera looks at window pixels (origin at
// the bottom left), and the overlays' nodes hang below it.
class ScreenHost : public overlaytest::RecordingHost {
 public:
  void addSceneObject(Object* object) override {
    RecordingHost::addSceneObject(object);
    root->addChild(object->getRootNode());
  }
  bool removeSceneObject(Object* object) override {
    root->removeChild(object->getRootNode());
    return RecordingHost::removeSceneObject(object);
  }
  osg::ref_ptr<osg::Group> root = new osg::Group;
};

constexpr int kWidth = 360;
constexpr int kHeight = 576;

bool drawn(std::uint32_t rgba) {
  return ((rgba >> 24) & 0xff) + ((rgba >> 16) & 0xff) + ((rgba >> 8) & 0xff) > 40;
}

// The lowest and highest drawn row of a column, counted from the bottom.
void drawnRows(testkit::OffscreenGl& gl, const std::vector<std::uint8_t>& rgba, int x, int* low, int* high) {
  *low = -1;
  *high = -1;
  for (int y = 0; y < kHeight; ++y) {
    if (!drawn(gl.pixel(rgba, x, kHeight - 1 - y))) continue;
    if (*low < 0) *low = y;
    *high = y;
  }
}

TEST(GlScreenOverlays, StandWhereTheSettingsPutThem) {
  MRV_REQUIRE_GL();
  installClwModelLoader();
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(kWidth, kHeight), 0);
  ScreenHost host;
  osg::Camera* camera = gl.camera();
  camera->setProjectionMatrixAsOrtho(0, kWidth, 0, kHeight, 1, 10000);
  camera->setViewMatrix(osg::Matrix::identity());
  camera->setClearColor(osg::Vec4(0, 0, 0, 1));
  gl.viewer()->setCameraManipulator(nullptr);
  gl.viewer()->setSceneData(host.root.get());

  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  project->compassRoseOn = 1;
  const std::int16_t rose[4] = {15, 77, 75, 100};
  std::memcpy(project->compassRose, rose, sizeof rose);
  project->navigationGlobeOn = 1;
  project->navigationGlobeMarker = 0;
  const std::int16_t ball[4] = {85, 50, 75, 100};
  std::memcpy(project->navigationGlobe, ball, sizeof ball);
  OverlayContext context;
  context.project = project.get();
  context.dataRoot = std::string(MAREVIA_DATA_ROOT) + "/";
  context.viewWidth = kWidth;
  context.viewHeight = kHeight;

  // Square pixels, then PAL 16:9 as the editor shows it (heights by 1.4222222).
  struct Case {
    std::int32_t pixelAspect;
    double roseY, globeY;
  } cases[] = {{0, 0.23 * kHeight, 0.5 * kHeight}, {2, 23.0 * kHeight / 142.22222, 50.0 * kHeight / 142.22222}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelAspect);
    project->pixelAspect = c.pixelAspect;
    updateCompassRose(context, host);
    updateNavigationGlobe(context, host);
    ASSERT_TRUE(compassRose);
    ASSERT_TRUE(navigationGlobe);
    ASSERT_TRUE(navigationPointer);
    EXPECT_EQ(host.objects.size(), 3u);
    for (Object* object : host.objects) object->update();
    gl.frame();
    std::vector<std::uint8_t> rgba;
    ASSERT_EQ(gl.readRgba(rgba), 0);
    if (const char* picture = std::getenv("MRV_OVERLAY_PICTURE"))
      globetest::writePng(std::string(picture) + std::to_string(c.pixelAspect) + ".png", kWidth, kHeight, rgba);

    // The globe: a unit ball at 85 % across, 75 % size: its radius on the
    // screen is (360 / 720) × 150² / 200 = 56.25 pixels over the model's.
    int low, high;
    drawnRows(gl, rgba, int(0.85 * kWidth), &low, &high);
    ASSERT_GE(low, 0);
    EXPECT_NEAR((low + high) / 2.0, c.globeY, 3.0);
    ASSERT_GT(navigationGlobe->getModelRadius(), 0.0f);
    EXPECT_NEAR((high - low) / 2.0, 56.25 / navigationGlobe->getModelRadius(), 3.0);
    // The pointer, seen tip on, is a red spot in the middle of the ball.
    int redPixels = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const std::uint32_t p = gl.pixel(rgba, int(0.85 * kWidth) + dx, kHeight - 1 - int(c.globeY) + dy);
        if (int(p >> 24) > 2 * int((p >> 8) & 0xff) && int(p >> 24) > 2 * int((p >> 16) & 0xff)) ++redPixels;
      }
    EXPECT_GT(redPixels, 0);

    // The rose at 15 % across: its north point, one unit long, reaches
    // 56.25 pixels over the model's radius above the centre, its south
    // point as far below.
    drawnRows(gl, rgba, int(0.15 * kWidth), &low, &high);
    ASSERT_GE(low, 0);
    // (The points' thin tips fade out over a few pixels.)
    const double roseReach = 56.25 / compassRose->getModelRadius();
    EXPECT_NEAR((low + high) / 2.0, c.roseY, 3.0);
    EXPECT_NEAR((high - low) / 2.0, roseReach, 6.0);
    // Nothing between the two.
    drawnRows(gl, rgba, kWidth / 2, &low, &high);
    EXPECT_EQ(low, -1);
  }
  removeCompassRose(host);
  removeNavigationGlobe(host);
  EXPECT_TRUE(host.objects.empty());
}

// The safe-area mask drawn pixel for pixel over a white screen of 720 x 576:
// with a 10 % margin and the mask's scale of 1.01 about the centre, its
// inner edge stands at x = 360 - 288 x 1.01 = 69.12 from the left and at
// y = 288 - 231 x 1.01 = 54.69 from the bottom, sharp within a pixel.
TEST(GlScreenOverlays, SafeAreaEdgeStandsWhereTheMarginPutsIt) {
  MRV_REQUIRE_GL();
  constexpr int w = 720, h = 576;
  // The picture's shaders come from the data folder of the scene's host.
  testkit::GlobeTestHost shaders;
  setSceneObjectHost(&shaders);
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(w, h), 0);
  ScreenHost host;
  gl.camera()->setProjectionMatrixAsOrtho(0, w, 0, h, 1, 10000);
  gl.camera()->setViewMatrix(osg::Matrix::identity());
  gl.camera()->setClearColor(osg::Vec4(1, 1, 1, 1));
  gl.viewer()->setCameraManipulator(nullptr);
  gl.viewer()->setSceneData(host.root.get());
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  OverlayContext context;
  context.project = project.get();
  context.showSafeArea = 1;
  context.safeAreaMargin = 10;
  context.realtimePlayback = true;
  context.viewWidth = w;
  context.viewHeight = h;
  updateSafeAreaOverlay(context, host);
  ASSERT_TRUE(safeAreaOverlay);
  safeAreaOverlay->update();
  gl.frame();
  std::vector<std::uint8_t> rgba;
  ASSERT_EQ(gl.readRgba(rgba), 0);
  auto grey = [&](int x, int yFromBottom) { return int(gl.pixel(rgba, x, h - 1 - yFromBottom) >> 24); };
  // Black at half opacity over white: 127 or 128 where shaded.
  for (int x : {0, 40, 66, 67, 68}) EXPECT_NEAR(grey(x, h / 2), 127, 2) << "x " << x;
  for (int x : {70, 71, 100, 360}) EXPECT_GE(grey(x, h / 2), 253) << "x " << x;
  for (int y : {0, 30, 52, 53}) EXPECT_NEAR(grey(w / 2, y), 127, 2) << "y " << y;
  for (int y : {55, 56, 100, 288}) EXPECT_GE(grey(w / 2, y), 253) << "y " << y;
  removeSafeAreaOverlay(host);
  setSceneObjectHost(nullptr);
}

}  // namespace
