// The view rendering into its own framebuffer: a picture larger than the
// window it is attached to is read back whole, the screen-space cameras
// included, and the window takes the view back afterwards.
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/GLExtensions>

#include <vector>

#include "view/capture_target.h"
#include "view/frame_capture.h"
#include "view/scene_manager.h"
#include "view/scene_manager_test_window.h"

namespace {

constexpr int W = 160, H = 120;
// Larger than the window and than its parent.
constexpr int BIG_W = 420, BIG_H = 310;

using viewtest::windowQuad;

class GlOffscreenView : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override { openView(W, H); }

  static int bgr(const std::vector<unsigned char>& frame, int width, int x, int rowFromTop) {
    const unsigned char* p = &frame[(std::size_t(rowFromTop) * width + x) * 3];
    return (int(p[0]) << 16) | (int(p[1]) << 8) | int(p[2]);
  }
};

TEST_F(GlOffscreenView, APictureLargerThanTheWindowIsReadBackWhole) {
  if (!viewOpen()) return;
  manager->flyToViewpoint(0, 0, 2.0e9, 0, 0, 0);
  // Green over the picture but for a strip at its right, and red in the top
  // of that strip, which lies outside the window: both drawn by the
  // screen-space camera, which draws after the scene.
  osg::ref_ptr<osg::Group> holder = new osg::Group;
  holder->addChild(windowQuad(0, 0, BIG_W - 20, BIG_H, osg::Vec4(0, 1, 0, 1)));
  holder->addChild(windowQuad(BIG_W - 20, BIG_H - 10, BIG_W, BIG_H, osg::Vec4(1, 0, 0, 1)));
  manager->hudCamera->addChild(holder.get());

  MRV::setOffscreenRendering(*manager, true);
  EXPECT_TRUE(MRV::offscreenRenderingOn(*manager));
  manager->viewInput->resize(BIG_W, BIG_H);
  std::vector<unsigned char> frame(std::size_t(BIG_W) * BIG_H * 3, 0x77);
  ASSERT_EQ(manager->renderFrame(frame.data(), BIG_W, BIG_H, 0, 0, false), 1);
  EXPECT_EQ(bgr(frame, BIG_W, 0, BIG_H - 1), 0x00FF00);           // bottom left
  EXPECT_EQ(bgr(frame, BIG_W, BIG_W - 21, BIG_H - 1), 0x00FF00);  // bottom, left of the strip
  EXPECT_EQ(bgr(frame, BIG_W, BIG_W - 1, 0), 0x0000FF);           // top right: red
  EXPECT_EQ(bgr(frame, BIG_W, BIG_W - 20, 9), 0x0000FF);
  EXPECT_EQ(bgr(frame, BIG_W, BIG_W - 21, 0), 0x00FF00);
  EXPECT_EQ(bgr(frame, BIG_W, 0, 0), 0x00FF00);                   // top left
  for (int y = 0; y < BIG_H; ++y)
    for (int x = 0; x < BIG_W - 20; ++x) ASSERT_EQ(bgr(frame, BIG_W, x, y), 0x00FF00) << x << "," << y;

  // A field of the large picture: the lower field onto its own rows.
  std::vector<unsigned char> field(frame.size(), 0x11);
  ASSERT_EQ(manager->renderFrame(field.data(), BIG_W, BIG_H, 2, 1, false), 1);
  EXPECT_EQ(bgr(field, BIG_W, BIG_W - 1, 1), 0x0000FF);
  EXPECT_EQ(bgr(field, BIG_W, BIG_W - 1, 0), 0x111111);
  // Beyond the framebuffer nothing is read.
  std::vector<unsigned char> larger(std::size_t(BIG_W + 2) * BIG_H * 3, 0x77);
  EXPECT_EQ(manager->renderFrame(larger.data(), BIG_W + 2, BIG_H, 0, 0, false), -1);
  for (unsigned char b : larger) ASSERT_EQ(b, 0x77);

  // Back to the window at its own size: it draws and reads as before.
  MRV::setOffscreenRendering(*manager, false);
  EXPECT_FALSE(MRV::offscreenRenderingOn(*manager));
  manager->viewInput->resize(W, H);
  std::vector<unsigned char> small(std::size_t(W) * H * 3, 0x77);
  ASSERT_EQ(manager->renderFrame(small.data(), W, H, 0, 0, false), 1);
  EXPECT_EQ(bgr(small, W, 0, H - 1), 0x00FF00);
  EXPECT_EQ(manager->getMainCamera()->getDrawBuffer(), GLenum(GL_BACK));
  EXPECT_EQ(manager->getMainCamera()->getGraphicsContext()->getDefaultFboId(), 0u);
  manager->hudCamera->removeChild(holder.get());
}

TEST_F(GlOffscreenView, TheGlobeLooksAsInTheWindowButForEdgePixels) {
  if (!viewOpen()) return;
  manager->flyToViewpoint(20, 10, 1.2e7, 0, -90, 0);
  manager->stopClock();
  settle();
  std::vector<unsigned char> window(std::size_t(W) * H * 3, 0), offscreen(window.size(), 1);
  ASSERT_EQ(manager->renderFrame(window.data(), W, H, 0, 0, false), 1);
  MRV::setOffscreenRendering(*manager, true);
  ASSERT_EQ(manager->renderFrame(offscreen.data(), W, H, 0, 0, false), 1);
  MRV::setOffscreenRendering(*manager, false);
  ASSERT_EQ(manager->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  // A pixel that an edge only touches (the limb, a star) can come out
  // differently in a window and in a framebuffer object; about 3% do here.
  int differing = 0;
  for (std::size_t i = 0; i < window.size(); i += 3)
    differing += window[i] != offscreen[i] || window[i + 1] != offscreen[i + 1] || window[i + 2] != offscreen[i + 2];
  EXPECT_LT(differing, W * H / 20);
}

}  // namespace
