// Both players on the real globe view under the test X server: their
// threads render through one GL context, start and stop 50 times each with
// no X or GL error, and the preview window shows a whole frame after the
// stop: the one a capture of that frame at that size gives.
#include <gtest/gtest.h>

#include <osg/Notify>
#include <osg/State>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_evaluation.h"
#include "export/export_view.h"
#include "export/globe_view_test_fixture.h"
#include "export/playback_clock.h"
#include "export/player_display.h"
#include "export/preview_player.h"
#include "export/preview_state.h"
#include "export/realtime_preview.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "platform/window_x11.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

namespace {

constexpr int VIDEO_W = 320, VIDEO_H = 240;
// Along the bottom of the shared test server, where no other test opens a
// window; each player's test at a place of its own, as they run side by side.
constexpr int MAIN_Y = 780, MAIN_W = 400, MAIN_H = 400;

std::atomic<int> evaluations{0};

// Counts what OpenSceneGraph reports of GL errors.
class GlErrorCounter : public osg::NotifyHandler {
 public:
  void notify(osg::NotifySeverity, const char* message) override {
    if (std::strstr(message, "OpenGL error") || std::strstr(message, "GL error")) ++errors;
  }
  std::atomic<int> errors{0};
};

// Time moves on a millisecond at each pause of a thread.
class SteppingClock : public PlaybackClock {
 public:
  std::uint32_t now() override { return time.load(); }
  void pause() override {
    time.fetch_add(1);
    std::this_thread::yield();
  }
  std::atomic<std::uint32_t> time{0};
};

class GlPlayers : public GlobeViewTest {
 protected:
  void SetUp() override {
    openView({mainX_, MAIN_Y, MAIN_W, MAIN_H, VIDEO_W, VIDEO_H, VIDEO_W, VIDEO_H});
    if (IsSkipped() || HasFatalFailure()) return;
    mainLayout.previewHalfWidth = MAIN_W;
    projectHeader.frameCount = 40;
    // Every frame is the same picture; the players' evaluations are counted.
    evaluations = 0;
    evaluateExportField = [](int, int) { ++evaluations; };
    setPlaybackClock(&clock_);
    exportHooks.showPlayerFrame = showPlayerBarFrame;
    exportHooks.drawPlayerProgress = drawPlayerBarProgress;

    osg::GraphicsContext* context = view_->mainView->getCamera()->getGraphicsContext();
    context->getState()->setCheckForGLErrors(osg::State::ONCE_PER_FRAME);
    previousHandler_ = osg::getNotifyHandler();
    osg::setNotifyHandler(glErrors_.get());
    xErrors_ = x11ErrorCount();
    settle();
  }

  void TearDown() override {
    if (previousHandler_) osg::setNotifyHandler(previousHandler_.get());
    setPlaybackClock(nullptr);
    exportHooks = ExportHooks{};
    playerBarActive = 0;
    playerDisplay = PlayerDisplay{};
    previewPlayerMode = 0;
    closeView();
  }

  void awaitEvaluations(int n) {
    while (evaluations.load() < n) std::this_thread::yield();
  }

  // The preview window as the X server shows it (0xRRGGBB, rows top
  // first), and how many of its pixels differ from a capture of the same
  // frame at its size.
  struct Picture {
    std::vector<std::uint32_t> shown;
    int differingFromCapture = -1;
  };
  Picture picture() {
    Picture p;
    auto* display = static_cast<Display*>(x11Display());
    XSync(display, False);
    const PreviewRect r = placedPreviewRect;
    XImage* image = XGetImage(display, static_cast<Window>(system_->nativeWindow(previewWindow)), 0, 0,
                              unsigned(r.width), unsigned(r.height), AllPlanes, ZPixmap);
    if (!image) return p;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) p.shown.push_back(std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    std::string captured(std::size_t(r.width) * r.height * 3, '\0');
    if (view_->renderFrame(reinterpret_cast<unsigned char*>(&captured[0]), r.width, r.height, 0, 0, false) != 1)
      return p;
    p.differingFromCapture = 0;
    for (std::size_t i = 0; i < p.shown.size(); ++i) {
      const auto* c = reinterpret_cast<const unsigned char*>(&captured[i * 3]);
      p.differingFromCapture += p.shown[i] != (std::uint32_t(c[2]) << 16 | std::uint32_t(c[1]) << 8 | c[0]);
    }
    return p;
  }
  // The frame as the main thread renders it at the view's place and size.
  Picture mainThreadPicture() {
    view_->renderFrame(nullptr, 0, 0, 0, 0, false);
    view_->renderFrame(nullptr, 0, 0, 0, 0, false);
    return picture();
  }
  // What the last player frame left on screen is the whole frame: the same
  // picture, and against the capture the same, as the main thread's.
  void expectSamePicture(const Picture& before) {
    const Picture after = picture();
    ASSERT_FALSE(before.shown.empty());
    EXPECT_TRUE(after.shown == before.shown);
    EXPECT_EQ(after.differingFromCapture, before.differingFromCapture);
    EXPECT_GE(after.differingFromCapture, 0) << "the capture was read back";
    // Mesa rasterises the window and the capture a little apart (about 2% of
    // the pixels, whichever thread renders); a window of another size than
    // the capture's differs in about half of them.
    EXPECT_LT(after.differingFromCapture, int(after.shown.size()) / 20);
  }

  void expectNoErrors() {
    EXPECT_EQ(x11ErrorCount(), xErrors_);
    EXPECT_EQ(glErrors_->errors.load(), 0);
  }

  int mainX_ = 0;
  SteppingClock clock_;
  osg::ref_ptr<GlErrorCounter> glErrors_ = new GlErrorCounter;
  osg::ref_ptr<osg::NotifyHandler> previousHandler_;
  int xErrors_ = 0;
};

class GlRealtimePlayer : public GlPlayers {
 protected:
  GlRealtimePlayer() { mainX_ = 1500; }
};
class GlDualMonitorPlayer : public GlPlayers {
 protected:
  GlDualMonitorPlayer() { mainX_ = 1080; }
};

TEST_F(GlRealtimePlayer, FiftyCyclesThroughTheSharedContextLeaveAWholeFrame) {
  if (IsSkipped() || HasFatalFailure()) return;
  realtimeRangeStart = 5;
  realtimeRangeEnd = 20;
  const Picture before = mainThreadPicture();
  for (int cycle = 0; cycle < 50; ++cycle) {
    evaluations = 0;
    startRealtimeThreads(cycle % 2);
    awaitEvaluations(3);
    stopRealtimeThreads();
  }
  realtimeRangeStart = realtimeRangeEnd = -1;
  expectNoErrors();
  expectSamePicture(before);
}

TEST_F(GlDualMonitorPlayer, FiftyCyclesThroughTheSharedContextLeaveAWholeFrame) {
  if (IsSkipped() || HasFatalFailure()) return;
  startPlayerBar(MAIN_H);
  ASSERT_EQ(playerBarActive, 1);
  const Picture before = mainThreadPicture();
  playerRangeStart = 3;
  playerRangeEnd = 30;
  for (int cycle = 0; cycle < 50; ++cycle) {
    evaluations = 0;
    startPreviewPlayerThread(cycle % 2);
    awaitEvaluations(3);
    stopPreviewPlayerThread();
  }
  expectNoErrors();
  const PlayerDisplay& d = playerDisplay;
  EXPECT_EQ(placedPreviewRect, (PreviewRect{d.x + 18, d.y + 49, d.width, d.height}));
  expectSamePicture(before);
}

}  // namespace
