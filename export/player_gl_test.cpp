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
// In a corner of the shared test server where no other test opens a window.
constexpr int MAIN_X = 1500, MAIN_Y = 780, MAIN_W = 400, MAIN_H = 400;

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

class GlPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = openX11WindowSystem();
    if (!system_) GTEST_SKIP() << "no X display";
    MRV_REQUIRE_GL();
    setWindowSystem(system_);
    freeAllRoutePoints();
    setProjectDefaults();
    top_ = system_->createWindow(MAIN_X, MAIN_Y, MAIN_W, MAIN_H, u"players");
    system_->showWindow(top_, SHOW_NORMAL);
    previewWindow = system_->createChildWindow(top_, 0, 0, VIDEO_W, VIDEO_H);
    system_->showWindow(previewWindow, SHOW_NORMAL);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    view_ = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    view_->pictureFolder = MAREVIA_STAGE_DIR "/";
    ASSERT_NE(view_->attachToWindow(previewWindow, 2), 0);
    sceneManager = view_.get();
    mainLayout = MainLayout{};
    mainLayout.previewWidth = VIDEO_W;
    mainLayout.previewHeight = VIDEO_H;
    mainLayout.previewHalfWidth = MAIN_W;
    placePreviewAtLayout(0);

    projectHeader.videoWidth = VIDEO_W;
    projectHeader.videoHeight = VIDEO_H;
    projectHeader.frameRate = 25;
    projectHeader.pixelAspect = 0;
    projectHeader.timeMode = 0;
    projectHeader.frameCount = 40;
    route_ = MRV::createItinerary(view_.get());
    routeObjects[0] = route_;
    projectHeader.routeEnabled[0] = 1;
    // The scene stands still, so every frame is the same picture.
    evaluations = 0;
    evaluateExportField = [](int, int) { ++evaluations; };
    view_->stopClock();
    view_->flyToViewpoint(20, 10, 1.2e7, 0, -90, 0);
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
    evaluateExportField = evaluateAllItineraries;
    playerBarActive = 0;
    playerDisplay = PlayerDisplay{};
    routeObjects[0] = nullptr;
    delete route_;
    sceneManager = nullptr;
    view_.reset();
    previewWindow = NO_WINDOW;
    placedPreviewRect = PreviewRect{};
    previewPlayerMode = 0;
    mainLayout = MainLayout{};
    setProjectDefaults();
    if (system_ && top_ != NO_WINDOW) system_->destroyWindow(top_);
    setWindowSystem(nullptr);
  }

  // Frames until the pager has nothing more to load.
  void settle() {
    int idle = 0;
    for (int n = 0; n < 2000 && idle < 4; ++n) {
      ASSERT_EQ(view_->renderFrame(nullptr, 0, 0, 0, 0, false), 1);
      idle = view_->databasePager->getRequestsInProgress() ? 0 : idle + 1;
      if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    // The capture and the window differ in a few pixels whichever thread
    // rendered.
    EXPECT_LT(after.differingFromCapture, int(after.shown.size()) / 20);
  }

  void expectNoErrors() {
    EXPECT_EQ(x11ErrorCount(), xErrors_);
    EXPECT_EQ(glErrors_->errors.load(), 0);
  }

  WindowSystem* system_ = nullptr;
  WindowHandle top_ = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> view_;
  MRV::Itinerary* route_ = nullptr;
  SteppingClock clock_;
  osg::ref_ptr<GlErrorCounter> glErrors_ = new GlErrorCounter;
  osg::ref_ptr<osg::NotifyHandler> previousHandler_;
  int xErrors_ = 0;
};

TEST_F(GlPlayers, TheRealtimeThreadsRunFiftyCyclesAndLeaveAWholeFrame) {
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

TEST_F(GlPlayers, TheDualMonitorPlayerRunsFiftyCyclesAndLeavesAWholeFrame) {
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
