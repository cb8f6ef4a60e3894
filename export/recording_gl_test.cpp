// The recording on the real globe view: a video larger than the main window
// is rendered and written whole, and its first image is what the view shows
// in a visible window of that size.
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_evaluation.h"
#include "export/export_view.h"
#include "export/globe_view_test_fixture.h"
#include "export/image_sequence.h"
#include "export/output_paths.h"
#include "export/recording.h"
#include "export/testkit/dv_testkit.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/utf16.h"
#include "platform/window_system.h"
#include "scene/itinerary.h"
#include "view/capture_target.h"
#include "view/scene_manager.h"

namespace {

constexpr int MAIN_W = 400, MAIN_H = 300;    // the main window
constexpr int VIDEO_W = 640, VIDEO_H = 480;  // the video, larger than it

// A red square in the video's bottom right corner, beyond the main window.
osg::Geode* cornerSquare() {
  osg::ref_ptr<osg::Geometry> quad = osg::createTexturedQuadGeometry(
      osg::Vec3(VIDEO_W - 40, 0, -1), osg::Vec3(40, 0, 0), osg::Vec3(0, 40, 0));
  auto* colours = new osg::Vec4Array(1);
  (*colours)[0] = osg::Vec4(1, 0, 0, 1);
  quad->setColorArray(colours, osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  return geode.release();
}

class GlRecording : public GlobeViewTest {
 protected:
  void SetUp() override {
    openView({0, 0, MAIN_W, MAIN_H, 320, 240, VIDEO_W, VIDEO_H});
    if (IsSkipped() || HasFatalFailure()) return;
    preferences.imageFormat = 0;
    preferences.imageFields = 1;
    // The scene stands still: the view is placed here, not by the animation.
    view_->hudCamera->addChild(cornerSquare());
    // The tiles are in before the recording (see the test); a few tries do.
    recordingTries.firstTries = 8;
    recordingTries.pauseMilliseconds = 1;
  }

  void TearDown() override {
    recordingTries = TryPolicy{};
    fileDialogPath[0] = recordingPath[0] = 0;
    closeView();
  }

  dvtest::TempDir tmp_;
};

TEST_F(GlRecording, AVideoLargerThanTheMainWindowIsRecordedWhole) {
  if (IsSkipped() || HasFatalFailure()) return;
  // The tiles of the video's size are in before the recording starts.
  MRV::setOffscreenRendering(*view_, true);
  view_->viewInput->resize(VIDEO_W, VIDEO_H);
  settle();
  MRV::setOffscreenRendering(*view_, false);
  placePreviewAtLayout(0);

  const std::string path = tmp_.path() + "/first.bmp";
  ASSERT_EQ(u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, utf8ToUtf16(path).c_str()), 0);
  ASSERT_EQ(recordImageSequence(), 0);
  EXPECT_FALSE(MRV::offscreenRenderingOn(*view_));
  EXPECT_EQ(placedPreviewRect, (PreviewRect{0, 0, 320, 240}));
  std::string recorded, err;
  ASSERT_EQ(dvtest::runCapture({"ffmpeg", "-v", "error", "-i", tmp_.path() + "/first_00001.bmp", "-f", "rawvideo",
                                "-pix_fmt", "bgr24", "-"},
                               recorded, err),
            0)
      << err;
  ASSERT_EQ(recorded.size(), std::size_t(VIDEO_W) * VIDEO_H * 3);

  // The same frame through a visible window of the video's size: the main
  // window grows to hold the preview at that size.
  system_->resizeWindow(top_, VIDEO_W + 20, VIDEO_H + 20);
  placePreviewWindow(0, 0, VIDEO_W, VIDEO_H, 0);
  view_->setSimulationTime(0);
  for (int n = 0; n < 8; ++n) ASSERT_EQ(view_->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
  std::string shown(recorded.size(), '\0');
  ASSERT_EQ(view_->renderFrame(reinterpret_cast<unsigned char*>(&shown[0]), VIDEO_W, VIDEO_H, 0, 0, false), 1);

  // The corner square beyond the main window is there in both, exactly.
  auto red = [](const std::string& frame, int x, int rowFromTop) {
    const char* p = &frame[(std::size_t(rowFromTop) * VIDEO_W + x) * 3];
    return std::uint8_t(p[0]) == 0 && std::uint8_t(p[1]) == 0 && std::uint8_t(p[2]) == 255;
  };
  for (const std::string* frame : {&recorded, &shown}) {
    EXPECT_TRUE(red(*frame, VIDEO_W - 1, VIDEO_H - 1));
    EXPECT_TRUE(red(*frame, VIDEO_W - 40, VIDEO_H - 40));
    EXPECT_FALSE(red(*frame, VIDEO_W - 41, VIDEO_H - 1));
  }
  // Elsewhere the pictures agree but for pixels an edge only touches (a
  // window and a framebuffer object may cover those differently).
  int differing = 0;
  for (std::size_t i = 0; i < recorded.size(); i += 3)
    differing += recorded.compare(i, 3, shown, i, 3) != 0;
  EXPECT_LT(differing, VIDEO_W * VIDEO_H / 20);
  long long lit = 0;
  for (char c : recorded) lit += std::uint8_t(c) > 40;
  EXPECT_GT(lit, VIDEO_W * VIDEO_H) << "the globe is in the picture";
}

}  // namespace
