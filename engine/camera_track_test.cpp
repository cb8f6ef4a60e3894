/*
 * Tests the camera through its effects on the global document and on two hooks of the view. The
 * fixture replaces the fly-to hook with one that keeps the last view and counts the calls, and the
 * viewpoint hook with one that answers from viewNow. Each test builds routes or camera points,
 * sets modes in the project header, calls one of the camera functions and checks the globals, the
 * camera slot or the recorded flight. Point values are chosen so that a number tells which track
 * and point it came from.
 */
#include "engine/camera_track.h"

#include <cmath>
#include <cstdint>

#include "engine/track_eval_fixture.h"

namespace {

using tracktest::TrackTest;

// The last view flown to, in the hook's order: latitude, longitude, range, heading, pitch, roll.
double flown[6];
int flights = 0;
// What the view reports as its present viewpoint. It outlives a test, so a test that changes it
// must set it back.
double viewNow[6] = {0, 0, 0, 0, 0, 0};

class CameraTrackTest : public TrackTest {
 protected:
  // The base fixture runs first and the hooks are set after it, so its own setup cannot replace
  // them. The lambdas capture nothing and reach the file's globals directly.
  void SetUp() override {
    TrackTest::SetUp();
    flights = 0;
    trackViewHooks.flyToViewpoint = [](double lat, double lon, double range, double heading, double pitch,
                                       double roll) {
      const double v[6] = {lat, lon, range, heading, pitch, roll};
      std::copy(v, v + 6, flown);
      ++flights;
    };
    trackViewHooks.getViewpoint = [](double v[6]) {
      std::copy(viewNow, viewNow + 6, v);
      return true;
    };
  }

  // Camera points with their six values in tracks 2-7 and travel frames.
  static void cameraPoints(std::initializer_list<double> longitudes, std::initializer_list<int> travel) {
    // The same list serves as longitudes and latitudes, so a point at longitude 3 also lies at
    // latitude 3.
    makeSlot(CAMERA_SLOT, longitudes, longitudes);
    int i = 0;
    for (int frames : travel) {
      RoutePoint& p = point(CAMERA_SLOT, i);
      p.type = 1;
      p.travelSet = 1;
      p.travelFrames = frames;
      // Pause, acceleration and braking differ from point to point (point 2 has 4, 12 and 22), so
      // a mixed-up index shows.
      p.stopFrames = 2 * i;
      p.accelerationPercent = 10 + i;
      p.brakingPercent = 20 + i;
      p.year = 2013;
      p.dayOfYear = std::int16_t(i);
      p.timeOfDay = std::int16_t(60 * i);
      // The hundreds name the track and the units the point: 402 is the range track of point 2.
      for (int t = 4; t < 8; ++t) routeSlots[CAMERA_SLOT].tracks[t].keys[i].value = 100.0 * t + i;
      ++i;
    }
  }
};

// The stored longitude may leave the usual range: from 725 the new 185 becomes 545, 180 degrees
// away and not 540.
TEST_F(CameraTrackTest, ViewpointLongitudeNeverJumpsAWholeTurn) {
  struct {
    double old, longitude, expected;
  } cases[] = {{350, 185, 185}, {-170, 185, -175}, {725, 185, 545}, {0, -10, -10}};
  for (auto c : cases) {
    cameraValues[0] = c.old;
    setViewpointPosition(10, c.longitude);
    EXPECT_DOUBLE_EQ(cameraValues[0], c.expected) << c.old;
    EXPECT_EQ(cameraValues[1], 10);
  }
}

TEST_F(CameraTrackTest, AutomaticCameraRangeFollowsTheRouteExtent) {
  // Spans of 10 and 4 degrees: the larger less 0.5 is 9.5, the value expected at the neutral zoom
  // of 1000.
  makeSlot(0, {0, 10, 5}, {40, 44, 42});
  struct {
    int zoom, mapMode;
    double v;
  } cases[] = {{1000, 0, 9.5}, {900, 0, 11.3}, {900, 1, 9.518}, {1100, 0, 7.7}};
  for (auto c : cases) {
    projectHeader.zoomCorrection = std::int16_t(c.zoom);
    projectHeader.mapMode = std::int16_t(c.mapMode);
    EXPECT_NEAR(automaticCameraRange(), c.v * 21576025.0 / 180.0 + 500.0, 1e-6) << c.zoom;
  }
}

// Both modes return 3 and keep the two camera points made here, while the preset tracks are filled
// all the same.
TEST_F(CameraTrackTest, ManualAndStaticModesOnlySetThePresets) {
  cameraPoints({1, 2}, {0, 10});
  for (int mode : {CAMERA_MANUAL, CAMERA_STATIC}) {
    projectHeader.cameraMode = std::int16_t(mode);
    EXPECT_EQ(initGlobalTracks(), 3);
    EXPECT_EQ(slotPointCount(CAMERA_SLOT), 2);
  }
  EXPECT_EQ(cameraPresetTracks[8][3].keyCount, 4);
  EXPECT_EQ(cameraPresetTracks[8][3].keys[2].value, -30);
  EXPECT_EQ(cameraPresetTracks[6][0].keys[3].type, KEY_LINEAR);
}

TEST_F(CameraTrackTest, AutomaticCameraTakesTheStopoversOfRouteZero) {
  // Points 0 and 2 are made stopovers and point 3 is the last, so point 1 alone is left out. This
  // relies on autoCameraAllPoints being 0 in the fixture's header.
  makeSlot(0, {0, 1, 2, 3}, {10, 11, 12, 13});  // key times 0, 6666.7, 13333.3, 20000
  point(0, 0).type = 1;
  point(0, 2).type = 1;
  point(0, 2).headFadeInEffect = 1;
  point(0, 2).headFadeInFrames = 5;
  point(0, 2).stopFrames = 3;
  point(0, 2).stopText = 77;  // the route point's own scene text
  projectHeader.frameCount = 100;
  projectHeader.autoCameraPreset = 3;  // pitch 70
  // Deliberately past the three camera points to come; the rebuild must pull it back to 2.
  projectHeader.currentPoint[CAMERA_SLOT] = 7;
  projectHeader.defaultYear = 2001;
  ASSERT_EQ(initGlobalTracks(), 0);
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 3);
  // The source index of each camera point and its frames: 100 * 13333.3 / 20000 is cut to 66, and
  // the last point takes the other 34.
  const int from[] = {0, 2, 3}, travel[] = {0, 66, 34};
  // Preset 3 has no range keys, so each point gets the computed range for the widest span, 3
  // degrees.
  const double range = (3 - 0.5) * 21576025.0 / 180.0 + 500.0;
  for (int n = 0; n < 3; ++n) {
    const RoutePoint& p = point(CAMERA_SLOT, n);
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.travelSet, 1);
    EXPECT_EQ(p.travelFrames, travel[n]) << n;
    EXPECT_EQ(p.stopText, 0u);
    const Track* t = routeSlots[CAMERA_SLOT].tracks;
    EXPECT_EQ(t[2].keys[n].value, from[n]);
    EXPECT_EQ(t[3].keys[n].value, 10 + from[n]);
    EXPECT_EQ(t[2].keys[n].time, keyTime(0, from[n]));
    EXPECT_NEAR(t[4].keys[n].value, range, 1e-6);
    EXPECT_EQ(t[4].keys[n].type, KEY_LINEAR);
    EXPECT_EQ(t[5].keys[n].value, 70);
    EXPECT_EQ(t[6].keys[n].value, 0);
    EXPECT_EQ(distancePositions[CAMERA_SLOT][n], distancePositions[0][from[n]]);
  }
  // A pause of 3 plus 5 frames of fade-in.
  EXPECT_EQ(point(CAMERA_SLOT, 1).stopFrames, 8);
  EXPECT_EQ(point(CAMERA_SLOT, 1).headFadeInEffect, 0);
  EXPECT_EQ(point(0, 2).headFadeInEffect, 1);  // the route keeps its own
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 2);
  EXPECT_EQ(projectHeader.sunDateFixed, 1);
  EXPECT_EQ(sunYear, 2001);
  // The made-up text handle is taken back, as no scene text stands behind it.
  point(0, 2).stopText = 0;
}

TEST_F(CameraTrackTest, SimpleCameraTakesEveryPointWithThePresentView) {
  makeSlot(0, {0, 1, 2}, {0, 0, 0});
  projectHeader.cameraMode = CAMERA_SIMPLE;
  // Only the last four values should reach the camera points; longitude and latitude come from the
  // route.
  const double values[6] = {0, 0, 5000, 45, 90, 3};
  std::copy(values, values + 6, cameraValues);
  ASSERT_EQ(initGlobalTracks(), 0);
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 3);
  for (int t = 4; t < 8; ++t) EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[t].keys[1].value, values[t - 2]);
}

TEST_F(CameraTrackTest, CameraPointsAreAppliedWithTheirFramesAndDate) {
  cameraPoints({1, 2, 3}, {0, 10, 20});
  projectHeader.editorMode = 3;
  projectHeader.cameraMode = CAMERA_MANUAL;
  exactFrameEvaluation = 1;
  gotoCameraPoint(2);
  EXPECT_EQ(cameraValues[0], 3);
  EXPECT_EQ(cameraValues[2], 402);
  // Travel of 0, 10 and 20 frames plus the pauses of points 0 and 1. The pause of point 2 itself,
  // 4 frames, is not counted.
  EXPECT_EQ(currentFrame, 0 + 10 + 20 + 0 + 2);
  EXPECT_EQ(newCameraPointPause, 4);
  EXPECT_EQ(newCameraPointAcceleration, 12);
  EXPECT_EQ(newCameraPointBraking, 22);
  EXPECT_EQ(sunDayOfYear, 2);
  EXPECT_EQ(sunTimeOfDay, 120);
  // latitude, longitude, range, heading, pitch, roll
  const double expected[6] = {3, 3, 402, 602, 502, 702};
  // The heading 602 is from track 6 and the pitch 502 from track 5, so this also checks that the
  // two change places on the way to the hook.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(flown[i], expected[i]) << i;
  // Static camera: point 0, frame 0, the project's date.
  projectHeader.cameraMode = CAMERA_STATIC;
  projectHeader.defaultDayOfYear = 200;
  // Asks for point 2 again, but static mode must answer with point 0.
  gotoCameraPoint(2);
  EXPECT_EQ(cameraValues[0], 1);
  EXPECT_EQ(currentFrame, 0);
  EXPECT_EQ(newCameraPointPause, 0);
  EXPECT_EQ(sunDayOfYear, 200);
}

TEST_F(CameraTrackTest, OutsideTheCameraPageTheEditorCameraReturns) {
  cameraPoints({1, 2}, {0, 10});
  projectHeader.editorMode = 0;
  const double editor[5] = {48, 11, 9000, 30, -20};
  std::copy(editor, editor + 5, projectHeader.editorViewpoint);
  projectHeader.editorViewpointSixth = 4;
  // A marker value: flying to the editor's camera must not write to cameraValues.
  cameraValues[0] = 77;
  gotoCameraPoint(1);
  const double expected[6] = {48, 11, 9000, 30, -20, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(flown[i], expected[i]) << i;
  EXPECT_EQ(cameraValues[0], 77);  // the animated camera is left alone
}

TEST_F(CameraTrackTest, TrackAtTheCurrentFrame) {
  cameraPoints({0, 10}, {0, 100});
  // Without acceleration and braking, and with linear keys below, easing leaves the position as it
  // is and the expected values are plain quarters.
  for (int k = 0; k < 2; ++k) point(CAMERA_SLOT, k).accelerationPercent = point(CAMERA_SLOT, k).brakingPercent = 0;
  for (int t = 2; t < 8; ++t)
    for (int k = 0; k < 2; ++k) routeSlots[CAMERA_SLOT].tracks[t].keys[k].type = KEY_LINEAR;
  projectHeader.editorMode = 3;
  projectHeader.cameraMode = CAMERA_MANUAL;
  projectHeader.frameCount = 100;
  currentFrame = 25;
  // An arbitrary position that the call must put back after using its own.
  routePosition[CAMERA_SLOT] = 777;
  applyCameraTrackAtFrame();
  // A quarter of the way from 0 to 10; the range goes likewise from 400 to 401.
  EXPECT_NEAR(cameraValues[0], 2.5, 1e-9);  // route position 5000 of 20000
  EXPECT_NEAR(cameraValues[2], 400.25, 1e-9);
  EXPECT_EQ(routePosition[CAMERA_SLOT], 777);
  EXPECT_EQ(flights, 1);
  projectHeader.frameCount = 0;  // no division by zero frames
  applyCameraTrackAtFrame();
  EXPECT_NEAR(cameraValues[0], 0.0, 1e-9);
}

// In the frame before a boundary that two close camera points straddle, the
// scene date along the track is the first point's, not a year beyond the int
// range.
TEST_F(CameraTrackTest, SceneDateAlongTheTrackStaysAtThePointsDates) {
  cameraPointsAcrossAFrameBoundary();
  projectHeader.cameraMode = CAMERA_MANUAL;
  projectHeader.viewSwitch = 1;
  currentFrame = 24;  // route position 4800
  applyCameraTrackAtFrame();
  EXPECT_EQ(sunYear, 2000);
  EXPECT_EQ(sunDayOfYear, 10);
  EXPECT_EQ(sunTimeOfDay, 75);
}

// A camera point without its own travel time between two timed points of
// route 0 whose stored times lie half a unit apart gets its share of 10^6
// frames times 10^4: held at the int range's end.
TEST_F(CameraTrackTest, AutomaticTravelFramesStayWithinTheIntRange) {
  makeSlot(0, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0});
  // The times are out of order on purpose: point 3 lies half a unit after point 1, although point
  // 2 between them is at 15000.
  const double times[5] = {0, 10000, 15000, 10000.5, 20000};
  for (int i = 0; i < 5; ++i)
    for (Track& track : routeSlots[0].tracks) track.keys[i].time = times[i];
  point(0, 1).type = 1;
  point(0, 1).travelSet = 1;
  point(0, 1).travelFrames = 1000000;
  point(0, 3).travelSet = 1;                // timed for the camera, no stop of the route
  point(0, 4).travelFrames = 1000000;       // the last point's, without a set time
  projectHeader.timeMode = 1;
  projectHeader.cameraMode = CAMERA_AUTOMATIC;
  projectHeader.autoCameraAllPoints = 1;
  ASSERT_EQ(initGlobalTracks(), 0);
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 5);
  EXPECT_EQ(point(CAMERA_SLOT, 1).travelFrames, 1000000);
  // The product of 10^10 frames does not fit an int and is held at the largest one.
  EXPECT_EQ(point(CAMERA_SLOT, 2).travelFrames, INT32_MAX);  // 10^6 x 5000 / 0.5
}

TEST_F(CameraTrackTest, EditorViewShowsTheNearestPointWithCameraKeys) {
  cameraPoints({1, 2, 3}, {0, 10, 20});
  projectHeader.cameraMode = CAMERA_AUTOMATIC;
  projectHeader.currentPoint[CAMERA_SLOT] = 2;
  projectHeader.currentRoute = 0;
  projectHeader.currentPoint[0] = 2;
  // Takes the key away from the current point, so the search must step back to point 1, whose
  // longitude is 2.
  routeSlots[CAMERA_SLOT].tracks[2].keys[2].type = KEY_NONE;
  applyCameraTrackAtFrame();
  EXPECT_EQ(cameraValues[0], 2);
  // Point 1 is reached after its 10 travel frames and the empty pause of point 0.
  EXPECT_EQ(currentFrame, 10 + 0);
}

TEST_F(CameraTrackTest, FlightRecordStartsNextToTheTarget) {
  makeSlot(0, {10, 20}, {5, 6});
  projectHeader.currentPoint[0] = 1;
  projectHeader.frameCount = 200;
  currentFrame = 50;
  const double view[6] = {1, 350, 1000, 0, 0, 0};
  std::copy(view, view + 6, viewNow);
  beginCameraFlight(0, 0, 0);
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_EQ(cameraFlight.targetLongitude, 20);
  EXPECT_EQ(cameraFlight.targetLatitude, 6);
  // 350 and -10 are the same meridian, but only -10 lies within half a turn of the target 20.
  EXPECT_NEAR(cameraFlight.start[1], -10, 1e-9);
  EXPECT_NEAR(cameraFlight.frameRouteTime, 5000, 1e-9);  // u = 20000 / 400
  beginCameraFlight(1, -170, 3);
  // From 350 to -170 is 520 degrees, which less one whole turn is 160.
  EXPECT_NEAR(cameraFlight.start[1], -10, 1e-9);  // 160 degrees from -170
  // No frames at all: no division by zero.
  projectHeader.frameCount = 0;
  beginCameraFlight(1, 0, 0);
  EXPECT_EQ(cameraFlight.frameRouteTime, 0);
  // Restores the shared view for the tests that follow.
  std::fill(viewNow, viewNow + 6, 0.0);
}

}  // namespace
