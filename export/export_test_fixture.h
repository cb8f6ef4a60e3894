#pragma once
// Test support of the preview and the recorders: a fake view that logs its
// calls on a fake clock and draws a picture of its own (a bar two lines high
// that moves down one line a field), the evaluation logged instead of run,
// the message boxes and the progress window recorded, and every table the
// tests touch put back at rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_evaluation.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "export/export_view.h"
#include "export/preview_state.h"
#include "export/recording.h"
#include "platform/aligned_memory.h"
#include "platform/window_headless.h"
#include "scene/itinerary.h"
#include "scene/object.h"
#include "scene/testkit/globe_test_host.h"
#include "view/frame_capture.h"

namespace exporttest {

struct Call {
  std::string what;  // evaluate, time, render, capture, aspect, stereo, offscreen, move, show, progress, message
  double at = 0;     // the fake clock, seconds
  long long a = 0, b = 0, c = 0;
  double value = 0;
};

inline double fakeNow = 0;
inline std::vector<Call> calls;
inline void log(const std::string& what, long long a = 0, long long b = 0, long long c = 0, double value = 0) {
  calls.push_back({what, fakeNow, a, b, c, value});
}
inline std::vector<Call> callsOf(const std::string& what) {
  std::vector<Call> found;
  for (const Call& c : calls)
    if (c.what == what) found.push_back(c);
  return found;
}

// The bar's first line at field f: first + f.
inline int barTop = 4;

// The 3-D view of the tests. Its picture at simulation time t shows field
// f = t x 2 x frameRate as a white bar on lines barTop + f and the next one
// (every other line black), read back through the view's own row mapping.
class FakeView : public ExportView {
 public:
  int renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int rowFlag,
                  bool waitForTiles) override {
    ++renders;
    log(buffer ? "capture" : "render", fieldMode, rowFlag, waitForTiles ? 1 : 0);
    if (onRender) onRender();
    if (renderResult) {
      const int result = renderResult(renders);
      if (result != 1) return result;
    }
    if (!buffer) return waitForTiles && tilesPending() ? 0 : 1;
    const long long field = (long long)(simulationTime * 2.0 * projectHeader.frameRate + 0.5);
    std::vector<unsigned char> bgr(std::size_t(width) * height * 3, 0);
    for (int line = 0; line < height; ++line) {
      // GL's rows come bottom first.
      unsigned char* row = &bgr[std::size_t(height - 1 - line) * width * 3];
      if (colourful) {
        for (int x = 0; x < width; ++x) {
          const Bgr c = colourAt(x, line, field);
          row[3 * x] = c.b;
          row[3 * x + 1] = c.g;
          row[3 * x + 2] = c.r;
        }
        continue;
      }
      const bool lit = line == barTop + field || line == barTop + field + 1;
      std::memset(row, lit ? 255 : 0, std::size_t(width) * 3);
    }
    MRV::copyCapturedRows(bgr.data(), width, height, fieldMode, rowFlag, buffer);
    return 1;
  }
  void setSimulationTime(double seconds) override {
    simulationTime = seconds;
    log("time", 0, 0, 0, seconds);
  }
  void setPixelAspect(float aspect) override { log("aspect", 0, 0, 0, aspect); }
  void setStereoMode(int mode) override { log("stereo", mode); }
  void setOffscreen(bool on) override {
    offscreen = on;
    log("offscreen", on ? 1 : 0);
  }
  MRV::ObjectSelection* selection() override { return &selected; }
  bool tilesPending() override { return tilesIdleAfter == 0 || renders < tilesIdleAfter; }

  // The colourful picture instead of the bar: a colour for every pixel of
  // every field.
  struct Bgr {
    unsigned char b, g, r;
  };
  static Bgr colourAt(int x, int line, long long field) {
    return {(unsigned char)((x + line) * 5), (unsigned char)(line * 3), (unsigned char)(x * 7 + field * 11)};
  }
  bool colourful = false;
  double simulationTime = 0;
  bool offscreen = false;
  int renders = 0;
  // The render after which no tile is pending (0: tiles stay pending, so
  // the tries run to their counts).
  int tilesIdleAfter = 0;
  // The result of render n (counted from 1) when set; 1 draws.
  std::function<int(int)> renderResult;
  // Looks at the scene as each render finds it.
  std::function<void()> onRender;
  MRV::ObjectSelection selected;
};

// A window backend that logs where the preview goes and when it is shown.
class LoggedWindows : public HeadlessWindowSystem {
 public:
  void moveWindow(WindowHandle window, int x, int y) override {
    if (window == previewWindow) log("move", x, y);
    HeadlessWindowSystem::moveWindow(window, x, y);
  }
  void showWindow(WindowHandle window, ShowState state) override {
    if (window == previewWindow) log("show", state == SHOW_HIDDEN ? 0 : 1);
    HeadlessWindowSystem::showWindow(window, state);
  }
};

inline int cancelAfterUpdates = -1;  // the update that reports Cancel (counted from 1), -1 never
inline int progressUpdates = 0;
inline bool progressOpens = true;

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    std::memset(&preferences, 0, sizeof preferences);
    for (auto& route : routeObjects) route = nullptr;
    calls.clear();
    fakeNow = 0;
    barTop = 4;
    cancelAfterUpdates = -1;
    progressUpdates = 0;
    progressOpens = true;
    projectHeader.videoWidth = 8;
    projectHeader.videoHeight = 6;
    projectHeader.frameRate = 25.0;
    projectHeader.fieldOrder = 0;
    projectHeader.timeMode = 0;
    projectHeader.frameCount = 3;
    projectHeader.editorMode = 1;
    for (int slot : {0, 1}) routes_[slot] = routeObjects[slot] = MRV::createItinerary(&host_);
    projectHeader.routeEnabled[0] = 1;
    projectHeader.routeEnabled[1] = 1;
    currentFrame = 0;

    windows_ = std::make_unique<LoggedWindows>();
    setWindowSystem(windows_.get());
    WindowHandle top = windows_->createWindow(0, 0, 1024, 720, u"main");
    previewWindow = windows_->createChildWindow(top, 0, 0, 100, 60);
    mainLayout = MainLayout{};
    mainLayout.previewX = 10;
    mainLayout.previewY = 42;
    mainLayout.previewWidth = 320;
    mainLayout.previewHeight = 240;
    placedPreviewRect = PreviewRect{};
    dialogNesting = 0;
    previewUpToDate = 0;
    playerBarActive = 0;

    setExportView(&view);
    evaluateExportField = [](int field, int lookup) { log("evaluate", field, lookup); };
    recordingTries = TryPolicy{};
    recordingTries.clock = [] { return fakeNow; };
    recordingTries.sleep = [](int ms) {
      fakeNow += ms / 1000.0;
      log("sleep", ms);
    };
    engineHooks = EngineHooks{};
    engineHooks.showMessageBox = [](int text, int flags) {
      log("message", text, flags);
      return 0;
    };
    engineHooks.openProgressWindow = [](int text, int flags) {
      log("progress open", text, flags);
      return progressOpens ? 0 : -1;
    };
    engineHooks.updateProgressWindow = [](float percent) {
      ++progressUpdates;
      log("progress", progressUpdates, 0, 0, percent);
      return progressUpdates == cancelAfterUpdates ? 1 : 0;
    };
    engineHooks.closeProgressWindow = [] { log("progress close"); };
    blocksAtStart_ = liveBlockCount();
  }

  void TearDown() override {
    freeAllRoutePoints();
    EXPECT_EQ(liveBlockCount(), blocksAtStart_);
    setExportView(nullptr);
    evaluateExportField = evaluateAllItineraries;
    recordingTries = TryPolicy{};
    engineHooks = EngineHooks{};
    for (auto& route : routeObjects) route = nullptr;
    for (MRV::Itinerary*& route : routes_) {
      delete route;
      route = nullptr;
    }
    setWindowSystem(nullptr);
    previewWindow = NO_WINDOW;
    placedPreviewRect = PreviewRect{};
    dialogNesting = 0;
    previewUpToDate = 0;
    playerBarActive = 0;
    animRendering = 0;
    exactFrameEvaluation = 0;
    realtimePlayback = 0;
    mainLayout = MainLayout{};
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    std::memset(&preferences, 0, sizeof preferences);
    currentFrame = 0;
  }

  // Whether route slot r shows itself as the highlighted one.
  static bool highlighted(int slot) { return routeObjects[slot] && routeObjects[slot]->isPickable(); }

  // The editor as the loop must leave it, whichever way it ended.
  void expectEditorBack(int editorMode) {
    EXPECT_EQ(projectHeader.editorMode, editorMode);
    EXPECT_EQ(animRendering, 0);
    EXPECT_EQ(exactFrameEvaluation.load(), 0);
    EXPECT_FALSE(view.offscreen);
    EXPECT_EQ(dialogNesting, 0);
    EXPECT_EQ(placedPreviewRect, (PreviewRect{10, 42, 320, 240}));
    EXPECT_EQ(previewPlayerMode, 0);
    const std::vector<Call> aspects = callsOf("aspect");
    ASSERT_FALSE(aspects.empty());
    EXPECT_EQ(aspects.back().value, 1.0);
    EXPECT_TRUE(highlighted(projectHeader.currentRoute));
    for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
      if (slot != projectHeader.currentRoute) {
        EXPECT_FALSE(highlighted(slot)) << slot;
      }
    }
  }

  FakeView view;
  testkit::GlobeTestHost host_;
  MRV::Itinerary* routes_[2] = {};
  std::unique_ptr<LoggedWindows> windows_;
  int blocksAtStart_ = 0;
};

// A writer that keeps copies of the frames it is handed.
struct KeptFrames {
  RecordingFormat format;
  std::vector<std::vector<std::uint8_t>> frames;
  int failAtFrame = -1;  // the frame whose write fails
  int setUpResult = 0, closes = 0, messages = 0;
};

inline FrameWriter keepingWriter(KeptFrames& kept) {
  FrameWriter w;
  w.context = &kept;
  w.setUp = [](void* c, const RecordingFormat& f) {
    auto& k = *static_cast<KeptFrames*>(c);
    k.format = f;
    log("set up");
    return k.setUpResult;
  };
  w.writeFrame = [](void* c, const RecordedFrame& frame) {
    auto& k = *static_cast<KeptFrames*>(c);
    log("write", frame.number, frame.width, frame.height);
    if (int(k.frames.size()) == k.failAtFrame) return -1;
    k.frames.emplace_back(frame.pixels, frame.pixels + std::size_t(frame.width) * frame.height * 3);
    return 0;
  };
  w.close = [](void* c) {
    ++static_cast<KeptFrames*>(c)->closes;
    log("close");
    return 0;
  };
  w.message = [](void* c) {
    ++static_cast<KeptFrames*>(c)->messages;
    log("writer message");
  };
  return w;
}

}  // namespace exporttest
