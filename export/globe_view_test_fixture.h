#pragma once
// The real globe view on the test X server for the tests that render: a
// main window with the preview child in it, the scene manager attached to
// the child as the shell's view, a one-route project of the video's size and
// a scene that stands still (the evaluation does nothing, the clock is
// stopped, the camera looks down from 12,000 km).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_evaluation.h"
#include "export/export_view.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

class GlobeViewTest : public ::testing::Test {
 protected:
  struct Layout {
    int mainX = 0, mainY = 0, mainWidth = 0, mainHeight = 0;
    int previewWidth = 0, previewHeight = 0;  // at the main window's origin
    int videoWidth = 0, videoHeight = 0;
  };

  // Skips the test without a display or GL; the caller returns when
  // IsSkipped() or HasFatalFailure().
  void openView(const Layout& l) {
    system_ = openX11WindowSystem();
    if (!system_) GTEST_SKIP() << "no X display";
    MRV_REQUIRE_GL();
    setWindowSystem(system_);
    freeAllRoutePoints();
    setProjectDefaults();
    std::memset(&preferences, 0, sizeof preferences);
    top_ = system_->createWindow(l.mainX, l.mainY, l.mainWidth, l.mainHeight, u"main window");
    system_->showWindow(top_, SHOW_NORMAL);
    previewWindow = system_->createChildWindow(top_, 0, 0, l.previewWidth, l.previewHeight);
    system_->showWindow(previewWindow, SHOW_NORMAL);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    view_ = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    view_->pictureFolder = MAREVIA_STAGE_DIR "/";
    ASSERT_NE(view_->attachToWindow(previewWindow, 2), 0);
    sceneManager = view_.get();
    mainLayout = MainLayout{};
    mainLayout.previewWidth = l.previewWidth;
    mainLayout.previewHeight = l.previewHeight;
    placePreviewAtLayout(0);

    projectHeader.videoWidth = l.videoWidth;
    projectHeader.videoHeight = l.videoHeight;
    projectHeader.frameRate = 25;
    projectHeader.fieldOrder = 0;
    projectHeader.pixelAspect = 0;
    projectHeader.timeMode = 0;
    projectHeader.frameCount = 1;
    route_ = MRV::createItinerary(view_.get());
    routeObjects[0] = route_;
    projectHeader.routeEnabled[0] = 1;
    evaluateExportField = [](int, int) {};
    view_->stopClock();
    view_->flyToViewpoint(20, 10, 1.2e7, 0, -90, 0);
  }

  void closeView() {
    evaluateExportField = evaluateAllItineraries;
    routeObjects[0] = nullptr;
    delete route_;
    route_ = nullptr;
    sceneManager = nullptr;
    view_.reset();
    previewWindow = NO_WINDOW;
    placedPreviewRect = PreviewRect{};
    dialogNesting = 0;
    mainLayout = MainLayout{};
    setProjectDefaults();
    std::memset(&preferences, 0, sizeof preferences);
    if (system_ && top_ != NO_WINDOW) system_->destroyWindow(top_);
    top_ = NO_WINDOW;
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

  WindowSystem* system_ = nullptr;
  WindowHandle top_ = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> view_;
  MRV::Itinerary* route_ = nullptr;
};
