#pragma once
// Test support of the players: a clock the test sets (or that moves on a
// millisecond at each pause of a thread), a view that counts its renders
// and can take its time over them, and a main window on the headless
// window system with a one-route animation of a given length.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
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
#include "export/playback_clock.h"
#include "export/preview_refresh.h"
#include "export/preview_state.h"
#include "gui/dialog_test_fixture.h"
#include "platform/ui_lock.h"
#include "scene/itinerary.h"
#include "scene/object.h"
#include "scene/testkit/globe_test_host.h"

namespace playbacktest {

// Time stands still unless the test sets it, or, with movesOnPause, goes
// on by a millisecond at each pause of a thread.
class FakeClock : public PlaybackClock {
 public:
  std::uint32_t now() override { return time.load(); }
  void pause() override {
    if (movesOnPause) time.fetch_add(1);
    std::this_thread::yield();
  }
  std::atomic<std::uint32_t> time{0};
  bool movesOnPause = false;
};

// The frames evaluated, in order (every thread evaluates under the UI lock).
inline std::vector<int> evaluatedFrames;
inline std::mutex evaluatedMutex;
inline void logEvaluation(int field, int) {
  std::lock_guard<std::mutex> lock(evaluatedMutex);
  evaluatedFrames.push_back(field / 2);
}
inline std::vector<int> evaluated() {
  std::lock_guard<std::mutex> lock(evaluatedMutex);
  return evaluatedFrames;
}

// Counts its renders; each render may move the clock on (a slow renderer).
class CountingView : public ExportView {
 public:
  int renderFrame(unsigned char*, int, int, int, int, bool) override {
    ++renders;
    if (clock && renderMs) clock->time.fetch_add(renderMs);
    return 1;
  }
  void setSimulationTime(double) override {}
  void setPixelAspect(float) override {}
  void setStereoMode(int) override {}
  void setOffscreen(bool) override {}
  MRV::ObjectSelection* selection() override { return &selected; }
  std::atomic<int> renders{0};
  FakeClock* clock = nullptr;
  std::uint32_t renderMs = 0;
  MRV::ObjectSelection selected;
};

class PlaybackKit : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    for (auto& route : routeObjects) route = nullptr;
    route_ = MRV::createItinerary(&host_);
    routeObjects[0] = route_;
    projectHeader.routeEnabled[0] = 1;
    projectHeader.timeMode = 0;
    projectHeader.frameCount = 30;
    projectHeader.frameRate = 25.0;
    projectHeader.videoWidth = 300;
    projectHeader.videoHeight = 200;
    projectHeader.pixelAspect = 0;
    projectHeader.editorMode = 1;
    mainLayout = MainLayout{};
    placedPreviewRect = PreviewRect{};
    previewPlayerMode = 0;
    quitRequested = 0;
    previewFrame = 0;
    dialogOnWindow = 0;
    animRendering = realtimePlayback = 0;
    exactFrameEvaluation = 0;
    previewWindow = system.createChildWindow(hwnd(), 0, 0, 100, 60);
    evaluatedFrames.clear();
    evaluateExportField = logEvaluation;
    view.clock = &clock;
    setExportView(&view);
    setPlaybackClock(&clock);
    engineHooks = EngineHooks{};
  }

  void TearDown() override {
    setPlaybackClock(nullptr);
    setExportView(nullptr);
    evaluateExportField = evaluateAllItineraries;
    engineHooks = EngineHooks{};
    exportHooks = ExportHooks{};
    for (auto& route : routeObjects) route = nullptr;
    delete route_;
    route_ = nullptr;
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    mainLayout = MainLayout{};
    placedPreviewRect = PreviewRect{};
    previewPlayerMode = 0;
    previewWindow = NO_WINDOW;
    quitRequested = 0;
    previewFrame = 0;
    playerBarActive = 0;
    animRendering = realtimePlayback = 0;
    exactFrameEvaluation = 0;
    DialogKit::TearDown();
  }

  // The animation's length: 0 leaves the route out.
  void setFrames(int frames) {
    projectHeader.routeEnabled[0] = frames > 0 ? 1 : 0;
    projectHeader.frameCount = frames;
    ASSERT_EQ(countTotalFrames(), frames);
  }
  void post(char16_t c) { system.postChar(hwnd(), c); }
  void press(int x, int y) { system.postMouse(hwnd(), PM_LEFT_DOWN, x, y); }
  void release(int x, int y) { system.postMouse(hwnd(), PM_LEFT_UP, x, y); }
  void moveTo(int x, int y) { system.postMouse(hwnd(), PM_MOUSE_MOVE, x, y); }

  FakeClock clock;
  CountingView view;
  testkit::GlobeTestHost host_;
  MRV::Itinerary* route_ = nullptr;
};

}  // namespace playbacktest
