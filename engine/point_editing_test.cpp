/*
 * Checks the point editing calls by building a small slot, making one edit and then reading the
 * keys, point records, undo steps and thumbnails it left behind. The fixture swaps the engine,
 * route object and view hooks for small lambdas that record their arguments or return fixed
 * values, so no globe or window is needed. The recorders and the project state are globals, so
 * each case depends on the set-up that runs before it and puts its own place in the shared arrays
 * right first. Longitudes are compared as stored, which can lie beyond 180 when a route crosses
 * the date line.
 */
#include "engine/point_editing.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/scene_handles.h"
#include "engine/testkit/made_routes.h"
#include "engine/track_eval_fixture.h"
#include "engine/undo_history.h"
#include "platform/aligned_memory.h"
#include "scene/itinerary.h"

namespace {

using tracktest::TrackTest;

std::uint64_t fakeStorage[64];
int fakeMade = 0;
std::vector<int> icons;
// Kept in the order of the delete calls, so a test can check which object went first.
std::vector<MRV::Object*> deleted;
double flownTo[6];

MRV::Object* fakeObject() { return reinterpret_cast<MRV::Object*>(&fakeStorage[fakeMade++ % 64]); }

// Fixture that redirects the hooks before each test and restores the engine hooks afterwards. The
// recorders are plain globals because the hooks are function pointers, which only lambdas without
// captures can fill.
class PointEditingTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    // Copied after the base SetUp, so TearDown brings back the hooks as the base left them, and
    // before the first one is replaced below.
    keptHooks = engineHooks;
    icons.clear();
    deleted.clear();
    engineHooks.deleteSceneObject = [](MRV::Object* object) { deleted.push_back(object); };
    engineHooks.addSceneObject = [](MRV::Object*) {};
    engineHooks.createText = [](const char16_t*, const char*, int) { return fakeObject(); };
    // Real route objects: the line of a new route is drawn on them.
    routeObjectHooks.newItinerary = enginetest::makeRouteObject;
    routeObjectHooks.addControlPoint = [](MRV::Itinerary*, double, double, int icon, double) {
      icons.push_back(icon);
    };
    // Every value is 7, so a flight test can tell the values the code sets itself from those it
    // takes over from the present view.
    trackViewHooks.getViewpoint = [](double v[6]) {
      std::fill(v, v + 6, 7.0);
      return true;
    };
    trackViewHooks.flyToViewpoint = [](double a, double b, double c, double d, double e, double f) {
      const double v[6] = {a, b, c, d, e, f};
      std::copy(v, v + 6, flownTo);
    };
  }
  void TearDown() override {
    enginetest::deleteMadeRoutes();
    engineHooks = keptHooks;
    // The thinning test points this at an array on its own stack, which is gone once the test body
    // returns.
    gpsTrackPoints = nullptr;
    gpsTrackPointCount = 0;
    TrackTest::TearDown();
  }
  EngineHooks keptHooks;

  static void cameraPoint(int index, int travel, int stop) {
    point(CAMERA_SLOT, index).type = 1;
    point(CAMERA_SLOT, index).travelSet = 1;
    point(CAMERA_SLOT, index).travelFrames = travel;
    point(CAMERA_SLOT, index).stopFrames = stop;
  }
  // Makes the given camera point current as a side effect, because the frame sum is asked for the
  // current point. A check of the current point must not rely on its value from before this call.
  static int arrivalOf(int index) {
    projectHeader.currentPoint[CAMERA_SLOT] = index;
    return framesToCurrentCameraPoint();
  }
};

// The picked -179 lies 358 degrees from the 179 before it, so it is stored as -179 + 360 = 181,
// two degrees further east.
TEST_F(PointEditingTest, AppendedWaypointsCrossTheDateLineTheShortWay) {
  makeSlot(0, {179}, {10});
  projectHeader.nextPointId = 40;
  ASSERT_EQ(appendRouteWaypoint(1, -179, 11), 1);
  const Track* t = routeSlots[0].tracks;
  ASSERT_EQ(slotPointCount(0), 2);
  for (int track = 0; track < TRACK_COUNT; ++track) {
    EXPECT_EQ(t[track].keyCount, 2);
    EXPECT_EQ(t[track].keys[1].time, 20000);
  }
  EXPECT_EQ(t[0].keys[1].value, 181);
  EXPECT_EQ(t[2].keys[1].value, 181);
  EXPECT_EQ(t[1].keys[1].value, 11);
  EXPECT_EQ(t[4].keys[1].value, 1000000.0);
  EXPECT_EQ(t[4].keys[1].type, KEY_LINEAR);
  EXPECT_EQ(t[8].keys[1].value, 100.0);
  EXPECT_EQ(t[0].keys[1].type, KEY_SMOOTH);
  const RoutePoint& p = point(0, 1);
  EXPECT_EQ(p.type, 1);
  EXPECT_EQ(p.travelFrames, 25);
  EXPECT_EQ(p.lineElementDistance, 250);
  EXPECT_EQ(p.lineColor, 0xFFFFFF00u);
  EXPECT_EQ(p.pointId, 40);
  EXPECT_EQ(projectHeader.nextPointId, 41);
  EXPECT_EQ(projectHeader.currentPoint[0], 1);
  // An angular route gets linear keys.
  projectHeader.newPointShape = 1;
  ASSERT_EQ(appendRouteWaypoint(0, 170, 11), 1);
  EXPECT_EQ(t[0].keys[2].type, KEY_LINEAR);
  // 170 is only 11 degrees from the stored 181, so it stays as it is.
  EXPECT_EQ(t[0].keys[2].value, 170);
}

TEST_F(PointEditingTest, AddingFailsCleanlyWhereNoPointCanGo) {
  EXPECT_EQ(appendRouteWaypoint(0, 1, 1), 0);  // a route needs its start first
  EXPECT_EQ(appendCameraPoint(5000), 0);
  makeSlot(0, {1, 2}, {1, 2});
  EXPECT_EQ(insertRouteWaypoint(-1, 0, 0, 0), 0);
  EXPECT_EQ(insertRouteWaypoint(3, 0, 0, 0), 0);
  EXPECT_EQ(slotPointCount(0), 2);
  // Only the counts are raised to the limit, no keys are filled in. The calls must therefore
  // refuse on the count alone, before they write a key past the last place.
  for (Track& track : routeSlots[0].tracks) track.keyCount = MAX_POINTS;
  EXPECT_EQ(appendRouteWaypoint(0, 1, 1), 0);
  EXPECT_EQ(insertRouteWaypoint(1, 1, 1, 0), 0);
  // Back to the true count, so that the next refusal comes from the camera slot being current and
  // not from a full slot.
  for (Track& track : routeSlots[0].tracks) track.keyCount = 2;
  projectHeader.currentRoute = CAMERA_SLOT;
  EXPECT_EQ(appendRouteWaypoint(0, 1, 1), 0);
}

TEST_F(PointEditingTest, InsertedWaypointsUnwrapAgainstTheirNeighbours) {
  makeSlot(0, {179, 178}, {0, 1});
  ASSERT_EQ(insertRouteWaypoint(1, -179, 5, 1), 1);
  const Track* t = routeSlots[0].tracks;
  ASSERT_EQ(t[5].keyCount, 3);
  EXPECT_EQ(t[0].keys[1].value, 181);
  EXPECT_EQ(t[1].keys[1].value, 5);
  // Inserting leaves the new key at time 0; it gets no place in time between its neighbours here.
  EXPECT_EQ(t[0].keys[1].time, 0);
  EXPECT_EQ(t[0].keys[2].value, 178);  // moved up
  EXPECT_EQ(t[1].keys[2].value, 1);
  EXPECT_EQ(projectHeader.currentPoint[0], 1);
  EXPECT_EQ(routePoints[0][1]->type, 1);
  // Nothing comes before index 0, so the point after it, 179, is the reference: -179 becomes 181
  // again.
  ASSERT_EQ(insertRouteWaypoint(0, -179, 5, 0), 1);
  EXPECT_EQ(t[0].keys[0].value, 181);  // against the point that follows
  EXPECT_EQ(t[0].keys[1].value, 179);
}

TEST_F(PointEditingTest, DeletingAWaypointReleasesItsObjects) {
  makeSlot(0, {0}, {0});
  // The only point of a route cannot be deleted, so the count stays 1.
  deleteRouteWaypoint(0);
  EXPECT_EQ(slotPointCount(0), 1);
  makeSlot(0, {0, 1, 3}, {0, 0, 0});
  MRV::Object* head = fakeObject();
  point(0, 1).headObject = attachSceneObject(head);
  point(0, 1).stopText = attachSceneObject(fakeObject());
  RoutePoint* last = routePoints[0][2];
  deleteRouteWaypoint(1);
  EXPECT_EQ(slotPointCount(0), 2);
  EXPECT_EQ(deleted.size(), 2u);
  // The stop text is released before the head object, which makes the head the second entry.
  EXPECT_EQ(deleted[1], head);
  // The record itself moves down, pointer and all, and the place it leaves becomes null, so no
  // record is held twice.
  EXPECT_EQ(routePoints[0][1], last);
  EXPECT_EQ(routePoints[0][2], nullptr);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[1].value, 3);
  EXPECT_EQ(keyTime(0, 1), 20000);  // re-timed
  EXPECT_EQ(projectHeader.currentPoint[0], 0);
  deleteRouteWaypoint(0);
  EXPECT_EQ(projectHeader.currentPoint[0], 0);  // never -1
}

TEST_F(PointEditingTest, CameraPointsKeepTheArrivalFramesOfTheirNeighbours) {
  makeSlot(CAMERA_SLOT, {0}, {0});
  // Point 0 is reached at frame 0 and left at frame 10; the frame sums below build on this.
  cameraPoint(0, 0, 10);
  const double values[6] = {8, 9, 5000, 45, 90, 1};
  std::copy(values, values + 6, cameraValues);
  newCameraPointPause = 3;
  sunYear = 2014;
  currentFrame = 100;
  ASSERT_EQ(appendCameraPoint(20000), 1);
  // The current frame 100 less the 10 frames of pause at point 0 leaves 90 frames of travel.
  EXPECT_EQ(point(CAMERA_SLOT, 1).travelFrames, 90);  // reached at frame 100
  EXPECT_EQ(arrivalOf(1), 100);
  EXPECT_EQ(point(CAMERA_SLOT, 1).stopFrames, 3);
  EXPECT_EQ(point(CAMERA_SLOT, 1).year, 2014);
  EXPECT_EQ(point(CAMERA_SLOT, 1).travelSet, 1);
  // The six camera values go into tracks 2 to 7 in order; the first of them is also kept in track
  // 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[2 + i].keys[1].value, values[i]);
  EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[0].keys[1].value, 8);
  EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[4].keys[1].type, KEY_LINEAR);
  EXPECT_EQ(distancePositions[CAMERA_SLOT][1], 20000);

  std::uint8_t* thumb = static_cast<std::uint8_t*>(alignedAlloc(16));
  storeThumbnail(1, thumb);
  // One left past the points (a camera-mode change under the manual
  // refresh keeps it): the shift takes its place, so it is given back.
  storeThumbnail(2, static_cast<std::uint8_t*>(alignedAlloc(16)));
  currentFrame = 50;
  ASSERT_EQ(insertCameraPoint(1, 9000), 1);
  EXPECT_EQ(countThumbnails(), 1);
  // Frame 50 less the 10 frames of pause at point 0 gives 40. The next point gives up these 40 and
  // the new pause of 3, so it is still reached at 10 + 40 + 3 + 47 = 100.
  EXPECT_EQ(point(CAMERA_SLOT, 1).travelFrames, 40);
  EXPECT_EQ(arrivalOf(1), 50);
  EXPECT_EQ(arrivalOf(2), 100);  // also with the new point's pause of 3 before it
  EXPECT_EQ(point(CAMERA_SLOT, 2).travelFrames, 90 - 40 - 3);
  EXPECT_EQ(thumbnails[1], nullptr);
  // The picture moves up with its point, and the new point starts without one.
  EXPECT_EQ(thumbnails[2], thumb);
  EXPECT_EQ(distancePositions[CAMERA_SLOT][2], 20000);

  // Two frames more than the pause the insert allowed for, so the next point now arrives at 102
  // and the delete has to keep that frame, not 100.
  point(CAMERA_SLOT, 1).stopFrames = 5;
  deleteCameraPoint(1);  // its travel and stop frames go to the next point
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 2);
  EXPECT_EQ(point(CAMERA_SLOT, 1).travelFrames, 47 + 40 + 5);
  EXPECT_EQ(thumbnails[1], thumb);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 0);
  EXPECT_EQ(arrivalOf(1), 100 + 2);  // where it was: 0 + 40 + 47 + 10 + 5
  deleteCameraPoint(1);  // the last one hands nothing on
  EXPECT_EQ(slotPointCount(CAMERA_SLOT), 1);
  EXPECT_EQ(point(CAMERA_SLOT, 0).travelFrames, 0);
  EXPECT_EQ(thumbnails[1], nullptr);
  EXPECT_EQ(insertCameraPoint(-1, 0), 0);
}

TEST_F(PointEditingTest, RouteFromGpsPoints) {
  GpsTrackPoint points[5] = {};
  const double lon[] = {10, 11, 12, 13, 14}, lat[] = {50, 50.5, 51, 51.5, 52};
  for (int i = 0; i < 5; ++i) {
    points[i].longitude = lon[i];
    points[i].latitude = lat[i];
  }
  const std::u16string longName = u"Harbour with a name that runs past one line";  // 43 units, the most a name holds
  // Copies the 43 units without a terminator; the zero after them comes from the zero-initialised
  // array.
  std::copy(longName.begin(), longName.end(), points[3].name);
  projectHeader.currentRoute = 2;
  routeFromCoordinates(points, 5, 2, 0, 0);
  ASSERT_EQ(slotPointCount(2), 5);
  EXPECT_EQ(icons, (std::vector<int>{1, 2, 3, 3, 4}));
  // Index 2 is a stopover by the interval of 2 and index 3 by its name. The last point is also a
  // multiple of 2 but stays type 0, as it gets the end marker.
  const int types[] = {1, 0, 1, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(point(2, i).type, types[i]) << i;
  EXPECT_EQ(projectHeader.routeEnabled[2], 1);
  const RoutePoint& harbour = point(2, 3);
  EXPECT_EQ(harbour.stopTextOn, 1);
  EXPECT_NE(harbour.stopText, 0u);
  // One text line takes 40 units, so the last three of the 43 are cut off.
  EXPECT_EQ(std::u16string(harbour.stopTextLines[0]), longName.substr(0, 40));
  EXPECT_EQ(harbour.stopTextAltitude, 100.0);
  EXPECT_EQ(point(2, 2).stopText, 0u);
  EXPECT_EQ(keyTime(2, 4), 20000);  // re-timed
  EXPECT_GT(keyTime(2, 2), keyTime(2, 1));
  // Latitude and longitude of the first point and a height of 1000000; the three 7s come from the
  // view as it was.
  const double flight[6] = {50, 10, 1000000, 7, 7, 7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(flownTo[i], flight[i]);
  releaseSceneObject(point(2, 3).stopText);
  // One point: the route starts at the fallback place.
  icons.clear();
  routeFromCoordinates(points, 1, 2, 3, 4);
  ASSERT_EQ(slotPointCount(2), 1);
  EXPECT_EQ(routeSlots[2].tracks[0].keys[0].value, 3);
  EXPECT_EQ(routeSlots[2].tracks[1].keys[0].value, 4);
  EXPECT_EQ(routeSlots[2].tracks[4].keys[0].value, 1000000.0);
  EXPECT_EQ(routeSlots[2].tracks[8].keys[0].value, 0.0);
  EXPECT_EQ(point(2, 0).type, 1);
  EXPECT_EQ(point(2, 0).travelFrames, 0);
  EXPECT_EQ(point(2, 0).lineKind, 1);
  EXPECT_EQ(icons, std::vector<int>{1});
}

TEST_F(PointEditingTest, ThinningRemovesTheStraightestPoint) {
  GpsTrackPoint points[5] = {};
  const double lat[] = {10, 10, 10.5, 10, 11}, lon[] = {10, 11, 12, 13, 20};
  for (int i = 0; i < 5; ++i) {
    points[i].latitude = lat[i];
    points[i].longitude = lon[i];
  }
  gpsTrackPoints = points;
  gpsTrackPointCount = 5;
  // A target that is not below the present count is refused with -1 and the points stay untouched.
  EXPECT_EQ(optimiseWaypoints(5), -1);
  EXPECT_EQ(gpsTrackPointCount, 5);
  // Scores (largest angle to a neighbour): 0.0476, 0.0631, 0.1529.
  EXPECT_EQ(optimiseWaypoints(4), 0);
  ASSERT_EQ(gpsTrackPointCount, 4);
  // The lowest score, 0.0476, belongs to the point at longitude 11. It is taken out and the later
  // points close up in the same array.
  const double left[] = {10, 12, 13, 20};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(points[i].longitude, left[i]);
  // The ends always stay.
  EXPECT_EQ(optimiseWaypoints(0), 0);
  EXPECT_EQ(gpsTrackPointCount, 2);
  EXPECT_EQ(points[1].longitude, 20);
}

TEST_F(PointEditingTest, PickingTheNearestVisibleSample) {
  static std::uint64_t fakeRoute;
  routeObjects[0] = reinterpret_cast<MRV::Itinerary*>(&fakeRoute);
  routeCurveValid[0] = 1;
  routeObjectHooks.sampleCount = [](MRV::Itinerary*) { return 20000; };
  for (int i = 0; i < CURVE_SAMPLE_COUNT; ++i) {
    routeCurveSamples.latitude[0][i] = 0;
    // With the window hook below, sample i lands at pixel x = i, so a pointer x can be read
    // directly as the expected sample.
    routeCurveSamples.longitude[0][i] = i * 0.001;
  }
  // A negative distance marks a sample as hidden. That covers the samples below longitude 0.1, the
  // first hundred or so, which is why x = 50 finds nothing although a sample lies right under the
  // pointer.
  trackViewHooks.computeEyeDistance = [](double, double lon, double) { return lon < 0.1 ? -1.0 : 1.0; };
  trackViewHooks.latLonToWindow = [](double, double lon, double, double* wx, double* wy) {
    *wx = lon * 1000;
    *wy = 0;
    return true;
  };
  struct {
    int x, y, sample;
  } cases[] = {{250, 3, 250}, {250, 5, -1}, {250, -4, 250}, {50, 0, -1}, {103, 0, 103}};
  // The cases put the reach between 4 and 5 pixels: an offset of 4 still picks, 5 does not.
  for (auto c : cases) EXPECT_EQ(pickRouteSample(c.x, c.y), c.sample) << c.x << "," << c.y;
  routeObjects[0] = nullptr;
  EXPECT_EQ(pickRouteSample(250, 0), -1);
}

TEST_F(PointEditingTest, DraggingMovesTheCurrentPointOnce) {
  static std::uint64_t fakeRoute;
  makeSlot(0, {179, 10}, {0, 0});
  routeObjects[0] = reinterpret_cast<MRV::Itinerary*>(&fakeRoute);
  projectHeader.routeEnabled[0] = 1;
  projectHeader.currentPoint[0] = 1;
  projectHeader.cameraMode = 1;
  projectHeader.frameCount = 50;
  // Static, so that the lambda below can use it without a capture and still convert to a plain
  // function pointer.
  static bool pending;
  pending = true;
  // Gives true to the first move only, so the second drag call adds no further undo step.
  routeObjectHooks.takeDragUndoPending = [] { return std::exchange(pending, false); };
  trackViewHooks.pickLatLon = [](int, int, double* lat, double* lon) {
    *lat = 3;
    *lon = -178;
    return true;
  };
  dragRoutePoint(10, 10);
  dragRoutePoint(11, 10);
  // One step for the whole drag, keeping the place from before it.
  ASSERT_EQ(undoCount, 1);
  EXPECT_EQ(newestUndoStep()->kind, 242);
  EXPECT_EQ(newestUndoStep()->savedKeys[0].value, 10);
  EXPECT_EQ(newestUndoStep()->savedKeys[1].value, 0);
  // The picked -178 is stored as 182, within half a turn of the 179 before it.
  EXPECT_EQ(routeSlots[0].tracks[0].keys[1].value, 182);
  EXPECT_EQ(routeSlots[0].tracks[1].keys[1].value, 3);
  EXPECT_EQ(currentFrame, 50);
  // The drawn curve no longer fits the moved point, so its samples are marked as out of date.
  EXPECT_EQ(routeCurveValid[0], 0);
  // The address is no real route object, so it is taken out before TearDown runs.
  routeObjects[0] = nullptr;
}

// A dragged point stays within half a turn of its neighbour, so the course
// and the camera take the short way over the date line. The first point has
// only the one after it; the only point keeps the picked longitude.
TEST_F(PointEditingTest, ADraggedPointCrossesTheDateLineTheShortWay) {
  static std::uint64_t fakeRoute;
  // The longitudes are those stored before the drag, dragged is the index of the moved point,
  // picked is what the view returns and stored is what track 0 must hold afterwards.
  struct Case {
    std::vector<double> longitudes;
    int dragged;
    double picked, stored;
  };
  const Case cases[] = {
      {{175, 178}, 0, -178, 182},       // first point, east over the line
      {{-175, -178}, 0, 178, -182},     // first point, west over the line
      {{179, 181, 183}, 0, -170, 190},  // the next point was stored unwrapped
      {{170, 179}, 1, -179, 181},       // a later point follows the one before
      {{10, 20}, 0, 30, 30},            // no line crossed
      {{179}, 0, -179, -179},           // the only point
  };
  for (const Case& c : cases) {
    if (c.longitudes.size() == 1) makeSlot(0, {0}, {0});
    else if (c.longitudes.size() == 2) makeSlot(0, {0, 0}, {0, 0});
    else makeSlot(0, {0, 0, 0}, {0, 0, 0});
    // The slot is made with zeros and the longitudes are written straight into the keys, so values
    // past 180, such as 181 and 183, go in unchanged.
    for (size_t i = 0; i < c.longitudes.size(); ++i) routeSlots[0].tracks[0].keys[i].value = c.longitudes[i];
    routeObjects[0] = reinterpret_cast<MRV::Itinerary*>(&fakeRoute);
    projectHeader.currentRoute = 0;
    projectHeader.editorMode = 0;
    projectHeader.currentPoint[0] = c.dragged;
    static double picked;
    // Assigned apart from the declaration, because a static is initialised only once; with an
    // initialiser each later case would still pick the first longitude.
    picked = c.picked;
    trackViewHooks.pickLatLon = [](int, int, double* lat, double* lon) {
      *lat = 1;
      *lon = picked;
      return true;
    };
    dragRoutePoint(10, 10);
    EXPECT_EQ(routeSlots[0].tracks[0].keys[c.dragged].value, c.stored) << c.longitudes[0] << " " << c.picked;
    EXPECT_EQ(routeSlots[0].tracks[1].keys[c.dragged].value, 1);
  }
  routeObjects[0] = nullptr;
}

}  // namespace
