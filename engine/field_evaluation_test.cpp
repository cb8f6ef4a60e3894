// One field: where each slot stands as its stopovers stretch its time, the
// head object's fade, which slots are evaluated, the simulation clock and the
// camera's lift of the lines.
#include "engine/field_evaluation.h"

#include <cmath>

#include "engine/engine_hooks.h"
#include "engine/evaluation_test_fixture.h"
#include "engine/field_index.h"
#include "engine/route_walk.h"

namespace {

using evaltest::EvaluationTest;

class FieldEvaluation : public EvaluationTest {
 protected:
  // Route 0 along the equator, points one degree apart.
  void equatorRoute(int points) {
    std::vector<double> lon, lat;
    for (int i = 0; i < points; ++i) lon.push_back(i), lat.push_back(0.0);
    makeSlotFrom(0, lon, lat);
    useRoute(0);
  }
  void makeSlotFrom(int slot, const std::vector<double>& lon, const std::vector<double>& lat) {
    switch (lon.size()) {
      case 1: makeSlot(slot, {lon[0]}, {lat[0]}); break;
      case 2: makeSlot(slot, {lon[0], lon[1]}, {lat[0], lat[1]}); break;
      default: makeSlot(slot, {lon[0], lon[1], lon[2]}, {lat[0], lat[1], lat[2]}); break;
    }
  }
  double units(int slot) { return routeTimeRaw[slot]; }
};

// Route units and field counts: 20000 units over the route's fields in
// total-route mode, over its travel in the time modes, with the stops on top.
TEST_F(FieldEvaluation, StopoversStretchTheTimeOfARoute) {
  struct Case {
    const char* what;
    int timeMode, stopFrames, field;
    double position;  // of slot 0 after the field
    int fieldCount;
  } cases[] = {
      // 300 frames, no stopover: field 300 is half way.
      {"half way", 0, 0, 300, 10000.0, 600},
      // Field 600 and beyond stay at the last field, 599.
      {"past the end", 0, 0, 650, 599 * 20000.0 / 600, 600},
      // A 50-frame stop delays the end by 100 fields: field 699 stands
      // where field 599 stood without it.
      {"after a stop", 0, 50, 699, 599 * 20000.0 / 600, 700},
      // Time mode, 100 travel frames, one stop of 20: u = 100, 240 fields.
      {"time mode", 1, 20, 3, 300.0, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    equatorRoute(3);
    projectHeader.timeMode = c.timeMode;
    point(0, 1).type = 1;
    point(0, 1).stopFrames = c.stopFrames;
    point(0, 2).travelSet = 1;
    point(0, 2).travelFrames = 100;
    evaluateAllItineraries(c.field, 0);
    EXPECT_NEAR(routePosition[0], c.position, 1e-6);
    projectHeader.currentRoute = 0;
    EXPECT_EQ(slotFieldCount(0), c.fieldCount);
    if (c.timeMode == 1) { EXPECT_DOUBLE_EQ(unitsPerFieldOf(0), 100.0); }
  }
}

// A steady run keeps its first field's tables only while the settings they
// were made under stand: in the time modes a recording eases between the
// timed stopovers (here from the start to the end), the editor between every
// two points.
TEST_F(FieldEvaluation, ASteadyRunMakesItsTablesAgainWhenTheSettingsOrTheRunChange) {
  equatorRoute(3);
  projectHeader.timeMode = 1;
  point(0, 0).accelerationPercent = 80;
  point(0, 1).type = 1;
  point(0, 1).brakingPercent = 80;
  point(0, 2).brakingPercent = 80;
  point(0, 2).travelSet = 1;
  point(0, 2).travelFrames = 100;
  // The eased position of route 0 at 4000 units, asked of the field's
  // tables while the field is evaluated.
  static double eased;
  engineHooks.updateScreenOverlays = [] { eased = fieldEasedPosition(4000.0); };
  auto positionAt = [](int rendering) {
    animRendering = rendering;
    projectHeader.currentRoute = 0;
    eased = NAN;
    evaluateAllItineraries(40, 0);
    return eased;
  };
  const double editing = positionAt(0), recording = positionAt(1);
  ASSERT_NE(editing, recording) << "the settings decide the easing here";

  beginSteadyFields();
  EXPECT_EQ(positionAt(0), editing);
  EXPECT_EQ(positionAt(1), recording);
  EXPECT_EQ(positionAt(0), editing);
  endSteadyFields();

  // A new run starts from the document as it is then: the stopover timed
  // now bounds the recording's easing.
  point(0, 1).travelSet = 1;
  point(0, 1).travelFrames = 50;
  const double longer = positionAt(1);
  ASSERT_NE(longer, recording);
  beginSteadyFields();
  EXPECT_EQ(positionAt(1), longer);
  endSteadyFields();
  animRendering = 0;
  engineHooks.updateScreenOverlays = nullptr;
}

// A stopover's fade-out of 10 frames with effect 1 or 2: full at arrival,
// half after 10 of its 20 fields, nearly gone at the end. Effect 4 takes its
// fields but fades nothing.
TEST_F(FieldEvaluation, HeadObjectFadesOutAtAStopover) {
  struct Case {
    int effect;
    double values[3];  // fadeValue at arrival, 10 and 19 fields later
    double alpha, scale;  // of the head object 10 fields after arrival, scale as a share of arrival's
  } cases[] = {
      {1, {255.0, 127.5, 12.75}, 0.5, 1.0},
      {2, {1.0, 0.5, 0.05}, 1.0, 0.5},
      {4, {0.0, 0.0, 0.0}, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    equatorRoute(3);
    for (int i = 0; i < 3; ++i) routeSlots[0].tracks[TRACK_HEAD_SIZE].keys[i].value = 100.0;
    projectHeader.frameCount = 10000;  // one route unit a field
    RoutePoint& start = point(0, 0);
    start.headObjectKind = 2;
    start.headObject = picture();
    start.headObjectRadius = 1.0;
    RoutePoint& stop = point(0, 1);
    stop.type = 1;
    stop.headFadeOutEffect = std::int16_t(c.effect);
    stop.headFadeOutFrames = 10;
    animRendering = exactFrameEvaluation = 1;
    evaluateAllItineraries(0, 0);
    const int arrival = int(keyTime(0, 1));
    double scaleAtArrival = 0.0;
    for (int n = 0; n < 3; ++n) {
      fadeValue = 0.0;
      evaluateAllItineraries(arrival + (n == 0 ? 0 : n == 1 ? 10 : 19), 0);
      EXPECT_NEAR(fadeValue, c.values[n], 1e-12) << n;
      EXPECT_EQ(fadeOutKind, c.effect == 4 ? 0 : c.effect);
      MRV::Object* head = object(start.headObject);
      if (n == 0) scaleAtArrival = head->getScale();
      if (n == 1) {
        EXPECT_DOUBLE_EQ(head->getAlpha(), c.alpha);
        EXPECT_DOUBLE_EQ(head->getScale() / scaleAtArrival, c.scale);
      }
    }
    releaseAllSceneObjects();
  }
}

// Slots 0 and 10 are evaluated even unused; a route that is not enabled is
// skipped; the free items move with route 1 empty.
TEST_F(FieldEvaluation, EvaluatedSlots) {
  makeSlot(3, {0, 1}, {0, 0});
  useRoute(3);
  projectHeader.routeEnabled[3] = 0;
  makeSlot(1, {0, 1}, {0, 0});
  projectHeader.objectCount = 1;
  objectRecords[0].kind = 1;
  objectRecords[0].boundPointId = -1;
  objectRecords[0].longitude = 1.5;
  objectRecords[0].latitude = 0.5;
  objectRecords[0].sceneObject = picture();
  for (double& raw : routeTimeRaw) raw = -1.0;
  evaluateAllItineraries(40, 0);
  EXPECT_NE(routeTimeRaw[0], -1.0);
  EXPECT_NE(routeTimeRaw[CAMERA_SLOT], -1.0);
  EXPECT_EQ(routeTimeRaw[1], -1.0);  // points but no route object
  EXPECT_EQ(routeTimeRaw[3], -1.0);  // not enabled
  MRV::Object* free = object(objectRecords[0].sceneObject);
  EXPECT_NEAR(free->getLongitude(), 1.5, 1e-9);
  EXPECT_NEAR(free->getLatitude(), 0.5, 1e-9);
  EXPECT_TRUE(free->isVisible());
}

// Field 0 puts the clock to 0 twice; field 2k of a 25 fps project is at
// k / 25 s; a project without a frame rate stays at 0.
TEST_F(FieldEvaluation, SimulationTimeOfAField) {
  evaluateAllItineraries(0, 0);
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.0}));
  times.clear();
  evaluateAllItineraries(2 * 30, 0);
  EXPECT_EQ(times, (std::vector<double>{30 / 25.0}));
  EXPECT_DOUBLE_EQ(routeMillis[0], 1200.0);
  projectHeader.frameRate = 0.0;
  times.clear();
  evaluateAllItineraries(17, 0);
  EXPECT_EQ(times, (std::vector<double>{0.0}));
  EXPECT_EQ(routeMillis[0], 0.0);
}

// No count of 0 divides: without frames the 20000 units span one field.
TEST_F(FieldEvaluation, ProjectsWithoutFrames) {
  struct Case {
    int timeMode, frameCount, travelFrames, field;
    double raw;
  } cases[] = {{0, 0, 0, 1, 20000.0}, {1, 0, 0, 1, 20000.0}, {1, 50, 0, 0, 0.0}};
  for (const Case& c : cases) {
    equatorRoute(3);
    projectHeader.timeMode = c.timeMode;
    projectHeader.frameCount = c.frameCount;
    point(0, 2).travelFrames = c.travelFrames;
    point(0, 2).travelSet = 1;
    point(0, 1).type = 1;
    point(0, 1).stopFrames = 10;
    evaluateAllItineraries(c.field, 0);
    EXPECT_EQ(routeTimeRaw[0], c.raw) << c.timeMode << " " << c.frameCount;
    EXPECT_TRUE(std::isfinite(routePosition[0]));
  }
}

// A one-point route whose travel takes no frames stands past its point at
// field 1: the free items still move.
TEST_F(FieldEvaluation, FreeItemsMoveWhenTheWalkEnds) {
  makeSlot(0, {4.0}, {1.0});
  useRoute(0);
  projectHeader.timeMode = 1;
  point(0, 0).travelFrames = 0;
  projectHeader.objectCount = 1;
  objectRecords[0].kind = 1;
  objectRecords[0].boundPointId = -1;
  objectRecords[0].longitude = 7.0;
  objectRecords[0].sceneObject = picture();
  evaluateAllItineraries(1, 0);
  EXPECT_NEAR(object(objectRecords[0].sceneObject)->getLongitude(), 7.0, 1e-9);
}

// After a whole field the camera has lifted every route object by its range
// (r x 100 / 62500, at most 100 m), while the line's samples keep the
// height of their slot.
TEST_F(FieldEvaluation, CameraLiftsTheRouteObjects) {
  for (double range : {25000.0, 250000.0}) {
    equatorRoute(3);
    makeSlot(3, {0, 1, 2}, {1, 1, 1});
    MRV::Itinerary* route3 = useRoute(3);
    makeSlot(CAMERA_SLOT, {0, 1}, {0, 0});
    const double editor[5] = {0.0, 1.0, range, 0.0, 0.0};
    std::memcpy(projectHeader.editorViewpoint, editor, sizeof editor);
    view[2] = range;  // where the camera stands while the lines are drawn
    evaluateAllItineraries(200, 0);
    EXPECT_DOUBLE_EQ(route3->getAltitude(), range < 62500 ? 40.0 : 100.0);
    ASSERT_GT(route3->getSampleCount(), 0u);
    EXPECT_DOUBLE_EQ(route3->samples.front().altitude, range < 62500 ? 64.0 : 320.0);
    for (MRV::Itinerary*& route : routeObjects) delete route, route = nullptr;
  }
}

}  // namespace
