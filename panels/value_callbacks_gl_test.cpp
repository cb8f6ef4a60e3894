// The camera page's knobs on a real globe view: each changes one value of
// the viewpoint and keeps the other five.
#include <gtest/gtest.h>

#include <cstring>

#include "app/camera_viewpoint.h"
#include "app/export_hooks.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "panels/value_callbacks.h"
#include "view/scene_manager_test_window.h"

namespace {

class GlCameraKnobs : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(320, 240);
    if (!viewOpen()) return;
    sceneManager = manager.get();
    setProjectDefaults();
    exportHooks = ExportHooks{};
    routeSlots[CAMERA_SLOT].tracks[0].keyCount = 1;  // a camera point
  }
  void TearDown() override {
    sceneManager = nullptr;
    routeSlots[CAMERA_SLOT].tracks[0].keyCount = 0;
    std::memset(cameraValues, 0, sizeof cameraValues);
    setProjectDefaults();
    GlobeViewWindow::TearDown();
  }
  CameraViewpoint view() {
    CameraViewpoint v;
    EXPECT_TRUE(getCameraViewpoint(&v));
    return v;
  }
};

TEST_F(GlCameraKnobs, EachKnobMovesItsOwnValue) {
  if (!viewOpen()) return;
  struct Case {
    int knob, value;
    double CameraViewpoint::*moved;
    double degrees;
  };
  const Case cases[] = {
      {321, 600, &CameraViewpoint::longitude, 10.0},  // arc minutes
      {324, -300, &CameraViewpoint::latitude, -5.0},
      {330, 455, &CameraViewpoint::heading, 45.5},    // tenths of a degree
      {333, 300, &CameraViewpoint::pitch, 30.0},
      {336, -15, &CameraViewpoint::roll, -1.5},      // the horizon angle
      {327, 4645, &CameraViewpoint::range, 500.0},   // the nearest range
      {229, 4545, &CameraViewpoint::range, 100.0 * 100.0 + 500.0},  // the toolbar's zoom off the Camera page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    setCameraViewpoint({20, 30, 2.0e6, 40, 50, 0});
    const CameraViewpoint before = view();
    panels::knobValueCallback(nullptr, c.knob, c.value);
    CameraViewpoint expected = before;
    expected.*c.moved = c.degrees;
    const CameraViewpoint after = view();
    EXPECT_NEAR(after.latitude, expected.latitude, 1e-6);
    EXPECT_NEAR(after.longitude, expected.longitude, 1e-6);
    EXPECT_NEAR(after.range, expected.range, 1e-3);
    EXPECT_NEAR(after.heading, expected.heading, 1e-6);
    EXPECT_NEAR(after.pitch, expected.pitch, 1e-6);
    EXPECT_NEAR(after.roll, expected.roll, 1e-6);
  }
}

}  // namespace
