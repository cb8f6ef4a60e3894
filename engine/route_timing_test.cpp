#include "engine/route_timing.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/track_eval_fixture.h"

namespace {

using tracktest::TrackTest;

class RouteTimingTest : public TrackTest {
 protected:
  static void timedStop(int slot, int index, int travel, int type = 1) {
    point(slot, index).type = std::int16_t(type);
    point(slot, index).travelSet = 1;
    point(slot, index).travelFrames = travel;
  }
  static void expectKeyTimes(int slot, std::initializer_list<double> times) {
    int i = 0;
    for (double t : times) {
      for (int track = 0; track < TRACK_COUNT; ++track)
        EXPECT_EQ(keyTime(slot, i, track), t) << "point " << i << " track " << track;
      ++i;
    }
  }
};

TEST_F(RouteTimingTest, TotalModeSpacesPointsByDistance) {
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 6666, 20000});
  EXPECT_NEAR(distancePositions[0][1], 20000.0 / 3, 1e-3);
  EXPECT_EQ(distancePositions[0][2], 20000);
  // 1 and 3 degrees along the equator at 111111.11111 m a degree.
  EXPECT_NEAR(pointDistances[1], 111111.11111, 1e-3);
  EXPECT_NEAR(pointDistances[3], 333333.33333, 1e-3);
}

TEST_F(RouteTimingTest, TimeModeSharesTheTimeByTravelFrames) {
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  projectHeader.timeMode = 1;
  timedStop(0, 1, 30);
  timedStop(0, 2, 10, 0);
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 15000, 20000});
  EXPECT_NEAR(distancePositions[0][1], 20000.0 / 3, 1e-3);  // still by distance
}

TEST_F(RouteTimingTest, PointsAfterTheLastTimedStopKeepTheirTimes) {
  makeSlot(0, {0, 1, 2, 3}, {0, 0, 0, 0});
  projectHeader.timeMode = 1;
  timedStop(0, 1, 20);
  point(0, 3).travelFrames = 25;  // counted in the total, but not set
  for (Track& track : routeSlots[0].tracks) track.keys[2].time = 12345;
  retimeCurrentRoute();
  // share = 20 x 20000 / 45
  expectKeyTimes(0, {0, 8888, 12345, 20000});
}

TEST_F(RouteTimingTest, DegenerateInputsGiveDefinedTimes) {
  // A path of length 0: evenly spaced.
  makeSlot(0, {5, 5, 5}, {5, 5, 5});
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 10000, 20000});
  EXPECT_EQ(distancePositions[0][1], 10000);
  // Timed stops without travel frames share the time by distance.
  makeSlot(1, {0, 1, 3}, {0, 0, 0});
  projectHeader.currentRoute = 1;
  projectHeader.timeMode = 2;
  timedStop(1, 1, 0);
  timedStop(1, 2, 0);
  retimeCurrentRoute();
  expectKeyTimes(1, {0, 6666, 20000});
  // Both at once, and coincident timed stops.
  makeSlot(2, {7, 7, 7, 7}, {1, 1, 1, 1});
  projectHeader.currentRoute = 2;
  timedStop(2, 1, 0);
  timedStop(2, 3, 0);
  retimeCurrentRoute();
  expectKeyTimes(2, {0, 6666, 13332, 20000});  // 6666 + 13333.3 / 2
  // One point: first 0, then 20000 as the last key.
  makeSlot(3, {1}, {1});
  projectHeader.currentRoute = 3;
  retimeCurrentRoute();
  expectKeyTimes(3, {20000});
}

// The re-timing writes a key only where a time differs from the new one:
// whatever was changed since the last field, in any one track, is put back.
TEST_F(RouteTimingTest, ReTimingPutsBackWhatChangedSinceTheLastField) {
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  retimeCurrentRoute();
  routeSlots[0].tracks[9].keys[1].time = 6667;
  routeSlots[0].tracks[TRACK_COUNT - 1].keys[2].time = 0;
  routeSlots[0].tracks[4].keys[0].time = -0.0;  // equal to 0, yet another number
  distancePositions[0][1] = 0.0;
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 6666, 20000});
  EXPECT_FALSE(std::signbit(keyTime(0, 0, 4)));
  EXPECT_NEAR(distancePositions[0][1], 20000.0 / 3, 1e-3);
  EXPECT_TRUE(keyTimesUniform[0]);
  EXPECT_TRUE(distancePositionsInOrder[0]);
  const double row[] = {0, 6666, 20000};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(retimedKeyTimes[0][i], row[i]) << i;
}

// Points added or removed between two fields: the path is walked again and
// every key of the new count re-timed.
TEST_F(RouteTimingTest, PointCountChangesBetweenFields) {
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  retimeCurrentRoute();
  // A fourth point at 7 degrees: 20000 x 1 / 7 = 2857.1, 20000 x 3 / 7 = 8571.4.
  for (Track& track : routeSlots[0].tracks) {
    track.keyCount = 4;
    track.keys[3] = TrackKey{0.0, 0.0, KEY_SMOOTH, 0};
  }
  routeSlots[0].tracks[0].keys[3].value = routeSlots[0].tracks[2].keys[3].value = 7;
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 2857, 8571, 20000});
  EXPECT_NEAR(distancePositions[0][2], 60000.0 / 7, 1e-3);
  EXPECT_EQ(retimedKeyTimes[0][2], 8571);
  EXPECT_TRUE(keyTimesUniform[0]);
  // Back to two points: 0 and 20000.
  for (Track& track : routeSlots[0].tracks) track.keyCount = 2;
  retimeCurrentRoute();
  expectKeyTimes(0, {0, 20000});
  EXPECT_EQ(distancePositions[0][1], 20000);
  EXPECT_EQ(retimedKeyTimes[0][1], 20000);
  // A path longer than a double holds: each walk step of the first stretch
  // is 2e304 / 6666 degrees (3.3e305 m), so the sum is infinite after some
  // 540 steps, and so is the length to point 1. Its position is
  // inf x 20000 / inf, not a number: the positions are not in order.
  makeSlot(1, {0, 2e304, 4e304}, {0, 0, 0});
  projectHeader.currentRoute = 1;
  retimeCurrentRoute();
  EXPECT_TRUE(std::isinf(pointDistances[1]));
  EXPECT_TRUE(std::isnan(distancePositions[1][1]));
  EXPECT_FALSE(distancePositionsInOrder[1]);
}

TEST_F(RouteTimingTest, CameraSlotIsAlwaysTimedByTravel) {
  makeSlot(CAMERA_SLOT, {0, 1, 3}, {0, 0, 0});
  for (int i = 0; i < 3; ++i) timedStop(CAMERA_SLOT, i, i == 0 ? 0 : 50);
  projectHeader.currentRoute = CAMERA_SLOT;
  retimeCurrentRoute();
  expectKeyTimes(CAMERA_SLOT, {0, 10000, 20000});
}

TEST_F(RouteTimingTest, RecomputeSetsTheFrameCountInTimeModes) {
  static std::uint64_t fakeRoute;
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  timedStop(0, 1, 30);
  timedStop(0, 2, 10, 0);
  projectHeader.routeEnabled[0] = 1;
  routeObjects[0] = reinterpret_cast<MRV::Itinerary*>(&fakeRoute);
  makeSlot(CAMERA_SLOT, {0, 1}, {0, 0});
  timedStop(CAMERA_SLOT, 1, 25);
  projectHeader.timeMode = 1;
  projectHeader.currentRoute = 4;
  currentFrame = 300;
  recomputeAllTracks();
  EXPECT_EQ(projectHeader.frameCount, 40);
  EXPECT_EQ(currentFrame, 40);
  EXPECT_EQ(projectHeader.currentRoute, 4);
  expectKeyTimes(0, {0, 15000, 20000});
  routeObjects[0] = nullptr;
}

TEST_F(RouteTimingTest, EaseNearStopovers) {
  struct {
    double p, start, end, acceleration, braking, expected;
  } cases[] = {
      {2500, 0, 20000, 100, 100, 306.0435},   // x (1 - cos(x / A)), A = 5000
      {5000, 0, 20000, 100, 100, 2298},       // fa = trunc((1 - cos 1) x 5000)
      {10000, 0, 20000, 100, 100, 10000},
      {19000, 0, 20000, 100, 100, 19980.0666},
      {1000, 0, 20000, 50, 0, 78.9390},
      {1234, 0, 20000, 0, 0, 1234},           // no ease at all
      {7, 7, 7, 100, 100, 7},                 // a segment of length 0
  };
  for (auto c : cases)
    EXPECT_NEAR(easePosition(c.p, c.start, c.end, c.acceleration, c.braking), c.expected, 1e-3) << c.p;
}

TEST_F(RouteTimingTest, EaseSegmentsRunFromStopToStop) {
  makeSlot(0, {0, 1, 2}, {0, 0, 0});
  point(0, 1).accelerationPercent = 100;
  point(0, 2).brakingPercent = 100;
  double start, end, acceleration, braking;
  findRouteEaseSegment(20000, &start, &end, &acceleration, &braking);
  EXPECT_EQ(start, 10000);
  EXPECT_EQ(end, 20000);
  EXPECT_EQ(acceleration, 100);
  EXPECT_EQ(braking, 100);
  routePosition[0] = 12500;  // S = 10000, A = B = 2500, fa = fb = 1149
  easeRoutePosition();
  EXPECT_DOUBLE_EQ(routePosition[0], 11149);
  // In the time modes of the video only timed stopovers bound a segment.
  projectHeader.timeMode = 1;
  animRendering = 1;
  findRouteEaseSegment(12500, &start, &end, &acceleration, &braking);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(acceleration, 0);
  EXPECT_EQ(end, 20000);
}

TEST_F(RouteTimingTest, CameraFrameSums) {
  makeSlot(CAMERA_SLOT, {0, 1, 2}, {0, 0, 0});
  const int travel[] = {0, 40, 60}, stop[] = {10, 5, 0};
  for (int i = 0; i < 3; ++i) {
    timedStop(CAMERA_SLOT, i, travel[i]);
    point(CAMERA_SLOT, i).stopFrames = stop[i];
  }
  point(CAMERA_SLOT, 1).headFadeInEffect = 1;
  point(CAMERA_SLOT, 1).headFadeInFrames = 3;
  point(CAMERA_SLOT, 1).headFadeOutFrames = 99;  // its effect is off
  projectHeader.currentPoint[CAMERA_SLOT] = 2;
  EXPECT_EQ(framesToCurrentCameraPoint(), 100 + 10 + 8);
  EXPECT_EQ(cameraTravelFrames(), 100);
  struct {
    int frame, point;
  } endings[] = {{0, 0}, {50, 1}, {118, 2}, {30, -1}, {58, -1}};
  for (auto e : endings) EXPECT_EQ(cameraPointEndingAt(e.frame), e.point) << e.frame;
  struct {
    int frame, point;
  } atFrame[] = {{0, 0}, {30, 1}, {50, 1}, {51, 2}, {200, 3}};
  for (auto a : atFrame) {
    currentFrame = a.frame;
    EXPECT_EQ(cameraPointAtCurrentFrame(), a.point) << a.frame;
  }
}

TEST_F(RouteTimingTest, RouteFrameSums) {
  makeSlot(0, {0, 1, 2}, {0, 0, 0});
  point(0, 0).type = 1;
  point(0, 0).stopFrames = 7;
  point(0, 0).travelFrames = 0;
  timedStop(0, 1, 30);
  point(0, 1).stopFrames = 4;
  point(0, 1).headFadeOutEffect = 2;
  point(0, 1).headFadeOutFrames = 6;
  point(0, 2).travelFrames = 10;
  projectHeader.currentPoint[0] = 2;
  EXPECT_EQ(routeTravelFrames(), 40);
  EXPECT_EQ(routeStopFrames(), 11);
  EXPECT_EQ(routeFadeFrames(), 6);
  EXPECT_EQ(travelFramesOfStopFrom(0), 30);
  EXPECT_EQ(travelFramesOfStopFrom(2), 10);
  EXPECT_EQ(travelFramesOfStopFrom(9), 10);
  projectHeader.timeMode = 1;
  EXPECT_EQ(framesToCurrentPoint(), 7 + 30 + 4 + 6);
  projectHeader.timeMode = 0;
  projectHeader.frameCount = 100;
  EXPECT_EQ(framesToCurrentPoint(), 100 + 7 + 10);
  projectHeader.currentPoint[0] = 0;
  EXPECT_EQ(framesToCurrentPoint(), 0);
  // The same sums of slot 0 asked from another current route, which stays.
  projectHeader.currentRoute = 4;
  EXPECT_EQ(routeTravelFramesOf(0), 40);
  EXPECT_EQ(routeStopFramesOf(0), 11);
  EXPECT_EQ(routeFadeFramesOf(0), 6);
  EXPECT_EQ(routeTravelFrames(), 0);
  EXPECT_EQ(projectHeader.currentRoute, 4);
}

TEST_F(RouteTimingTest, SnappedTimesAndTheCameraPointInEffect) {
  makeSlot(CAMERA_SLOT, {0, 1, 2}, {0, 0, 0});
  routeSlots[CAMERA_SLOT].tracks[0].keys[1].time = 6666;
  projectHeader.frameCount = 30;
  struct {
    double time;
    std::uint32_t snapped;
  } snaps[] = {{10000, 10000}, {10001, 10000}, {6666, 6000}, {20000, 20000}, {0, 0}};
  for (auto s : snaps) EXPECT_EQ(snappedTime(s.time), s.snapped) << s.time;
  struct {
    int position, timeMode, anim, point;
  } cases[] = {{6000, 0, 0, 1}, {5999, 0, 0, 0}, {-1, 0, 0, -1}, {6300, 1, 0, 1},
               {6300, 1, 1, 0}, {5000, 1, 0, 0}, {20000, 1, 1, 2}};
  for (auto c : cases) {
    projectHeader.timeMode = c.timeMode;
    animRendering = c.anim;
    EXPECT_EQ(cameraPointAtPosition(c.position), c.point) << c.position << " mode " << c.timeMode;
  }
  projectHeader.frameCount = 0;
  EXPECT_EQ(snappedTime(12345), 0u);
}

TEST_F(RouteTimingTest, CameraDateTimeInterpolatesBetweenPoints) {
  makeSlot(CAMERA_SLOT, {0, 1}, {0, 0});
  projectHeader.frameCount = 30;
  for (int i = 0; i < 2; ++i) {
    point(CAMERA_SLOT, i).year = 2013;
    point(CAMERA_SLOT, i).dayOfYear = std::int16_t(100 + i);
    point(CAMERA_SLOT, i).timeOfDay = 600;
  }
  routePosition[CAMERA_SLOT] = 10000;
  EXPECT_DOUBLE_EQ(cameraDateTimeAt(), 1058178120.0);
  routePosition[CAMERA_SLOT] = 20000;
  EXPECT_DOUBLE_EQ(cameraDateTimeAt(), (2013.0 * 365 + 101) * 1440 + 600);
  // Without camera points the project's date.
  makeSlot(CAMERA_SLOT, {}, {});
  projectHeader.defaultYear = 2020;
  projectHeader.defaultDayOfYear = 10;
  projectHeader.defaultTimeOfDay = 5;
  EXPECT_DOUBLE_EQ(cameraDateTimeAt(), (2020.0 * 365 + 10) * 1440 + 5);
}

// The date stays between the two points' dates, also a part of a frame
// before the first of them, instead of running back a billion spans.
TEST_F(RouteTimingTest, CameraDateStaysBetweenTheTwoPointsDates) {
  cameraPointsAcrossAFrameBoundary();
  const double year2000 = (2000.0 * 365 + 10) * 1440 + 75, year2100 = (2100.0 * 365 + 10) * 1440 + 75;
  struct {
    double position, date;
  } cases[] = {
      {4800, year2000},  // point 1 by its snapped time, 200 units before its own
      {5000, year2100},  // point 2 by its snapped time
      {12500, year2100},
  };
  for (auto c : cases) {
    routePosition[CAMERA_SLOT] = c.position;
    EXPECT_EQ(cameraDateTimeAt(), c.date) << c.position;
  }
  // Between two points the date moves in proportion.
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) {
    track.keys[1].time = 5000;
    track.keys[2].time = 15000;
  }
  routePosition[CAMERA_SLOT] = 10000;
  EXPECT_DOUBLE_EQ(cameraDateTimeAt(), year2000 + (year2100 - year2000) * 0.5);
}

TEST_F(RouteTimingTest, HeadObjectPointInEffect) {
  makeSlot(0, {0, 1, 2, 3}, {0, 0, 0, 0});
  projectHeader.frameCount = 3;  // snapped times 0, 6666, 13333, 20000
  point(0, 1).headObjectKind = 1;
  point(0, 2).headObjectKind = 3;
  point(0, 3).headObjectKind = 4;
  EXPECT_EQ(headObjectPointAt(0), -1);
  EXPECT_EQ(headObjectPointAt(15000), 1);
  EXPECT_EQ(headObjectPointAt(20000), 3);
  animRendering = 1;
  headObjectFadingOutPoint = 3;
  EXPECT_EQ(headObjectPointAt(20000), 1);
  headObjectFadingOutPoint = -1;
}

TEST_F(RouteTimingTest, FirstRouteExtent) {
  double lon, lat;
  firstRouteExtent(&lon, &lat);
  EXPECT_EQ(lon, -1999998);
  EXPECT_EQ(lat, -180);
  makeSlot(0, {10, 20, 15}, {40, 44, 42});
  firstRouteExtent(&lon, &lat);
  EXPECT_DOUBLE_EQ(lon, 10);
  EXPECT_DOUBLE_EQ(lat, 4);
}

TEST_F(RouteTimingTest, NegativeValuesWrapThroughSixtyFourBits) {
  EXPECT_EQ(toUint32(-1.0), 4294967295u);
  EXPECT_EQ(toUint32(-0.5), 0u);
  EXPECT_EQ(toUint32(3.9), 3u);
  EXPECT_EQ(toUint32(4294967296.0 + 5), 5u);
}

TEST_F(RouteTimingTest, WholeNumbersHeldWithinTheIntRange) {
  struct {
    double value;
    int expected;
  } cases[] = {{3.9, 3},          {-3.9, -3},          {2147483647.5, INT32_MAX}, {1e10, INT32_MAX},
               {-1e300, INT32_MIN}, {-2147483648.0, INT32_MIN}, {std::nan(""), 0}};
  for (auto c : cases) EXPECT_EQ(truncToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(clampToInt(std::int64_t(INT32_MAX) + 1), INT32_MAX);
  EXPECT_EQ(clampToInt(-5), -5);
}

// The walk with the cursor and the reuse gives the same bits as the plain
// walk with a full key search at every step.
TEST_F(RouteTimingTest, FastPathWalkMatchesThePlainWalk) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return double(seed >> 8) / double(1u << 24);
  };
  const int sizes[] = {1, 2, 3, 7, 333, 2500};
  std::vector<double> fast(MAX_POINTS + 1), plain(MAX_POINTS + 1);
  for (int slot = 0; slot < 6; ++slot) {
    const int n = sizes[slot];
    for (Track& track : routeSlots[slot].tracks) track.keyCount = n;
    double lon = -170, lat = -60;
    for (int i = 0; i < n; ++i) {
      if (i % 5 != 3) lon += next() * 2.0 - 0.5;  // some steps straight north
      lat += next() - 0.5;
      routeSlots[slot].tracks[0].keys[i].value = lon;
      routeSlots[slot].tracks[1].keys[i].value = lat;
    }
    for (int round = 0; round < 3; ++round) {
      if (round == 2) routeSlots[slot].tracks[1].keys[n / 2].value += 0.25;  // invalidates the reuse
      measureSlotPath(slot, fast.data());
      measureSlotPathPlain(slot, plain.data());
      EXPECT_EQ(std::memcmp(fast.data(), plain.data(), sizeof(double) * (n + 1)), 0) << n << " round " << round;
    }
  }
}

}  // namespace
