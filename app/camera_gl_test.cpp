// The camera steps of the main loop on a real globe view.
#include <gtest/gtest.h>

#include "app/camera_viewpoint.h"
#include "app/knob_arrows.h"
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "platform/clock.h"
#include "scene/route_geometry.h"
#include "view/scene_manager_test_window.h"
#include "view/sun_flares.h"

namespace {

std::uint32_t fakeNow = 100000;

class GlCameraSteps : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(320, 240);
    if (!viewOpen()) return;
    sceneManager = manager.get();
    shellClock = [] { return fakeNow; };
    setProjectDefaults();
    cameraFlight = CameraFlight{};
  }
  void TearDown() override {
    sceneManager = nullptr;
    shellClock = platformMilliseconds;
    cameraFlight = CameraFlight{};
    freeAllRoutePoints();
    for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 0;
    setProjectDefaults();
    currentFrame = 0;
    GlobeViewWindow::TearDown();
  }
  CameraViewpoint view() {
    CameraViewpoint v;
    EXPECT_TRUE(getCameraViewpoint(&v));
    return v;
  }
};

// In simple map mode the camera is put back into the map's bounds within the
// same pass, and the play head does not move.
TEST_F(GlCameraSteps, ALimitFlightEndsInItsPass) {
  if (!viewOpen()) return;
  projectHeader.mapMode = 1;
  const double bounds[4] = {5, 45, 15, 50};  // lower longitude, lower latitude, upper longitude, upper latitude
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  setCameraViewpoint({60, 30, 1.0e6, 10, 20, 0});
  currentFrame = 42;
  keepCameraInMapBounds();
  advanceCameraFlight();
  const CameraViewpoint kept = view();
  EXPECT_NEAR(kept.latitude, 50, 1e-6);
  EXPECT_NEAR(kept.longitude, 15, 1e-6);
  EXPECT_NEAR(kept.range, SIMPLE_MAP_MAX_RANGE, 1e-3);
  EXPECT_NEAR(kept.heading, 10, 1e-6);
  EXPECT_EQ(cameraFlight.active, 0);
  EXPECT_EQ(currentFrame, 42);

  // Inside the bounds nothing starts.
  setCameraViewpoint({47, 10, 2.0e5, 0, 0, 0});
  keepCameraInMapBounds();
  EXPECT_EQ(cameraFlight.active, 0);

  // A running flight that moves the play head is only given the corrected
  // target; its route positions stay.
  cameraFlight.active = 1;
  cameraFlight.startTime = fakeNow;
  double start[6] = {47, 10, 2.0e5, 0, 0, 0};
  std::copy(start, start + 6, cameraFlight.start);
  cameraFlight.frameRouteTime = 0;
  cameraFlight.pointRouteTime = 20000;
  setCameraViewpoint({44, 10, 2.0e5, 0, 0, 0});
  keepCameraInMapBounds();
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_NEAR(cameraFlight.targetLatitude, 45, 1e-6);
  EXPECT_EQ(cameraFlight.frameRouteTime, 0);
  EXPECT_EQ(cameraFlight.pointRouteTime, 20000);
}

// On the camera page the longitude read back stays continuous: 175 then a
// view at -175 stores 185, and whole turns carry over.
TEST_F(GlCameraSteps, TheCameraLongitudeCrossesTheDateLineContinuously) {
  if (!viewOpen()) return;
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 1;
  struct Case {
    double before, view, stored;
  };
  for (const Case& c : {Case{175, -175, 185}, Case{545, -175, 545}, Case{-185, 175, -185}, Case{10, 20, 20}}) {
    cameraValues[0] = c.before;
    setCameraViewpoint({10, c.view, 1.0e6, 0, 0, 0});
    readBackCamera();
    EXPECT_NEAR(cameraValues[0], c.stored, 1e-6) << c.before << " then " << c.view;
    EXPECT_NEAR(cameraValues[1], 10, 1e-6);
  }
}

// The fly-in applies the viewpoint again; outside the camera page the pass
// keeps the editor's viewpoint.
TEST_F(GlCameraSteps, TheEndOfAPassKeepsTheEditorViewpoint) {
  if (!viewOpen()) return;
  setCameraViewpoint({30, 40, 2.0e6, 5, 10, 0});
  flyInCounter = 2;
  continueFlyIn();
  EXPECT_EQ(flyInCounter, 1);
  readBackCamera();
  EXPECT_NEAR(projectHeader.editorViewpoint[0], 30, 1e-6);
  EXPECT_NEAR(projectHeader.editorViewpoint[1], 40, 1e-6);
  EXPECT_NEAR(projectHeader.editorViewpoint[2], 2.0e6, 1e-3);
  flyInCounter = 0;
}

}  // namespace

namespace {

// The stereo settings: the project's mode for the editor, the output
// preference while a frame is rendered for output.
TEST_F(GlCameraSteps, StereoFollowsTheProjectOrTheOutputPreference) {
  if (!viewOpen()) return;
  ASSERT_TRUE(manager->displaySettings.valid());
  osg::DisplaySettings& settings = *manager->displaySettings;  // the process's own
  const float keptSeparation = settings.getEyeSeparation();
  projectHeader.stereoMode = 3;
  applyStereoSettings();
  EXPECT_TRUE(settings.getStereo());
  EXPECT_EQ(settings.getStereoMode(), osg::DisplaySettings::RIGHT_EYE);
  projectHeader.stereoMode = 0;
  applyStereoSettings();
  EXPECT_FALSE(settings.getStereo());
  EXPECT_EQ(settings.getStereoMode(), osg::DisplaySettings::LEFT_EYE);

  exactFrameEvaluation = 1;
  preferences.outputStereo = 1;
  preferences.outputEyeDistance = 65;
  applyStereoSettings();
  EXPECT_TRUE(settings.getStereo());
  EXPECT_EQ(settings.getStereoMode(), osg::DisplaySettings::ANAGLYPHIC);
  EXPECT_FLOAT_EQ(settings.getEyeSeparation(), 0.0065f);
  preferences.outputStereo = 3;  // on, the mode as it was
  applyStereoSettings();
  EXPECT_TRUE(settings.getStereo());
  EXPECT_EQ(settings.getStereoMode(), osg::DisplaySettings::ANAGLYPHIC);
  exactFrameEvaluation = 0;
  preferences.outputStereo = 0;
  projectHeader.stereoMode = 0;
  applyStereoSettings();
  settings.setEyeSeparation(keptSeparation);
}

// The sun-time down arrow switches the flares' callback flag off first, also
// when the time is at its bound and nothing else changes.
TEST_F(GlCameraSteps, TheSunTimeDownArrowSwitchesTheFlaresOff) {
  if (!viewOpen()) return;
  auto* flares = dynamic_cast<MRV::FlareCallback*>(manager->flareCamera->getCullCallback());
  ASSERT_NE(flares, nullptr);
  ASSERT_EQ(flares->getFlag(), 1);
  const int kept = sunTimeOfDay;
  sunTimeOfDay = 0;
  EXPECT_EQ(runKnobArrow(340), 1);
  EXPECT_EQ(flares->getFlag(), 0);
  EXPECT_EQ(sunTimeOfDay, 0);
  sunTimeOfDay = kept;
}

// The camera page's arrows move the view's camera: the position they step,
// and the angle in its place of the viewpoint.
TEST_F(GlCameraSteps, TheCameraArrowsMoveTheView) {
  if (!viewOpen()) return;
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 1;
  setCameraViewpoint({47, 10, 2.0e5, 20, 30, 0});
  viewpointToCameraValues(view(), cameraValues);
  runKnobArrow(322);  // longitude up one arc minute
  EXPECT_NEAR(view().longitude, 601.0 / 60, 1e-6);
  EXPECT_NEAR(view().latitude, 47, 1e-6);
  runKnobArrow(331);  // heading up a tenth
  EXPECT_NEAR(view().heading, 20.1, 1e-6);
  EXPECT_NEAR(view().pitch, 30, 1e-6);
  runKnobArrow(335);  // pitch down a tenth
  EXPECT_NEAR(view().pitch, 29.9, 1e-6);
  EXPECT_NEAR(view().heading, 20.1, 1e-6);
}

}  // namespace
