/*
 * Exercises the functions between the project's tables, the scene objects and the main window:
 * picking, id lookup, route lines, titles, viewpoints, camera flights and deleting points. The
 * code under test keeps its state in globals, so GlueTest resets them before and after each of its
 * tests, and a test that sets more has to undo it. Scene objects and routes are plain addresses
 * that are compared but not used, except in PointDeletion, which builds a real route. The clock
 * and the line drawing are replaced through hooks, so results do not depend on real time or a
 * visible view.
 */
#include "app/view_glue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/main_loop.h"
#include "app/player_thread.h"
#include "app/route_lines.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/window_title.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/point_ids.h"
#include "engine/route_object_binding.h"
#include "engine/scene_handles.h"
#include "gui/ui_text.h"
#include "platform/clock.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

namespace {

// Addresses that stand for scene objects; never dereferenced here.
MRV::Object* fakeObject(int n) {
  // Each number has its own address in a static pool, so comparing pointers tells the objects
  // apart; n has to stay within 0 to 15.
  static std::uint64_t pool[16];
  return reinterpret_cast<MRV::Object*>(&pool[n]);
}
// Routes 0 to 7 take the pool's places 8 to 15, apart from objects 0 to 7, so a fake route never
// equals one of those objects.
MRV::Itinerary* fakeRoute(int n) { return reinterpret_cast<MRV::Itinerary*>(fakeObject(8 + n)); }

class GlueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    for (auto& route : routeObjects) route = nullptr;
    // The title test compares English text, so the language is fixed here.
    languageSetting = LANGUAGE_ENGLISH;
  }
  void TearDown() override {
    // The points' handles are zeroed before freeAllRoutePoints below, so that freeing a point
    // never meets an address with no real object behind it.
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
      for (RoutePoint* point : routePoints[slot])
        if (point) point->stopObject = point->headObject = 0;
    // Walks the whole array rather than objectCount entries, since a test also fills a record
    // beyond the count.
    for (ObjectRecord& record : objectRecords) detachSceneObject(record.sceneObject), record.sceneObject = 0;
    for (TextRecord& record : textRecords) detachSceneObject(record.sceneText), record.sceneText = 0;
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    for (auto& route : routeObjects) route = nullptr;
    setProjectDefaults();
    // Empty hooks again: one left behind would be called by the code of the next test.
    engineHooks = EngineHooks{};
    exportHooks = ExportHooks{};
    languageSetting = 0;
    cameraFlight = CameraFlight{};
    currentFrame = 0;
    projectModified = 0;
    shellClock = platformMilliseconds;
  }

  // A point of a slot with a persistent id.
  RoutePoint* addPoint(int slot, int pointId) {
    RoutePoint* point = allocRoutePoint();
    // The point goes to the first unused index, and every track of the slot then gets the same
    // keyCount, index + 1, so that the tracks agree on the number of points.
    const int index = slotPointCount(slot);
    routePoints[slot][index] = point;
    for (Track& track : routeSlots[slot].tracks) track.keyCount = index + 1;
    point->pointId = pointId;
    return point;
  }
};

TEST_F(GlueTest, APickedObjectIsFoundWhereItBelongs) {
  projectHeader.currentRoute = 2;
  addPoint(2, 1);
  // The second point carries the objects, so a selection shows as currentPoint moving from 0 to 1;
  // on the first point it could not be told from no change.
  RoutePoint* second = addPoint(2, 2);
  second->stopObject = attachSceneObject(fakeObject(0));
  second->headObject = attachSceneObject(fakeObject(1));
  projectHeader.objectCount = 2;
  objectRecords[1].sceneObject = attachSceneObject(fakeObject(2));
  // A record beyond the count is not in use, whatever it holds.
  objectRecords[3].sceneObject = attachSceneObject(fakeObject(3));
  projectHeader.textCount = 1;
  textRecords[0].sceneText = attachSceneObject(fakeObject(4));

  EXPECT_EQ(selectPickedItem(fakeObject(0), 0), PICKED_STOPOVER_OBJECT);
  EXPECT_EQ(selectPickedItem(fakeObject(1), 0), PICKED_HEAD_OBJECT);
  EXPECT_EQ(selectPickedItem(fakeObject(2), 0), PICKED_FREE_OBJECT);
  EXPECT_EQ(selectPickedItem(fakeObject(3), 0), PICKED_NOTHING);
  EXPECT_EQ(selectPickedItem(fakeObject(4), 0), PICKED_FREE_TEXT);
  EXPECT_EQ(projectHeader.currentPoint[2], 0);  // classify only

  // A pick that hit nothing matches no point whose object is missing.
  EXPECT_EQ(selectPickedItem(nullptr, 1), PICKED_NOTHING);
  EXPECT_EQ(projectHeader.currentPoint[2], 0);
  // Still the -1 that the defaults gave: neither the calls with select 0 nor the null pick has
  // touched it.
  EXPECT_EQ(projectHeader.currentObject, -1);

  EXPECT_EQ(selectPickedItem(fakeObject(1), 1), PICKED_HEAD_OBJECT);
  EXPECT_EQ(projectHeader.currentPoint[2], 1);
  EXPECT_EQ(selectPickedItem(fakeObject(2), 1), PICKED_FREE_OBJECT);
  EXPECT_EQ(projectHeader.currentObject, 1);
  EXPECT_EQ(selectPickedItem(fakeObject(4), 1), PICKED_FREE_TEXT);
  EXPECT_EQ(projectHeader.currentText, 0);
}

// A route is searched only while it is enabled and has a route object. Route 6 lacks the object,
// and route 4 drops out as soon as its flag is cleared, although its point is still there.
TEST_F(GlueTest, PointIdsAreLookedUpInTheRoutesInUse) {
  addPoint(1, 10);
  addPoint(1, 11);
  addPoint(4, 40);
  addPoint(6, 60);
  routeObjects[1] = fakeRoute(1);
  projectHeader.routeEnabled[1] = 1;
  routeObjects[4] = fakeRoute(4);
  projectHeader.routeEnabled[4] = 1;
  projectHeader.routeEnabled[6] = 1;  // no route object: not searched
  EXPECT_EQ(findRouteOfPointId(11), 1);
  EXPECT_EQ(findPointOfPointId(11), 1);
  EXPECT_EQ(findRouteOfPointId(40), 4);
  EXPECT_EQ(findPointOfPointId(40), 0);
  EXPECT_EQ(findRouteOfPointId(60), -1);
  EXPECT_EQ(findPointOfPointId(60), -1);
  EXPECT_EQ(findRouteOfPointId(99), -1);
  projectHeader.routeEnabled[4] = 0;
  EXPECT_EQ(findRouteOfPointId(40), -1);
}

// The lines drawn while the hook runs, with the route current at the time.
struct LineCall {
  int slot, current;
  double from, to;
};
// Global, so that the hook can fill it without capturing anything.
std::vector<LineCall> lineCalls;

TEST_F(GlueTest, TheOtherRoutesShowTheirWholeLines) {
  engineHooks.updateRouteLineRange = [](int slot, double from, double to) {
    lineCalls.push_back({slot, projectHeader.currentRoute, from, to});
  };
  // Three routes exist and route 3 is current, so two calls are expected, for 0 and 7 in that
  // order.
  for (int slot : {0, 3, 7}) routeObjects[slot] = fakeRoute(slot);
  projectHeader.currentRoute = 3;
  lineCalls.clear();
  showOtherRoutesInFull();
  ASSERT_EQ(lineCalls.size(), 2u);
  EXPECT_EQ(lineCalls[0].slot, 0);
  // The route being drawn has to be the current one while the hook runs; the check after the calls
  // shows that route 3 is put back.
  EXPECT_EQ(lineCalls[0].current, 0);
  EXPECT_EQ(lineCalls[0].to, 20000.0);
  EXPECT_EQ(lineCalls[1].slot, 7);
  EXPECT_EQ(lineCalls[1].current, 7);
  EXPECT_EQ(projectHeader.currentRoute, 3);
  // While the line fades off, "in full" shows none of it.
  projectHeader.routeLineMode = 1;
  lineCalls.clear();
  showOtherRoutesInFull();
  ASSERT_EQ(lineCalls.size(), 2u);
  EXPECT_EQ(lineCalls[1].to, 0.0);
  // The rewind for output: every route from its start.
  lineCalls.clear();
  // Unlike the calls above, this one includes the current route, hence three lines instead of two.
  rewindAllRouteLines();
  ASSERT_EQ(lineCalls.size(), 3u);
  for (const LineCall& call : lineCalls) EXPECT_EQ(call.to, 0.0);
  EXPECT_EQ(projectHeader.currentRoute, 3);
}

TEST_F(GlueTest, TheZoomKnobStaysWithinItsRange) {
  struct Case {
    double range, factor;
    int knob;
    const char16_t* label;
  };
  // The percentage is the knob's share of 4,645: 4,399 / 4,645 = 94.7% and 1,483 / 4,645 = 31.9%.
  // The last case would come to 4,645 - 5,477, below zero, and is held at 0.
  const Case cases[] = {
      {1500, 60.7405775641, 4399, u"94.7%"},  // 4,645 - trunc(sqrt(1,000 x 60.74...) + 0.5)
      {500, 60.7405775641, 4645, u"100.0%"},
      {400, 60.7405775641, 4645, u"100.0%"},  // below 500 m there is no root to take
      {-3, 1.0, 4645, u"100.0%"},
      {1.0e7, 1.0, 4645 - 3162, u"31.9%"},    // sqrt(9,999,500) + 0.5 = 3,162.7
      {3.0e7, 1.0, 0, u"0.0%"},               // beyond the knob's way in advanced map mode
  };
  for (const Case& c : cases) {
    const ZoomReading reading = zoomReading(c.range, c.factor);
    EXPECT_EQ(reading.knob, c.knob) << c.range;
    char16_t text[32];
    formatZoomPercent(reading.percent, text, 32);
    EXPECT_EQ(std::u16string(text), c.label) << c.range;
  }
  // A range that is not a number reads like one below 500 m: the knob stands at its upper end.
  EXPECT_EQ(zoomReading(std::nan(""), 1.0).knob, 4645);
}

TEST_F(GlueTest, TheTitleNamesTheProjectFile) {
  const std::u16string base = u"Marevia 9 Panorama    Project: ";
  struct Case {
    const char16_t* path;
    bool modified;
    std::u16string title;
  };
  // The name is what follows the last slash or backslash, cut at the last dot, so alps.v2.prj
  // keeps alps.v2. Where nothing is left, as for a folder or a bare .prj, the title says that no
  // project is open.
  const Case cases[] = {
      {u"", false, base + u"no open project"},
      {u"/home/ann/trips/alps.prj", false, base + u"alps"},
      {u"C:\\Trips\\alps.prj", false, base + u"alps"},
      {u"/home/ann/trips/alps.v2.prj", false, base + u"alps.v2"},
      {u"/home/ann/trips/alps", false, base + u"alps"},  // no dot: shown whole
      {u"/home/ann/trips/", false, base + u"no open project"},
      {u"/home/ann/.prj", false, base + u"no open project"},
      {u"/home/ann/alps.prj", true, base + u"alps    (alteration not saved!)"},
  };
  for (const Case& c : cases) EXPECT_EQ(windowTitleFor(c.path, 512, c.modified), c.title);
}

TEST_F(GlueTest, ViewpointsConvertToAndFromTheCameraValues) {
  // The six numbers all differ, so two values exchanged by a conversion cannot pass unnoticed. The
  // camera order swaps the first pair and the heading with the pitch; the way back has to restore
  // the array exactly.
  const double view[6] = {47.5, 8.25, 12000, 30, 45, -5};  // latitude, longitude, range, heading, pitch, roll
  const CameraViewpoint p = viewpointFromArray(view);
  double values[6];
  viewpointToCameraValues(p, values);
  const double expected[6] = {8.25, 47.5, 12000, 45, 30, -5};  // longitude, latitude, range, pitch, heading, horizon
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  double back[6];
  viewpointToArray(viewpointFromCameraValues(values), back);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], view[i]) << i;
  // The editor viewpoint keeps its sixth value apart in the header.
  storeEditorViewpoint(p);
  EXPECT_EQ(projectHeader.editorViewpoint[4], 45);
  EXPECT_EQ(projectHeader.editorViewpointSixth, -5);
  EXPECT_EQ(editorViewpoint().roll, -5);
}

std::uint32_t fakeNow = 0;

// The flight moves the play head between its two route positions, counted
// in the frames of the project or, in time mode, of the current route.
TEST_F(GlueTest, AFlightMovesThePlayHeadByTheFrameScale) {
  // The clock reads a plain variable, so the test sets the elapsed time exactly and never waits.
  shellClock = [] { return fakeNow; };
  exportHooks.totalFrameCount = [] { return int(projectHeader.frameCount); };
  struct Case {
    int frames;
    std::uint32_t elapsed;
    double from, to;
    int frameBefore, frameAfter;
    int active;
  };
  // A flight takes 1,000 ms: at that age it arrives and active falls to 0. After 250 ms it is a
  // quarter of the way, 4,000 + 4,000 / 4 = 5,000, which gives frame 75. Fractions are cut, so 3.5
  // becomes frame 3.
  const Case cases[] = {
      {7, 1000, 0, 20000, 0, 7, 0},     // 20,000 x 7 / 20,000
      {7, 500, 0, 20000, 0, 3, 1},      // halfway: 10,000 x 7 / 20,000 = 3.5
      {300, 250, 4000, 8000, 9, 75, 1}, // 5,000 x 300 / 20,000
      {0, 1000, 0, 20000, 4, 4, 0},     // no frames: the play head stays
      {300, 1000, 5000, 5000, 4, 4, 0}, // equal positions: it stays
  };
  for (const Case& c : cases) {
    projectHeader.frameCount = c.frames;
    projectHeader.timeMode = 0;
    projectHeader.currentRoute = 0;
    currentFrame = c.frameBefore;
    // Larger than every elapsed time in the table, so the unsigned start time below does not wrap.
    fakeNow = 50000;
    // A blank flight for each case, so nothing carries over from the one before.
    cameraFlight = CameraFlight{};
    cameraFlight.active = 1;
    cameraFlight.startTime = fakeNow - c.elapsed;
    cameraFlight.frameRouteTime = c.from;
    cameraFlight.pointRouteTime = c.to;
    advanceCameraFlight();
    EXPECT_EQ(currentFrame, c.frameAfter) << c.frames << " frames, " << c.elapsed << " ms";
    EXPECT_EQ(cameraFlight.active, c.active);
  }
  // In time mode the current route's frames count: with no point, none, so
  // the play head stays.
  projectHeader.frameCount = 300;
  projectHeader.timeMode = 1;
  currentFrame = 12;
  cameraFlight.active = 1;
  // fakeNow still holds 50,000, so this flight is at its end. Counting the project's 300 frames
  // would put the play head at 20,000 x 300 / 20,000 = 300; the unchanged 12 shows that they are
  // not used.
  cameraFlight.startTime = fakeNow - 1000;
  cameraFlight.frameRouteTime = 0;
  cameraFlight.pointRouteTime = 20000;
  advanceCameraFlight();
  EXPECT_EQ(currentFrame, 12);
}

// The sun's date after a carry names a day the sky accepts.
TEST(SkyDate, DaysPastAMonthsEndsFallIntoTheNextOrPreviousMonth) {
  struct Case {
    int year, month, day, toYear, toMonth, toDay;
  };
  // The table covers day 0, days past the end, and both turns of the year. The year 2000 is a leap
  // year, so 30 February is one day past the 29th; 1900 is not, so 29 February already falls on 1
  // March.
  const Case cases[] = {
      {2013, 7, 1, 2013, 7, 1},   {2013, 3, 0, 2013, 2, 28},  {2012, 3, 0, 2012, 2, 29},
      {2013, 1, 32, 2013, 2, 1},  {2013, 12, 32, 2014, 1, 1}, {2014, 1, 0, 2013, 12, 31},
      {2000, 2, 30, 2000, 3, 1},  {1900, 2, 29, 1900, 3, 1},
  };
  for (const Case& c : cases) {
    // The function changes the date in place; working on copies lets the messages below name the
    // date that went in.
    int year = c.year, month = c.month, day = c.day;
    normaliseCalendarDate(&year, &month, &day);
    EXPECT_EQ(year, c.toYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(month, c.toMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(day, c.toDay) << c.year << "-" << c.month << "-" << c.day;
  }
}

// The thread plays the part of the player: it polls for the stop request, lingers for 20 ms and
// only then reports that it has finished. The stop call is expected to return 1 after that report.
TEST(PlayerThread, StoppingWaitsUntilThePlayerHasFinished) {
  playerStopRequested = 0;
  playerFinished = 0;
  std::atomic<bool> sawStop{false};
  std::thread player([&] {
    while (playerStopRequested.load(std::memory_order_acquire) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stored before playerFinished, so it must read true once stopPlayerThread has seen that flag.
    sawStop = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    playerFinished.store(1, std::memory_order_release);
  });
  EXPECT_EQ(stopPlayerThread(), 1);
  EXPECT_TRUE(sawStop);
  // Joined before the flags return to 0; a thread still running could set playerFinished again
  // after the reset.
  player.join();
  playerStopRequested = 0;
  playerFinished = 0;
}

// The right click's and the Delete key's deletion of the current point,
// on a real route object.
class PointDeletion : public GlueTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it empties routeObjects and would lose the route made
    // below. The hooks are saved before the binding replaces them.
    GlueTest::SetUp();
    kept_ = routeObjectHooks;
    installRouteObjectBinding(&host_, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
    route_ = createRouteWithStart(8.0, 47.0);
    ASSERT_NE(route_, nullptr);
  }
  void TearDown() override {
    // The entry is emptied before the delete, so the base TearDown finds no pointer to a deleted
    // route. The saved hooks return only after the route is gone.
    routeObjects[0] = nullptr;
    delete route_;
    routeObjectHooks = kept_;
    GlueTest::TearDown();
  }
  // Adds each point both to slot 0 and to the route object, whose counts the test compares. The
  // two calls take the coordinates in opposite order.
  void append(int count) {
    for (int i = 1; i <= count; ++i) {
      appendRouteWaypoint(0, 8.0 + i, 47.0);
      route_->addControlPoint(47.0, 8.0 + i, MARKER_WAYPOINT, 1.0f);
    }
  }
  RouteObjectHooks kept_;
  // The binding receives this object's address, so it has to outlive the installed hooks; TearDown
  // puts the old ones back before the fixture's members are destroyed.
  testkit::GlobeTestHost host_;
  MRV::Itinerary* route_ = nullptr;
};

TEST_F(PointDeletion, OnlyAPointAfterTheFirstOfALongerRouteGoes) {
  // The start and one more make two points, the size at which deleting is refused. The later
  // append(2) makes four, with indices 0 to 3, so index 4 is the first one beyond the end.
  append(1);
  projectHeader.currentPoint[0] = 1;
  EXPECT_EQ(deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT), 0) << "two points stay";
  append(2);
  struct Case {
    int current;
    const char* what;
  };
  for (const Case c : {Case{0, "the first point"}, Case{-1, "no point"}, Case{4, "beyond the last"}}) {
    projectHeader.currentPoint[0] = c.current;
    // Cleared for each case, so that the check below sees only what this call did.
    projectModified = 0;
    EXPECT_EQ(deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT), 0) << c.what;
    EXPECT_EQ(slotPointCount(0), 4) << c.what;
    EXPECT_EQ(route_->getControlPointCount(), 4u) << c.what;
    EXPECT_EQ(projectModified, 0) << c.what;
  }
  // The last point goes: the one before becomes current and shows the end.
  projectHeader.currentPoint[0] = 3;
  // With index 3 gone the last point is 2, and the header, the picked index and the route object's
  // own selection all have to agree on it.
  EXPECT_EQ(deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT), 1);
  EXPECT_EQ(slotPointCount(0), 3);
  EXPECT_EQ(route_->getControlPointCount(), 3u);
  EXPECT_EQ(projectHeader.currentPoint[0], 2);
  EXPECT_EQ(pickedPointIndex, 2);
  EXPECT_EQ(route_->getSelectedControlPoint(), 2);
  EXPECT_EQ(route_->getControlPointIcon(2), int(MARKER_END));
  EXPECT_EQ(projectModified, 1);
  // TearDown does not make this call, so the test clears the drag state itself.
  clearDragState();
}

}  // namespace
