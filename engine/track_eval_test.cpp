#include "engine/track_eval.h"

#include <cmath>
#include <limits>

#include "engine/track_eval_fixture.h"

namespace {

using tracktest::TrackTest;

class TrackEvalTest : public TrackTest {};

// Three keys on one track at the given times (distance positions equal).
void threeKeys(int type, double v0, double v1, double v2) {
  TrackTest::makeSlot(0, {0, 0, 0}, {0, 0, 0});
  TrackTest::setTrack(0, 5, {{0, v0, type, 0}, {10000, v1, type, 0}, {20000, v2, type, 0}});
}

TEST_F(TrackEvalTest, SegmentKindsFollowTheEndKeyType) {
  struct Case {
    int type;
    double position, expected;
  } cases[] = {
      {KEY_SMOOTH, 5000, 6.25},  // Hermite: 5 + 1.25 from the start tangent of 10
      {KEY_CORNER, 5000, 5.0},   // zero tangents
      {KEY_FLAT, 5000, 5.0},
      {KEY_LINEAR, 5000, 5.0},
      {KEY_LINEAR, 2500, 2.5},
      {KEY_HOLD, 5000, 0.0},     // the start value over the whole segment
      {KEY_HOLD, 15000, 10.0},
      {KEY_NONE, 5000, 0.0},     // a route segment ending at "no key"
      {7, 5000, 0.0},
  };
  for (const Case& c : cases) {
    threeKeys(c.type, 0, 10, 0);
    routePosition[0] = c.position;
    EXPECT_NEAR(evaluateRouteTrack(5), c.expected, 1e-9) << "type " << c.type << " at " << c.position;
  }
}

TEST_F(TrackEvalTest, CatmullRomTangentsUseBothNeighbours) {
  makeSlot(0, {0, 0, 0, 0}, {0, 0, 0, 0});
  setTrack(0, 5, {{0, 0, 0, 0}, {5000, 10, 0, 0}, {10000, 0, 0, 0}, {20000, 10, 0, 0}});
  const double d[] = {0, 5000, 10000, 20000};
  std::copy(d, d + 4, distancePositions[0]);
  routePosition[0] = 7500;
  // m0 = (0 - 0) x 5000 / 10000 = 0, m1 = (10 - 10) x 5000 / 15000 = 0.
  EXPECT_NEAR(evaluateRouteTrack(5), 5.0, 1e-9);
}

TEST_F(TrackEvalTest, KeyPositionsStartTheFollowingSegment) {
  threeKeys(KEY_SMOOTH, 3, 10, 7);
  for (double p : {0.0, 10000.0, 20000.0, 25000.0, -5.0}) {
    routePosition[0] = p;
    const double expected = p <= 0 ? 3 : p < 20000 ? 10 : 7;
    EXPECT_DOUBLE_EQ(evaluateRouteTrack(5), expected) << p;
  }
}

TEST_F(TrackEvalTest, SingleKeyAndEmptyTracksHaveDefinedValues) {
  makeSlot(0, {12}, {34});
  setTrack(0, 5, {{0, 42, KEY_SMOOTH, 0}});
  routePosition[0] = 9000;
  EXPECT_EQ(evaluateRouteTrack(5), 42);
  EXPECT_EQ(evaluateTrackLinear(5), 42);
  double lon = 0, lat = 0;
  evaluateRoutePosition(&lon, &lat);
  EXPECT_EQ(lon, 12);
  EXPECT_EQ(lat, 34);
  routeSlots[0].tracks[6].keyCount = 0;
  EXPECT_EQ(evaluateRouteTrack(6), 0.0);
  // A key count from a damaged file is kept inside the table.
  routeSlots[0].tracks[6].keyCount = -7;
  EXPECT_EQ(evaluateRouteTrack(6), 0.0);
  EXPECT_EQ(evaluateRouteTrack(99), 0.0);
}

TEST_F(TrackEvalTest, EasedSegments) {
  makeSlot(0, {0, 0}, {0, 0});
  // From a smooth key into an eased one: time control points 0, 6666.7, 20000.
  setTrack(0, 5, {{0, 0, KEY_SMOOTH, 0}, {20000, 10, KEY_EASED, 0}});
  routePosition[0] = 5000;
  EXPECT_NEAR(evaluateRouteTrack(5), 1.1779070890786447, 1e-4);
  // Two eased keys in a row are linear in time.
  setTrack(0, 5, {{0, 0, KEY_EASED, 0}, {20000, 10, KEY_EASED, 0}});
  for (double p : {2500.0, 5000.0, 17000.0}) {
    routePosition[0] = p;
    EXPECT_NEAR(evaluateRouteTrack(5), p / 2000.0, 1e-4) << p;
  }
}

TEST_F(TrackEvalTest, BisectionEndsForATargetOutsideTheSegment) {
  const TrackKey start{0, 0, KEY_SMOOTH, 0}, end{1000, 10, KEY_EASED, 0};
  EXPECT_NEAR(evaluateEasedSegment(start, end, 5000), 10.0, 1e-6);  // clings to the end
  EXPECT_NEAR(evaluateEasedSegment(start, end, -5000), 0.0, 1e-6);
  double lo = 0, hi = 1;
  const double s = solveBezierTime(&lo, &hi, 0, 0, 1000, 1000, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(s >= 0 && s <= 1);
}

TEST_F(TrackEvalTest, RemapFromKeyTimesToDistancePositions) {
  makeSlot(0, {0, 0, 0}, {0, 0, 0}, KEY_LINEAR);
  setTrack(0, 5, {{0, 0, KEY_LINEAR, 0}, {10000, 10, KEY_LINEAR, 0}, {20000, 20, KEY_LINEAR, 0}});
  distancePositions[0][1] = 5000;  // the middle point is a quarter of the way by distance
  routePosition[0] = 5000;         // halfway to it in time: v = 2500
  EXPECT_NEAR(evaluateRouteTrack(5), 5.0, 1e-9);
  routePosition[0] = 15000;        // v = 12500, u = 0.5 of the second segment
  EXPECT_NEAR(evaluateRouteTrack(5), 15.0, 1e-9);
  // Two keys at one time: the remap stays on the first key's distance.
  routeSlots[0].tracks[5].keys[1].time = 0;
  routePosition[0] = 0.0;
  EXPECT_TRUE(std::isfinite(evaluateRouteTrack(5)));
}

TEST_F(TrackEvalTest, CameraTrackPassesOverKeysWithoutValue) {
  makeSlot(CAMERA_SLOT, {0, 0, 0}, {0, 0, 0}, KEY_LINEAR);
  setTrack(CAMERA_SLOT, 4,
           {{0, 100, KEY_LINEAR, 0}, {10000, 999, KEY_NONE, 0}, {20000, 300, KEY_LINEAR, 0}});
  routePosition[CAMERA_SLOT] = 10000;
  EXPECT_NEAR(evaluateCameraTrack(4), 200.0, 1e-9);
  routePosition[CAMERA_SLOT] = 5000;
  EXPECT_NEAR(evaluateCameraTrack(4), 150.0, 1e-9);
  // Zero-length key interval: the remap takes the key's distance.
  routeSlots[CAMERA_SLOT].tracks[4].keys[1].time = 0;
  routeSlots[CAMERA_SLOT].tracks[4].keys[2].time = 0;
  routePosition[CAMERA_SLOT] = 0;
  EXPECT_NEAR(evaluateCameraTrack(4), 100.0, 1e-9);
}

TEST_F(TrackEvalTest, LinearTrackInterpolatesByKeyTime) {
  makeSlot(0, {0, 0, 0}, {0, 0, 0});
  setTrack(0, 5, {{0, 0, 0, 0}, {4000, 8, 0, 0}, {20000, 0, 0, 0}});
  struct {
    double p, expected;
  } cases[] = {{0, 0}, {1000, 2}, {4000, 8}, {12000, 4}, {20000, 0}, {30000, 0}, {-1, 0}};
  for (auto c : cases) {
    routePosition[0] = c.p;
    EXPECT_NEAR(evaluateTrackLinear(5), c.expected, 1e-12) << c.p;
  }
}

TEST_F(TrackEvalTest, GlobePathStaysContinuousAcrossTheDateLine) {
  makeSlot(0, {179, 181}, {0, 0}, KEY_LINEAR);
  routePosition[0] = 10000;
  double lon = 0, lat = 99;
  evaluateRoutePosition(&lon, &lat);
  EXPECT_NEAR(lon, 180.0, 1e-9);  // not -180
  EXPECT_NEAR(lat, 0.0, 1e-9);
  routePosition[0] = 5000;  // a quarter of the chord, seen from the centre
  evaluateRoutePosition(&lon, &lat);
  EXPECT_NEAR(lon, 180.0 - std::atan(0.5 * std::tan(tracktest::RAD)) / tracktest::RAD, 1e-9);
  // On the equator a smooth segment between two points is the great circle too.
  makeSlot(0, {10, 20}, {0, 0}, KEY_SMOOTH);
  routePosition[0] = 10000;
  evaluateRoutePosition(&lon, &lat);
  EXPECT_NEAR(lon, 15.0, 1e-9);
  // Without a view the outputs stay untouched.
  trackViewHooks.latLongHeightToXYZ = nullptr;
  lon = lat = -1;
  evaluateRoutePosition(&lon, &lat);
  EXPECT_EQ(lon, -1);
}

TEST_F(TrackEvalTest, CameraPositionWritesTheCameraValues) {
  makeSlot(CAMERA_SLOT, {-170, 170}, {10, 10}, KEY_LINEAR);
  routeSlots[CAMERA_SLOT].tracks[2].keys[1].value = 190;
  routePosition[CAMERA_SLOT] = 0;
  evaluateCameraPosition();
  EXPECT_NEAR(cameraValues[0], -170, 1e-9);
  EXPECT_NEAR(cameraValues[1], 10, 1e-9);
}

TEST_F(TrackEvalTest, HeadObjectTrackRunsBetweenChangePoints) {
  makeSlot(0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, KEY_LINEAR);
  setTrack(0, 8,
           {{0, 100, 3, 0}, {5000, 500, 3, 0}, {10000, 200, 3, 0}, {15000, 700, 3, 0}, {20000, 50, 3, 0}});
  const int states[] = {1, 0, 3, 2, 3};  // object, nothing, change, new object, change
  for (int i = 0; i < 5; ++i) point(0, i).headObjectKind = std::int16_t(states[i]);
  routePosition[0] = 5000;  // from point 0 to the change at point 2, passing point 1
  EXPECT_NEAR(evaluateHeadObjectTrack(8), 150.0, 1e-9);
  routePosition[0] = 12000;  // a new object begins at point 3: the change's value holds
  EXPECT_NEAR(evaluateHeadObjectTrack(8), 200.0, 1e-9);
  routePosition[0] = 17500;
  EXPECT_NEAR(evaluateHeadObjectTrack(8), 375.0, 1e-9);
}

TEST_F(TrackEvalTest, CameraPresetTracks) {
  setCameraPresetKeys();
  struct {
    int preset, track;
    double position, defaultValue, expected;
  } cases[] = {
      {0, 0, 5000, 1234, 1234},     // no keys: the default
      {0, 2, 5000, 0, 0},
      {3, 1, 12345, 0, 70},         // a single key
      {4, 2, 10000, 0, 90},         // Hermite with end tangents 180: 90 at the middle
      {4, 2, 20000, 0, 180},
      {5, 2, 20000, 0, -180},
      {6, 0, 2000, 1000, (21576525.0 + 1000) * 0.5},  // the 0 at 4000 is the default
      {6, 0, 10000, 777, 777},      // a stored 0 stands for the default
      {6, 0, 30000, 9, 21576525},   // beyond the last key
      {-1, 0, 0, 5, 5},
  };
  for (auto c : cases)
    EXPECT_NEAR(evaluateCameraPresetTrack(c.preset, c.track, c.position, c.defaultValue), c.expected, 1e-6)
        << c.preset << "/" << c.track << " at " << c.position;
}

TEST_F(TrackEvalTest, LongitudeUnwrapping) {
  struct {
    double previous, longitude, expected;
  } cases[] = {{179, -179, 181}, {350, 185, 185}, {-170, 185, -175}, {725, 185, 545}, {0, 10, 10}, {-181, 179, -181}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(unwrapLongitude(c.previous, c.longitude), c.expected) << c.previous;
}

}  // namespace
