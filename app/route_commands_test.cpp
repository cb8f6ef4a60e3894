// The route, point, place, camera-point and route-tool commands on the
// started program, with real route objects and scripted places.
#include "app/route_commands.h"

#include <cstring>

#include "app/camera_point_commands.h"
#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/command_test_fixture.h"
#include "app/project_commands.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/route_timing.h"
#include "engine/undo_kinds.h"
#include "gui/waypoint_optimiser.h"
#include "platform/aligned_memory.h"

namespace {

using apptest::CommandTest;
using apptest::ScriptedPlace;

std::vector<int> selected;  // control points selected, in order
// Counts the refreshes of the side panel. It and the list above live at namespace scope because
// the hooks that fill them are lambdas without captures.
int sidePanels = 0;

// Fixture for the tests below, and the base of the camera and route-tool fixtures. It runs
// commands against real route objects and records which control points get selected and how often
// the side panel is refreshed.
class RouteCommands : public CommandTest {
 protected:
  // The base set-up runs first, then this one installs its own hooks. Both records outlive a
  // single test, so they are emptied here; otherwise selections from one test would be counted in
  // the next.
  void SetUp() override {
    CommandTest::SetUp();
    selected.clear();
    sidePanels = 0;
    // The hook notes the index and still passes the selection on to the route, so the tests see
    // the order of selections without losing their effect.
    routeObjectHooks.selectControlPoint = [](MRV::Itinerary* route, int index) {
      selected.push_back(index);
      route->selectControlPoint(index);
    };
    panelsHooks.refreshSidePanel = [] { ++sidePanels; };
  }
  // Queues a place for the next command that searches one. Longitude comes first here, whereas the
  // control point calls of the route object take latitude first. A command that uses the place
  // takes it off the list, so a second search without a new entry finds nothing.
  void place(double longitude, double latitude, const std::u16string& name = u"", int withText = 0) {
    places().push_back(ScriptedPlace{longitude, latitude, name, withText});
  }
  // Reads a stored key directly. In a route's slot track 0 holds the longitude and track 1 the
  // latitude; in the camera slot the camera values begin at track 2.
  static double key(int slot, int track, int point) { return routeSlots[slot].tracks[track].keys[point].value; }
  static int icon(MRV::Itinerary* route, int point) { return route->getControlPointIcon(unsigned(point)); }
};

// 205 and 208 step through the supporting points, each selected and flown
// to, and stop at a stopover or the route's end.
TEST_F(RouteCommands, TheStopoverStepsVisitEveryPointOnTheWay) {
  // The list has one entry for each point after the start, 1 for a stopover and 0 for a supporting
  // point. Entry 0 is therefore point 1 and entry 4 is point 5, and six entries give seven points.
  makeRoute({1, 0, 0, 0, 1, 0});  // points 0-6; stopovers 1 and 5
  struct Case {
    int command, from;
    std::vector<int> visited;
    int to;
  };
  // From 4, command 205 passes 3 and 2 and stops on stopover 1; from 1 it goes on to the start,
  // since the stopover it stands on does not hold it. From 5, command 208 likewise goes on to the
  // end at 6. At either end of the route nothing is selected.
  const Case cases[] = {
      {205, 4, {3, 2, 1}, 1}, {205, 3, {2, 1}, 1}, {205, 1, {0}, 0}, {205, 0, {}, 0},
      {208, 1, {2, 3, 4, 5}, 5}, {208, 5, {6}, 6}, {208, 6, {}, 6},
  };
  for (const Case& c : cases) {
    projectHeader.currentPoint[0] = c.from;
    selected.clear();
    // Clears the flight the previous case may have started, so that each case begins from the same
    // state.
    cameraFlight = CameraFlight{};
    runCommand(c.command);
    EXPECT_EQ(selected, c.visited) << c.command << " from " << c.from;
    EXPECT_EQ(projectHeader.currentPoint[0], c.to) << c.command << " from " << c.from;
  }
  // Over supporting points only, 205 runs to the start.
  makeRoute({0, 0, 0});
  // Point 3 is the last of the four points. With no stopover on the way, the walk ends at index 0
  // and not before it.
  projectHeader.currentPoint[0] = 3;
  selected.clear();
  runCommand(205);
  EXPECT_EQ(selected, (std::vector<int>{2, 1, 0}));
}

TEST_F(RouteCommands, TheSingleStepsStopAtTheEnds) {
  makeRoute({0, 0});
  struct Case {
    int command, from, to;
    bool moves;
  };
  // The route has points 0 to 2. 206 and 207 move by one and stay put at the ends; 204 and 209
  // jump to the first and last point. The case from -5 shows that 209 works out its goal from the
  // route and not from the current index.
  const Case cases[] = {{206, 0, 0, false}, {207, 2, 2, false}, {206, 2, 1, true}, {207, 0, 1, true},
                        {204, 2, 0, true},  {209, 0, 2, true},  {209, -5, 2, true}};
  for (const Case& c : cases) {
    projectHeader.currentPoint[0] = c.from;
    selected.clear();
    sidePanels = 0;
    runCommand(c.command);
    EXPECT_EQ(projectHeader.currentPoint[0], c.to) << c.command << " from " << c.from;
    // A step that cannot move selects nothing, yet the panel is still refreshed once, as the next
    // check shows.
    EXPECT_EQ(selected.size(), c.moves ? 1u : 0u) << c.command << " from " << c.from;
    EXPECT_EQ(sidePanels, 1) << "the side panel is repainted";
  }
}

// In Camera mode the four plain steps move the camera point; without camera
// points they never store a point before the first.
TEST_F(RouteCommands, InCameraModeTheStepsMoveTheCameraPoint) {
  makeRoute({1});
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  // The camera slot has no points yet, so the index of a last point, count minus one, would be -1.
  // The current point has to stay at 0 for all four commands.
  for (int command : {204, 206, 207, 209}) {
    projectHeader.currentPoint[CAMERA_SLOT] = 0;
    runCommand(command);
    EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 0) << command;
  }
  // The camera mode is set before the tracks are set up; in this mode the set-up leaves two camera
  // points, which gives 209 a point 1 to go to.
  projectHeader.cameraMode = CAMERA_SIMPLE;
  initGlobalTracks();
  ASSERT_EQ(slotPointCount(CAMERA_SLOT), 2);
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  projectHeader.currentPoint[0] = 0;
  runCommand(209);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 1);
  EXPECT_EQ(projectHeader.currentPoint[0], 0) << "the route's point stays";
}

// Moving a point over the date line keeps its track next to the previous
// point; the move is an undo step.
TEST_F(RouteCommands, MovingAPointToAPlaceIsUndoable) {
  projectHeader.currentRoute = 0;
  // The route is built by hand in two parts: the keys of its slot, given as longitude and
  // latitude, and the marker on the route object, given as latitude and longitude. Both must
  // describe the same point, as the command changes both.
  MRV::Itinerary* route = createRouteWithStart(179.0, 10.0);
  appendRouteWaypoint(0, 170.0, 12.0);
  route->addControlPoint(12.0, 170.0, MARKER_END, 1.0f);
  projectHeader.currentPoint[0] = 1;
  projectModified = 0;
  place(-179.0, 11.0);
  runCommand(156);
  // -179 is stored as -179 + 360 = 181, which lies 2 degrees from the previous point at 179.
  // Stored as -179 it would be 358 degrees away, and the track would run round the globe.
  EXPECT_EQ(key(0, 0, 1), 181.0);
  EXPECT_EQ(key(0, 1, 1), 11.0);
  double latitude = 0, longitude = 0;
  ASSERT_TRUE(route->getControlPoint(1, latitude, longitude));
  EXPECT_EQ(longitude, -179.0) << "the marker stands at the place itself";
  EXPECT_EQ(projectModified, 1);
  ASSERT_EQ(undoCount, 1);
  // Undoing brings back both coordinates and uses up the step, so the count is 0 again when the
  // next command runs without a place.
  runCommand(464);
  EXPECT_EQ(key(0, 0, 1), 170.0);
  EXPECT_EQ(key(0, 1, 1), 12.0);

  // No place chosen: nothing changes.
  runCommand(156);
  EXPECT_EQ(key(0, 0, 1), 170.0);
  EXPECT_EQ(undoCount, 0);

  // The first point has no point before it: it stays next to the one after
  // it (170), else the course would go round the other way (-179 to 170).
  projectHeader.currentPoint[0] = 0;
  place(-179.0, 11.0);
  runCommand(156);
  // The neighbour is now the following point at 170: 181 is 11 degrees from it, -179 would be 349.
  // The marker again keeps the longitude of the place.
  EXPECT_EQ(key(0, 0, 0), 181.0);
  ASSERT_TRUE(route->getControlPoint(0, latitude, longitude));
  EXPECT_EQ(longitude, -179.0);
}

TEST_F(RouteCommands, AWaypointAtAPlaceGetsItsMarkersAndLabel) {
  // An empty slot: the place starts the route.
  place(8.0, 47.0);
  runCommand(155);
  ASSERT_NE(routeObjects[0], nullptr);
  EXPECT_EQ(slotPointCount(0), 1);
  EXPECT_EQ(undoCount, 0) << "a new route records no step";
  MRV::Itinerary* route = routeObjects[0];

  // The first waypoint: the new point ends the route.
  place(9.0, 47.0);
  // The same command now finds a route and appends to it. This time an undo step is recorded,
  // unlike when the route was created.
  runCommand(155);
  EXPECT_EQ(slotPointCount(0), 2);
  EXPECT_EQ(icon(route, 1), MARKER_END);
  EXPECT_EQ(undoCount, 1);

  // The next: the stopover before it shows as a stopover.
  std::u16string name(39, u'a');
  // The 39 letters fill units 0 to 38, and the two halves of the surrogate pair fall on units 39
  // and 40. A plain cut at 40 units would keep the first half alone, which is not a valid
  // character.
  name += u"\U0001F30D and more";  // a character of two units across the cut
  place(10.0, 47.5, name, 1);
  runCommand(155);
  ASSERT_EQ(slotPointCount(0), 3);
  // Point 1 was the end until now. Its marker has to change when a point is added behind it, or
  // the map would show two ends.
  EXPECT_EQ(icon(route, 1), MARKER_STOPOVER);
  EXPECT_EQ(icon(route, 2), MARKER_END);
  EXPECT_EQ(projectHeader.currentPoint[0], 2);
  EXPECT_EQ(routePoints[0][2]->type, 1);
  // The whole character is dropped along with the rest of the name, leaving the 39 letters.
  EXPECT_EQ(std::u16string(routePoints[0][2]->stopTextLines[0]), std::u16string(39, u'a'));
  EXPECT_EQ(routePoints[0][2]->stopTextOn, 0) << "no text object could be made here";
  EXPECT_EQ(projectModified, 1);
}

TEST_F(RouteCommands, AFullRouteTakesNoMoreWaypoints) {
  makeRoute({0});
  while (slotPointCount(0) < MAX_POINTS) appendRouteWaypoint(0, 9.5, 47.0);
  // The points in the slot and the markers on the route object are kept apart, so a refusal must
  // leave both counts alone. A marker added before the limit was checked would show up here.
  const unsigned markers = routeObjects[0]->getControlPointCount();
  // The history is emptied after the route is filled, so that a count of 0 at the end speaks for
  // the refused command alone.
  clearUndoHistory();
  place(10.0, 47.0);
  runCommand(155);
  EXPECT_EQ(slotPointCount(0), MAX_POINTS);
  EXPECT_EQ(routeObjects[0]->getControlPointCount(), markers);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(RouteCommands, TheSimpleMapRefusesThePlaceCommands) {
  makeRoute({0});
  projectHeader.mapMode = 1;
  // All five are refused with the same message before any search. The queued place is still there
  // afterwards, which shows that the map mode is tested first.
  for (int command : {153, 155, 156, 157, 390}) {
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    place(20.0, 30.0);
    runCommand(command);
    ASSERT_EQ(askedDialogs().size(), 1u) << command;
    EXPECT_EQ(askedDialogs()[0].text, uiText(387)) << command;
    EXPECT_EQ(askedDialogs()[0].flags, 0x09) << command;
    EXPECT_EQ(places().size(), 1u) << command << " searched no place";
    // Drops the unused place; otherwise the next round would find two in the list and its check
    // for one would fail.
    places().clear();
    EXPECT_EQ(slotPointCount(0), 2) << command;
  }
}

TEST_F(RouteCommands, RemovingTheRouteAsksUntilSwitchedOff) {
  makeRoute({0});
  // Gives the history something to lose: a refusal must keep this step, while the removal must
  // clear it, since it refers to a route that is gone.
  recordUndoStep(UNDO_POINT_TYPE);
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  runCommand(152);
  EXPECT_NE(routeObjects[0], nullptr);
  EXPECT_EQ(undoCount, 1);

  // Agrees and also switches the question off. The last part of the test then removes a second
  // route with no answer queued and expects no dialog.
  scriptMessageAnswer(MESSAGE_FIRST_NOT_AGAIN);
  runCommand(152);
  EXPECT_EQ(routeObjects[0], nullptr);
  EXPECT_EQ(slotPointCount(0), 0);
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(projectModified, 1);

  makeRoute({0});
  clearDialogScript();
  runCommand(152);
  EXPECT_TRUE(askedDialogs().empty());
  EXPECT_EQ(routeObjects[0], nullptr);
}

TEST_F(RouteCommands, ANewStartingPointAsksBeforeItReplacesTheRoute) {
  makeRoute({0, 0});
  // No answer is queued, because 398 must leave an existing route as it is. 154 in the same
  // situation asks, and replaces the three points by a single one once the user agrees.
  runCommand(398);
  EXPECT_EQ(slotPointCount(0), 3) << "398 leaves a route alone";
  scriptMessageAnswer(MESSAGE_SECOND_BUTTON);
  runCommand(154);
  EXPECT_EQ(slotPointCount(0), 3);
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(154);
  EXPECT_EQ(slotPointCount(0), 1);
  EXPECT_NE(routeObjects[0], nullptr);
  EXPECT_EQ(askedDialogs().back().text, uiText(369));

  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(152);
  runCommand(398);
  EXPECT_EQ(slotPointCount(0), 1) << "398 on an empty slot starts a route";
}

TEST_F(RouteCommands, ASupportingPointBecomesAStopover) {
  MRV::Itinerary* route = makeRoute({0, 0});
  projectHeader.currentPoint[0] = 1;
  // A travel time set by hand, to show that the conversion discards it: the 80 frames become 25
  // and the mark for a set time is cleared.
  routePoints[0][1]->travelFrames = 80;
  routePoints[0][1]->travelSet = 1;
  runCommand(399);
  EXPECT_EQ(routePoints[0][1]->type, 1);
  EXPECT_EQ(routePoints[0][1]->travelFrames, 25);
  EXPECT_EQ(routePoints[0][1]->travelSet, 0);
  EXPECT_EQ(icon(route, 1), MARKER_STOPOVER);
  EXPECT_EQ(icon(route, 2), MARKER_END) << "the end keeps its marker";
  ASSERT_EQ(undoCount, 1);
  EXPECT_EQ(newestUndoStep()->kind, UNDO_POINT_TYPE);
}

// The import of the tests: importedPoints points from 8.0 E, 47.0 N eastwards.
int importedPoints = 0;
// Stands in for the file import: it fills the same globals and returns 0 for success. The command
// that runs it takes over the block, and the tests check that pointer and count are reset
// afterwards.
int importTrack() {
  gpsTrackPointCount = importedPoints;
  // Two elements more than the count are allocated and zeroed, so the block is not empty even for
  // a track of 0 points.
  gpsTrackPoints = static_cast<GpsTrackPoint*>(alignedAlloc(sizeof(GpsTrackPoint) * (importedPoints + 2)));
  std::memset(gpsTrackPoints, 0, sizeof(GpsTrackPoint) * (importedPoints + 2));
  for (int i = 0; i < importedPoints; ++i) {
    gpsTrackPoints[i].longitude = 8.0 + i * 0.1;
    // Even points lie on 47.0 and odd ones increasingly north of it: 47.05 at point 1, 47.15 at
    // point 3, 47.45 at point 9. The track is thus a widening zigzag and not a straight line.
    gpsTrackPoints[i].latitude = 47.0 + (i % 2) * 0.05 * i;
  }
  return 0;
}

// The import above, and the optimiser's Ok with a target of target points
// and no stopovers.
const char16_t* optimiserTarget = u"";
// The target is kept in a global for the dialog's lambda, which captures nothing. Only the pointer
// is stored, so the text must outlive the command; the callers pass literals.
void useTestImport(const char16_t* target) {
  optimiserTarget = target;
  mapsHooks.importGpsFile = importTrack;
  shellDialogs.showWaypointOptimiser = [](int, int) {
    u16copy(optimiserTargetText, OPTIMISER_TARGET_UNITS, optimiserTarget);
    u16copy(optimiserStopoverText, OPTIMISER_STOPOVER_UNITS, u"0");
    return 0;
  };
}

// 153 over a route: Yes to its removal, the track chosen, Ok to a message.
void importReplacingTheRoute(const std::string& track) {
  // Leftover answers are dropped first. The new ones are queued in the order in which the command
  // asks: the removal, the file, the closing message.
  clearDialogScript();
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  scriptFileAnswer(utf8ToUtf16(track).c_str());
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(153);
}

// The GPS track is thinned to the optimiser's target before the route is
// made from it, and the imported points are freed in every case.
TEST_F(RouteCommands, ARouteFromAGpsTrackIsThinnedFirst) {
  useTestImport(u"4");
  // A path left from an earlier choice. The file dialog must open in its folder, so the name is
  // cut off and the final slash stays; after the choice the new path replaces it.
  u16copy(preferences.shellPath, std::size(preferences.shellPath), u"/old/folder/last.gpx");
  importedPoints = 10;
  const std::string track = (folder_ / "track.gpx").string();
  std::ofstream(track) << "<gpx/>";
  scriptFileAnswer(utf8ToUtf16(track).c_str());
  runCommand(153);
  EXPECT_EQ(askedDialogs()[0].path, u"/old/folder/");
  EXPECT_EQ(utf16ToUtf8(preferences.shellPath), track);
  EXPECT_EQ(slotPointCount(0), 4);
  EXPECT_EQ(gpsTrackPoints, nullptr);
  EXPECT_EQ(gpsTrackPointCount, 0);
  EXPECT_EQ(projectModified, 1);

  // An unknown file: the message, and nothing left behind.
  mapsHooks.importGpsFile = [] {
    // This import fails after it has allocated its block. The command must therefore free the
    // points on the error path too, and not just after a successful import.
    gpsTrackPoints = static_cast<GpsTrackPoint*>(alignedAlloc(sizeof(GpsTrackPoint)));
    return -1;
  };
  importReplacingTheRoute(track);
  EXPECT_EQ(askedDialogs().back().text, uiText(368));
  EXPECT_EQ(gpsTrackPoints, nullptr);
  EXPECT_EQ(routeObjects[0], nullptr) << "the route was removed when the user agreed";
}

// A track of one point starts the route there; a file without points makes
// no route and says the data could not be imported.
TEST_F(RouteCommands, AGpsTrackOfOneOrNoPoint) {
  useTestImport(u"1");
  const std::string track = (folder_ / "one.tk").string();
  std::ofstream(track) << "47,8\r\n";
  importedPoints = 1;
  scriptFileAnswer(utf8ToUtf16(track).c_str());
  runCommand(153);
  ASSERT_EQ(slotPointCount(0), 1);
  EXPECT_EQ(key(0, 0, 0), 8.0);   // longitude
  EXPECT_EQ(key(0, 1, 0), 47.0);  // latitude
  EXPECT_EQ(gpsTrackPoints, nullptr);

  // The import itself reports success here, so the command must also look at the count: 0 points
  // lead to the same message as a failed import.
  importedPoints = 0;
  importReplacingTheRoute(track);
  EXPECT_EQ(askedDialogs().back().text, uiText(368));
  EXPECT_EQ(routeObjects[0], nullptr);
  EXPECT_EQ(slotPointCount(0), 0);
  EXPECT_EQ(gpsTrackPoints, nullptr);
  EXPECT_EQ(gpsTrackPointCount, 0);
}

// Replacing the route of another slot than the first, by a new starting
// point (154) or a GPS track (153), leaves route 1 as it was.
TEST_F(RouteCommands, AReplacedRouteStaysInItsSlot) {
  useTestImport(u"4");
  importedPoints = 10;
  const std::string track = (folder_ / "track.gpx").string();
  std::ofstream(track) << "<gpx/>";
  for (const int command : {154, 153}) {
    SCOPED_TRACE(command);
    makeRoute({0, 0});
    MRV::Itinerary* first = routeObjects[0];
    // From here on the second slot is the current one, so the new route goes there and the route
    // in slot 0 becomes the one that must not change.
    projectHeader.currentRoute = 1;
    ASSERT_NE(createRouteWithStart(20.0, 10.0), nullptr);
    // The 0 is not a slot number: the point goes to the current route in slot 1, and slot 0 is
    // still expected to hold its three points below.
    appendRouteWaypoint(0, 21.0, 10.0);
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    // 154 asks just the first question. The file and the second message are there for 153, and the
    // clearing at the top of each round removes what 154 leaves over.
    scriptFileAnswer(utf8ToUtf16(track).c_str());
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    runCommand(command);
    EXPECT_EQ(projectHeader.currentRoute, 1);
    EXPECT_EQ(routeObjects[0], first);
    EXPECT_EQ(slotPointCount(0), 3);
    EXPECT_EQ(key(0, 0, 0), 8.0);
    ASSERT_NE(routeObjects[1], nullptr);
    // 153 thins the ten imported points to the target of 4, while 154 leaves a route of its
    // starting point alone.
    EXPECT_EQ(slotPointCount(1), command == 153 ? 4 : 1);
    deleteAllRoutes();
  }
}

// ---- camera points

class CameraPointCommands : public RouteCommands {
 protected:
  // Runs after the route fixture's set-up and selects a manual camera in Camera mode over 100
  // frames. A test that needs another camera mode changes it afterwards.
  void SetUp() override {
    RouteCommands::SetUp();
    projectHeader.timeMode = 0;
    projectHeader.frameCount = 100;
    projectHeader.cameraMode = CAMERA_MANUAL;
    projectHeader.editorMode = EDITOR_MODE_CAMERA;
  }
  // Gives the six camera values consecutive numbers. Value i is stored in track i + 2, so after
  // setCamera(100) track 2 holds 100, track 4 holds 102 and track 7 holds 105; a value in the
  // wrong track is noticed at once.
  void setCamera(double base) {
    for (int i = 0; i < 6; ++i) cameraValues[i] = base + i;
  }
  static double cameraKey(int track, int point) { return key(CAMERA_SLOT, track, point); }
  static double cameraTime(int point) { return routeSlots[CAMERA_SLOT].tracks[2].keys[point].time; }
};

TEST_F(CameraPointCommands, ANewCameraPointIsAppendedOrInsertedAtThePlayHead) {
  for (int frame : {0, 50, 99}) {
    currentFrame = frame;
    setCamera(frame);
    runCommand(395);
  }
  ASSERT_EQ(cameraPointCount(), 3);
  EXPECT_EQ(projectModified, 1);
  // Inside the third point's span: before it.
  currentFrame = 70;
  setCamera(70);
  runCommand(395);
  ASSERT_EQ(cameraPointCount(), 4);
  std::vector<double> ranges;
  for (int i = 0; i < 4; ++i) ranges.push_back(cameraKey(4, i));
  // Track 4 holds the base plus 2, and the base was the frame: 0, 50, 70 and 99 give 2, 52, 72 and
  // 101. The order shows that the point made at 70 went in before the one at 99 and not at the
  // end.
  EXPECT_EQ(ranges, (std::vector<double>{2, 52, 72, 101}));
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 2);
  EXPECT_EQ(currentFrame, 70) << "the play head at the new point";

  // Without frames the new point lies at 0.
  projectHeader.frameCount = 0;
  currentFrame = 0;
  runCommand(395);
  EXPECT_EQ(cameraPointCount(), 5);
  // With 0 frames, a time worked out by dividing by the frame count would become infinite or not a
  // number; such a key must not reach the track.
  for (int i = 0; i < cameraPointCount(); ++i) EXPECT_TRUE(std::isfinite(cameraTime(i)));
}

TEST_F(CameraPointCommands, StoringOffThePointsEndMovesThePoint) {
  for (int frame : {0, 50}) {
    currentFrame = frame;
    runCommand(395);
  }
  ASSERT_EQ(cameraPointCount(), 2);
  projectHeader.currentPoint[CAMERA_SLOT] = 1;
  // At its end: its values change in place.
  currentFrame = framesToCurrentCameraPoint();
  ASSERT_EQ(currentFrame, 50);
  setCamera(100);
  runCommand(392);
  EXPECT_EQ(cameraPointCount(), 2);
  // The play head stands exactly on the point's end at frame 50, so 392 overwrites the values and
  // leaves count and position alone. At frame 80 below, the same command also moves the point
  // there, still without adding one.
  EXPECT_EQ(cameraKey(2, 1), 100.0);
  EXPECT_EQ(cameraKey(7, 1), 105.0);
  EXPECT_EQ(currentFrame, 50);
  // Off its end: it moves to the play head.
  currentFrame = 80;
  setCamera(200);
  runCommand(392);
  ASSERT_EQ(cameraPointCount(), 2);
  EXPECT_EQ(cameraKey(2, 1), 200.0);
  EXPECT_EQ(currentFrame, 80);
  EXPECT_EQ(framesToCurrentCameraPoint(), 80);
}

TEST_F(CameraPointCommands, TheSimpleCameraKeepsThePositionsOfItsPoints) {
  makeRoute({1});
  projectHeader.cameraMode = CAMERA_SIMPLE;
  initGlobalTracks();
  ASSERT_EQ(cameraPointCount(), 2);
  // Tracks 2 and 3 hold the position. They are read before the store because they must survive it,
  // although the camera now has 500 and 501 for them.
  const double longitude = cameraKey(2, 1), latitude = cameraKey(3, 1);
  setCamera(500);
  sunYear = 2020;
  projectModified = 0;
  runCommand(392);
  // One store reaches both points: tracks 4 to 7 take the new values, and the year goes to each
  // point as well as to the project's default.
  for (int point = 0; point < 2; ++point) {
    EXPECT_EQ(cameraKey(4, point), 502.0);
    EXPECT_EQ(cameraKey(7, point), 505.0);
    EXPECT_EQ(routePoints[CAMERA_SLOT][point]->year, 2020);
  }
  EXPECT_EQ(cameraKey(2, 1), longitude);
  EXPECT_EQ(cameraKey(3, 1), latitude);
  EXPECT_EQ(projectHeader.defaultYear, 2020);
  EXPECT_EQ(projectModified, 1);
}

TEST_F(CameraPointCommands, TheStaticCameraMakesItsPointOnTheFirstStore) {
  projectHeader.cameraMode = CAMERA_STATIC;
  setCamera(10);
  runCommand(392);
  ASSERT_EQ(cameraPointCount(), 1);
  EXPECT_EQ(cameraKey(2, 0), 10.0);
  EXPECT_EQ(cameraKey(7, 0), 15.0);
  EXPECT_EQ(routePoints[CAMERA_SLOT][0]->travelFrames, 0);
  setCamera(20);
  // The point exists by now, so the second store changes it in place: the count stays 1 and track
  // 4 becomes 20 + 2 = 22.
  runCommand(392);
  EXPECT_EQ(cameraPointCount(), 1);
  EXPECT_EQ(cameraKey(4, 0), 22.0);
}

TEST_F(CameraPointCommands, TheFirstCameraPointCannotBeDeleted) {
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(396);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(357));
  for (int frame : {0, 50}) {
    currentFrame = frame;
    runCommand(395);
  }
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(396);
  // The list of dialogs was not cleared, so 2 means one message for the empty slot and one for
  // point 0. Deleting point 1 afterwards works and marks the project as modified.
  EXPECT_EQ(askedDialogs().size(), 2u);
  EXPECT_EQ(cameraPointCount(), 2);
  projectHeader.currentPoint[CAMERA_SLOT] = 1;
  projectModified = 0;
  runCommand(396);
  EXPECT_EQ(cameraPointCount(), 1);
  EXPECT_EQ(projectModified, 1);
}

TEST_F(CameraPointCommands, PastingNeedsCameraValuesInTheClipboard) {
  for (int frame : {0, 50}) {
    currentFrame = frame;
    runCommand(395);
  }
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  setCamera(300);
  runCommand(392);
  runCommand(393);
  EXPECT_EQ(clipboardHoldsCamera, 1);
  projectHeader.currentPoint[CAMERA_SLOT] = 1;
  projectModified = 0;
  runCommand(394);
  EXPECT_EQ(cameraKey(4, 1), 302.0);
  EXPECT_EQ(projectModified, 1);

  // Paste depends on this flag, which the copy command set. With the flag lowered it must do
  // nothing, and so leave the project unmodified.
  clipboardHoldsCamera = 0;
  setCamera(400);
  projectModified = 0;
  runCommand(394);
  EXPECT_EQ(projectModified, 0);
}

// The go-to steps put the play head on the camera point before the camera
// is worked out, so the camera shows the point gone to, not the one left.
TEST_F(CameraPointCommands, TheStepsShowTheCameraOfThePointGoneTo) {
  for (int frame : {0, 50}) {
    currentFrame = frame;
    setCamera(10.0 * (frame + 1));  // point 0: 10, 11, ...; point 1: 510, 511, ...
    runCommand(395);
  }
  ASSERT_EQ(cameraPointCount(), 2);
  projectHeader.frameCount = 50;  // the animation ends at the last camera point
  struct Case {
    int command, from, to, frame;
    double base;  // the values the point gone to was made with
  };
  const Case cases[] = {{204, 1, 0, 0, 10.0}, {209, 0, 1, 50, 510.0}, {206, 1, 0, 0, 10.0}, {207, 0, 1, 50, 510.0}};
  for (const Case& c : cases) {
    projectHeader.currentPoint[CAMERA_SLOT] = c.from;
    currentFrame = c.from == 0 ? 0 : 50;
    // A value neither point holds. If the command failed to work out the camera, -998 would remain
    // in value 2 instead of 12 or 512.
    setCamera(-1000.0);
    runCommand(c.command);
    EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], c.to) << c.command;
    EXPECT_EQ(currentFrame, c.frame) << c.command;
    EXPECT_DOUBLE_EQ(cameraValues[2], c.base + 2.0) << c.command << ": the range of the point gone to";
  }
}

// ---- route tools

class RouteTools : public RouteCommands {
 protected:
  // Sets a choice on the main panel as a user would. The copy command reads 780 for its kind (0
  // copies, 1 shifts), 781 for the source slot and 782 for the destination.
  static void choose(int id, int value) { setChoiceValue(id, mainPanel, value); }
  static void check(int id, int on) { mainPanel->controls[findControl(mainPanel, id)].checked = on; }
  // Checks the latest dialog. The assertion guards the access to the last element, but it leaves
  // just this helper when it fails; the calling test runs on.
  void expectMessage(int text) {
    ASSERT_FALSE(askedDialogs().empty());
    EXPECT_EQ(askedDialogs().back().text, uiText(text));
  }
};

TEST_F(RouteTools, CopyingIsRefusedInTheOrderOfItsChecks) {
  struct Case {
    const char* what;
    int source, destination;
    bool routeInSource, routeInDestination;
    int message;
  };
  // The second case has a route in slot 0, which is source and goal at once. It would also count
  // as a taken goal, so message 383 shows that the test for equal slots comes before the one for a
  // taken goal.
  const Case cases[] = {
      {"both empty", 2, 3, false, false, 381},
      {"the same slot", 0, 0, true, false, 383},
      {"a taken goal", 0, 1, true, true, 382},
  };
  for (const Case& c : cases) {
    if (c.routeInSource) makeRoute({0});
    if (c.routeInDestination) {
      // A route is created in the current slot, so the goal is made current for a moment and slot
      // 0 is restored afterwards.
      projectHeader.currentRoute = c.destination;
      createRouteWithStart(1.0, 1.0);
      projectHeader.currentRoute = 0;
    }
    choose(781, c.source);
    choose(782, c.destination);
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    runCommand(787);
    ASSERT_EQ(askedDialogs().size(), 1u) << c.what;
    EXPECT_EQ(askedDialogs()[0].text, uiText(c.message)) << c.what;
    EXPECT_EQ(askedDialogs()[0].flags, 0x0A) << c.what;
    EXPECT_EQ(projectModified, 0) << c.what;
  }
}

TEST_F(RouteTools, ACopyLaysTheWindowOutAnewWithoutCameraPoints) {
  makeRoute({0, 1});
  projectModified = 0;
  int placements = 0;
  static int* counter = &placements;
  panelsHooks.placeMainWindowControls = [] { ++*counter; };
  choose(780, 0);
  choose(781, 0);
  choose(782, 4);
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(787);
  EXPECT_EQ(askedDialogs().back().text, uiText(384));
  EXPECT_NE(routeObjects[4], nullptr);
  EXPECT_EQ(slotPointCount(4), 3);
  EXPECT_EQ(slotPointCount(0), 3) << "a copy keeps its source";
  EXPECT_EQ(placements, 1);
  EXPECT_EQ(projectModified, 1);
  EXPECT_EQ(undoCount, 0);
}

TEST_F(RouteTools, InvertingNeedsARoute) {
  projectHeader.currentRoute = 2;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(770);
  expectMessage(380);
  EXPECT_EQ(projectModified, 0);

  makeRoute({0, 1});
  projectModified = 0;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  runCommand(770);
  expectMessage(385);
  // The route runs eastwards and ends at longitude 10, so after the inversion key 0 holds 10.
  EXPECT_EQ(key(0, 0, 0), 10.0) << "the last point comes first";
  EXPECT_EQ(projectModified, 1);
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(projectHeader.thumbnailsStale, 1);
}

// An undo step names its route and points by slot and index; after an
// inversion or a shift those places hold other points or none, so the
// history goes with the change and Ctrl+Z afterwards leaves the routes alone.
TEST_F(RouteTools, InvertingOrShiftingEmptiesTheUndoHistory) {
  struct Case {
    const char* what;
    int command;
  };
  const Case cases[] = {{"invert", 770}, {"shift", 787}};
  for (const Case& c : cases) {
    deleteAllRoutes();
    clearUndoHistory();
    makeRoute({0, 0, 0, 1});  // points 0-4
    projectHeader.currentPoint[0] = 1;
    // Deletes point 1 of five and leaves a step that names slot 0 and index 1. After the inversion
    // another point has that index, and after the shift slot 0 is empty, so replaying the step
    // would damage the result.
    ASSERT_EQ(deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT), 1) << c.what;
    ASSERT_EQ(undoCount, 1) << c.what;
    // Kind 1 with source 0 and destination 3 makes 787 a shift. The inversion works on the current
    // route, and the route stays in slot 0.
    choose(780, 1);
    choose(781, 0);
    choose(782, 3);
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    runCommand(c.command);
    ASSERT_EQ(askedDialogs().back().text, uiText(c.command == 770 ? 385 : 384)) << c.what;
    EXPECT_EQ(undoCount, 0) << c.what;
    const int slot = c.command == 770 ? 0 : 3;
    // The longitudes are collected before and after the undo command. Comparing whole lists
    // catches a point put back as well as one that moved.
    std::vector<double> before;
    for (int i = 0; i < slotPointCount(slot); ++i) before.push_back(key(slot, 0, i));
    undoCommand(464);
    std::vector<double> after;
    for (int i = 0; i < slotPointCount(slot); ++i) after.push_back(key(slot, 0, i));
    EXPECT_EQ(after, before) << c.what << ": the route is as the command left it";
    EXPECT_EQ(slotPointCount(c.command == 770 ? 3 : 0), 0) << c.what << ": the other slot stays empty";
  }
}

}  // namespace
