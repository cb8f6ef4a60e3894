// The camera-point thumbnails: which are made and how they are rendered by
// the two preferences, the strip drawn by the kit on its headless backend,
// the point under a click, the play head kept over a batch, and a capture of
// the real globe view on the test X server.
#include "engine/thumbnail_strip.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/camera_track.h"
#include "engine/engine_hooks.h"
#include "engine/thumbnail_store.h"
#include "engine/track_eval_fixture.h"
#include "gui/blit.h"
#include "gui/gui_font.h"
#include "gui/gui_test_fixture.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "scene/route_geometry.h"
#include "view/scene_manager_test_window.h"

namespace {

constexpr int STRIP_Y = 100;  // the strip's top in the test window
constexpr int STRIP_WIDTH = 400;  // the test window's width

// What the view and the shell did for the strip.
struct Calls {
  int renders = 0, waitingRenders = 0;
  bool complete = true;  // the view reports the map loaded
  int entered = 0, left = 0;
  int opened = 0, updates = 0, closed = 0;
  int openResult = 0;
  std::vector<int> buttonFlags;
  int scroll = 0;
};
Calls calls;

char16_t timecode[32];

void installStripHooks() {
  engineHooks = EngineHooks{};
  engineHooks.renderView = [](unsigned char* bgr, int w, int h, bool wait) {
    ++calls.renders;
    if (wait) ++calls.waitingRenders;
    if (bgr)
      for (int i = 0; i < w * h; ++i) bgr[3 * i] = 1, bgr[3 * i + 1] = 2, bgr[3 * i + 2] = 3;
    return wait && !calls.complete ? 0 : 1;
  };
  engineHooks.enterThumbnailCapture = [] { ++calls.entered; };
  engineHooks.leaveCaptureMode = [] { ++calls.left; };
  engineHooks.openProgressWindow = [](int text, int) {
    EXPECT_EQ(text, 391);
    ++calls.opened;
    return calls.openResult;
  };
  engineHooks.updateProgressWindow = [](float) {
    ++calls.updates;
    return 0;
  };
  engineHooks.closeProgressWindow = [] { ++calls.closed; };
  engineHooks.updateCameraPointButtons = [](int flag) { calls.buttonFlags.push_back(flag); };
  engineHooks.thumbnailStripOrigin = [](int* x, int* y, int* width) {
    *x = 0;
    *y = STRIP_Y;
    *width = STRIP_WIDTH;
    return true;
  };
  engineHooks.thumbnailScrollPosition = [] { return calls.scroll; };
  engineHooks.drawShadedStrip = drawShadedStrip;
  engineHooks.storeRectInBackground = storeRectInBackground;
  engineHooks.skinPiece = [](int row) -> const unsigned char* { return skinPiece(row); };
  engineHooks.drawImageClipped = drawImageClipped;
  engineHooks.renderThumbnailCaption = [](const char16_t* text, unsigned char* image, int rows) {
    thumbnailTarget = ThumbnailTarget{text, image, rows};
    renderTextToThumbnail();
  };
  // The timeline's timecode: minutes, seconds and frames.
  engineHooks.formatTimecode = [](int frames) -> const char16_t* {
    const std::string t = std::to_string(frames / 1500) + ":" + std::to_string(frames / 25 % 60) + "." +
                          std::to_string(frames % 25);
    for (std::size_t i = 0; i <= t.size(); ++i) timecode[i] = i < t.size() ? char16_t(t[i]) : 0;
    return timecode;
  };
}

class ThumbnailStrip : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    tracktest::TrackTest::resetDocument();
    calls = Calls{};
    installStripHooks();
    kept = thumbnailRenderLimits;
    thumbnailRenderLimits = ThumbnailRenderLimits{3, 5, 0};
    skinLoaded = loadSkinFrom(MAREVIA_STAGE_DIR "/gfx/mrv2plusbuttons.tga") == 0;
    projectHeader.frameRate = 25.0;
    projectHeader.cameraMode = CAMERA_MANUAL;
    preferences.previewCalculation = 1;
    preferences.previewCalculationMode = 0;
  }
  void TearDown() override {
    thumbnailRenderLimits = kept;
    tracktest::TrackTest::resetDocument();
    preferences = Preferences{};
    engineHooks = EngineHooks{};
    HeadlessKit::TearDown();
  }

  // Camera points 30 frames apart.
  void cameraPoints(int count) {
    tracktest::TrackTest::makeSlot(CAMERA_SLOT, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0});
    for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = count;
    for (int i = 0; i < count; ++i) {
      routePoints[CAMERA_SLOT][i]->travelFrames = 30;
      routePoints[CAMERA_SLOT][i]->type = 1;
      routePoints[CAMERA_SLOT][i]->travelSet = 1;
    }
  }
  int made() const { return countThumbnails(); }
  std::uint32_t pixel(int x, int y) { return window->frontBuffer[y * window->stride + x] & 0xFFFFFFu; }

  ThumbnailRenderLimits kept;
  bool skinLoaded = false;
};

// Calculation 0 makes none (the strip still shows its frames), 1 renders
// each once, 2 renders until the map is in, at most as often as the limit
// allows. Every thumbnail holds the capture's blue, green, red and 255.
TEST_F(ThumbnailStrip, CalculationPreference) {
  struct Case {
    int calculation;
    bool complete;
    int renders;  // for three points
  } cases[] = {{0, true, 0}, {1, true, 3 * 2}, {2, true, 3 * (3 + 1)}, {2, false, 3 * (5 + 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calculation);
    freeAllThumbnails();
    cameraPoints(3);
    calls = Calls{};
    calls.complete = c.complete;
    preferences.previewCalculation = std::int16_t(c.calculation);
    drawThumbnailStrip(1);
    EXPECT_EQ(calls.renders, c.renders);
    EXPECT_EQ(made(), c.calculation == 0 ? 0 : 3);
    EXPECT_EQ(calls.opened, c.calculation == 0 ? 0 : 1);
    if (c.calculation != 0) {
      for (int i = 0; i < THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT; i += 997)
        EXPECT_EQ(std::memcmp(thumbnails[1] + 4 * i, "\x01\x02\x03\xff", 4), 0) << i;
    }
  }
  if (skinLoaded) {
    // Cell 0's frame (selected: point 0 is current) stands at (14, 28).
    std::uint32_t before = pixel(14 + 80, STRIP_Y + 28);
    EXPECT_NE(before, 0u);
  }
}

// A stale strip: refreshed automatically it is dropped and made again; kept
// by hand every image stays and shows the stale mark.
TEST_F(ThumbnailStrip, RefreshPreference) {
  cameraPoints(2);
  drawThumbnailStrip(1);
  const std::uint8_t* first = thumbnails[0];
  ASSERT_NE(first, nullptr);
  // A pixel the stale mark covers (skin row 1, 42 x 42 RGBA).
  int mx = 21, my = 21;
  if (const std::uint8_t* mark = skinPiece(1))
    for (int i = 0; i < 42 * 42; ++i)
      if (mark[4 * i + 3] > 128) {
        mx = i % 42;
        my = i / 42;
        break;
      }
  const std::uint32_t unmarked = pixel(133 + mx, STRIP_Y + 33 + my);
  projectHeader.thumbnailsStale = 1;
  preferences.previewCalculationMode = 1;
  calls = Calls{};
  drawThumbnailStrip(1);
  EXPECT_EQ(calls.renders, 0);
  EXPECT_EQ(thumbnails[0], first);
  EXPECT_EQ(projectHeader.thumbnailsStale, 1);
  if (skinLoaded) {
    EXPECT_NE(pixel(133 + mx, STRIP_Y + 33 + my), unmarked);
    EXPECT_NE(pixel(133 + 166 + mx, STRIP_Y + 33 + my), unmarked);
  }
  preferences.previewCalculationMode = 0;
  drawThumbnailStrip(1);
  EXPECT_EQ(projectHeader.thumbnailsStale, 0);
  EXPECT_EQ(calls.renders, 2 * 2);
  EXPECT_EQ(made(), 2);
}

// The static camera uses thumbnail 0 alone, and every click means point 0.
TEST_F(ThumbnailStrip, StaticCamera) {
  cameraPoints(3);
  projectHeader.cameraMode = CAMERA_STATIC;
  drawThumbnailStrip(1);
  EXPECT_EQ(made(), 1);
  EXPECT_NE(thumbnails[0], nullptr);
  EXPECT_EQ(calls.opened, 0);
  for (int x : {20, 200, 390}) EXPECT_EQ(thumbnailIndexAt(x), 0);
}

// Cell i spans 15 + 166 i - scroll to 181 + 166 i - scroll; left of the
// first cell, beyond the last point or without points the answer is 0.
// thumbnailCellAt tells those places apart with -1.
TEST_F(ThumbnailStrip, PointUnderAClick) {
  EXPECT_EQ(thumbnailIndexAt(100), 0);  // no camera points
  EXPECT_EQ(thumbnailCellAt(100), -1);
  cameraPoints(3);
  struct Case {
    int scroll, x, index, cell;
  } cases[] = {{0, 14, 0, -1},   {0, 15, 0, 0},     {0, 180, 0, 0},        {0, 181, 1, 1},   {0, 347, 2, 2},
               {0, 513, 0, -1},  {100, 81, 1, 1},   {100, -86, 0, -1},     {200, -2000, 0, -1},
               {0, 100000, 0, -1}};
  for (const Case& c : cases) {
    calls.scroll = c.scroll;
    EXPECT_EQ(thumbnailIndexAt(c.x), c.index) << c.scroll << " " << c.x;
    EXPECT_EQ(thumbnailCellAt(c.x), c.cell) << c.scroll << " " << c.x;
  }
  projectHeader.cameraMode = CAMERA_STATIC;
  EXPECT_EQ(thumbnailCellAt(20), -1);
}

// A batch of captures leaves the play head and the current camera point as
// they were; the progress window is closed only when it opened.
TEST_F(ThumbnailStrip, PlayHeadAndProgressWindow) {
  cameraPoints(3);
  projectHeader.currentPoint[CAMERA_SLOT] = 1;
  currentFrame = 7;
  EXPECT_EQ(drawThumbnailStrip(1), 1);
  EXPECT_EQ(currentFrame, 7);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 1);
  EXPECT_EQ(calls.opened, 1);
  EXPECT_EQ(calls.updates, 3);
  EXPECT_EQ(calls.closed, 1);
  EXPECT_EQ(calls.entered, 1);
  EXPECT_EQ(calls.left, 1);
  EXPECT_EQ(animRendering, 0);
  EXPECT_EQ(exactFrameEvaluation, 0);
  EXPECT_EQ(calls.buttonFlags, std::vector<int>{0});

  struct Case {
    int flags, openResult, opened, closed;
  } cases[] = {{STRIP_NO_PROGRESS | 1, 0, 0, 0}, {1, -1, 1, 0}};
  for (const Case& c : cases) {
    freeAllThumbnails();
    calls = Calls{};
    calls.openResult = c.openResult;
    drawThumbnailStrip(c.flags);
    EXPECT_EQ(calls.opened, c.opened);
    EXPECT_EQ(calls.closed, c.closed);
    EXPECT_EQ(made(), 3);
  }
  calls = Calls{};
  drawThumbnailStrip(STRIP_NO_CURRENT_POINT | 1);
  EXPECT_EQ(calls.buttonFlags, std::vector<int>{1});
}

using viewtest::windowQuad;

MRV::SceneManager* captureView = nullptr;

// A capture of the real view: a red lower-left quarter over space comes out
// as 160 x 90 pixels of blue, green, red and 255, top row first.
class GlThumbnailCapture : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    if (!viewOpen()) return;
    tracktest::TrackTest::resetDocument();
    captureView = manager.get();
    engineHooks = EngineHooks{};
    engineHooks.renderView = [](unsigned char* bgr, int w, int h, bool wait) {
      return captureView->renderFrame(bgr, w, h, 0, 0, wait);
    };
    engineHooks.setSimulationTime = [](double seconds) { captureView->setSimulationTime(seconds); };
    engineHooks.setPixelAspect = [](float aspect) { captureView->setPixelAspect(aspect); };
    engineHooks.starPointSize = [] {
      float size = 1.0f;
      if (captureView->starPointSize.valid()) captureView->starPointSize->get(size);
      return size;
    };
    engineHooks.setStarPointSize = [](float size) {
      if (captureView->starPointSize.valid()) captureView->starPointSize->set(size);
    };
  }
  void TearDown() override {
    engineHooks = EngineHooks{};
    tracktest::TrackTest::resetDocument();
    captureView = nullptr;
    GlobeViewWindow::TearDown();
  }
};

TEST_F(GlThumbnailCapture, AKnownSceneIsCaptured) {
  if (!viewOpen()) return;
  manager->flyToViewpoint(0, 0, 2.0e9, 0, 0, 0);
  osg::ref_ptr<osg::Group> holder = new osg::Group;
  holder->addChild(windowQuad(0, 0, THUMBNAIL_WIDTH / 2, THUMBNAIL_HEIGHT / 2, osg::Vec4(1, 0, 0, 1)));
  manager->hudCamera->addChild(holder.get());
  std::vector<std::uint8_t> image(THUMBNAIL_BYTES, 0x55);
  captureThumbnail(image.data(), CAPTURE_FAST);
  auto at = [&](int x, int rowFromTop) {
    const std::uint8_t* p = &image[(std::size_t(rowFromTop) * THUMBNAIL_WIDTH + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  EXPECT_EQ(at(0, THUMBNAIL_HEIGHT - 1), 0x0000FFFFu);  // bottom left: red
  EXPECT_EQ(at(THUMBNAIL_WIDTH / 2 - 1, THUMBNAIL_HEIGHT / 2), 0x0000FFFFu);
  EXPECT_EQ(at(0, 0), 0x000000FFu);                      // top left: space
  EXPECT_EQ(at(THUMBNAIL_WIDTH - 1, THUMBNAIL_HEIGHT - 1), 0x000000FFu);
  for (int i = 0; i < THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT; ++i) ASSERT_EQ(image[4 * i + 3], 255) << i;
  manager->hudCamera->removeChild(holder.get());
}

}  // namespace
