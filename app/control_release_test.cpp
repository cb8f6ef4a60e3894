// The left release on the main window's toggles, side-panel tabs and
// editor-mode tabs.
#include <gtest/gtest.h>

#include "app/dispatch_test_fixture.h"
#include "engine/camera_track.h"
#include "engine/point_ids.h"
#include "engine/scene_handles.h"

namespace {

using apptest::calls;
using apptest::DispatchTest;

// The option toggles store their state as they are; 225 stores its inverse.
TEST_F(DispatchTest, OptionTogglesStoreTheirState) {
  struct Case {
    int toggle;
    std::int32_t (*flag)();
    int whenChecked;
  };
  const Case cases[] = {
      {200, [] { return std::int32_t(projectHeader.showRouteCourse); }, 1},
      {201, [] { return std::int32_t(projectHeader.showObjects); }, 1},
      {202, [] { return std::int32_t(projectHeader.showHeadObject); }, 1},
      {203, [] { return std::int32_t(projectHeader.showTexts); }, 1},
      {213, [] { return endPointsOn(); }, 1},
      {225, [] { return nextPointSmooth(); }, 0},
      {227, [] { return nextPointIsBase(); }, 1},
      {235, [] { return std::int32_t(projectHeader.objectsFollowTimeline); }, 1},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {
      click(c.toggle);
      const int state = checked(c.toggle);
      EXPECT_EQ(c.flag(), state ? c.whenChecked : 1 - c.whenChecked) << c.toggle << " checked " << state;
    }
  }
}

// Turning the camera view on needs a route with a point: otherwise text 370,
// the switch back off and no flight to a view never saved.
// The switch is off already while the message is up, since the box puts the
// camera back by it.
TEST_F(DispatchTest, TheViewSwitchOnAnEmptyRouteShowsText370AndStaysOff) {
  ASSERT_EQ(slotPointCount(projectHeader.currentRoute), 0);
  static int switchDuringQuestion;
  switchDuringQuestion = -1;
  watchScriptedQuestions([] { switchDuringQuestion = projectHeader.viewSwitch; });
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  click(232);
  EXPECT_EQ(switchDuringQuestion, 0);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(370));
  EXPECT_EQ(askedDialogs()[0].flags, 9);
  EXPECT_EQ(projectHeader.viewSwitch, 0);
  EXPECT_EQ(checked(232), 0);
  EXPECT_EQ(cameraFlight.active, 0);
  EXPECT_EQ(mainPanel->controls[findControl(mainPanel, 235)].flags & FLAG_DISABLED, 0);
}

// With a route the switch flies to the camera's view and back to the
// editor's view kept when it was turned on; the play head stays.
TEST_F(DispatchTest, TheViewSwitchFliesToTheCameraAndBack) {
  makeRoute(0, 3);
  projectHeader.frameCount = 100;
  currentFrame = 40;
  const double editor[5] = {47.5, 9.0, 250000.0, 10.0, 20.0};
  std::copy(editor, editor + 5, projectHeader.editorViewpoint);
  click(232);
  ASSERT_EQ(projectHeader.viewSwitch, 1);
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_EQ(cameraFlight.wholeTarget, 1);
  EXPECT_DOUBLE_EQ(cameraFlight.frameRouteTime, 8000.0);  // 40 x 20,000 / 100
  EXPECT_DOUBLE_EQ(cameraFlight.pointRouteTime, 8000.0);
  EXPECT_DOUBLE_EQ(savedEditorViewpoint.latitude, 47.5);
  EXPECT_DOUBLE_EQ(savedEditorViewpoint.range, 250000.0);
  EXPECT_NE(mainPanel->controls[findControl(mainPanel, 235)].flags & FLAG_DISABLED, 0);

  // Stopped early, the flight hands nothing of its view to the next.
  cameraFlight.active = 0;
  mainLoopPass();
  EXPECT_EQ(cameraFlight.wholeTarget, 0);
  click(232);
  EXPECT_EQ(projectHeader.viewSwitch, 0);
  EXPECT_TRUE(askedDialogs().empty());
  EXPECT_EQ(cameraFlight.active, 1);
  EXPECT_DOUBLE_EQ(cameraFlight.target[0], 47.5);
  EXPECT_DOUBLE_EQ(cameraFlight.target[1], 9.0);
  EXPECT_DOUBLE_EQ(cameraFlight.target[2], 250000.0);
  EXPECT_DOUBLE_EQ(cameraFlight.target[3], 10.0);
  EXPECT_EQ(mainPanel->controls[findControl(mainPanel, 235)].flags & FLAG_DISABLED, 0);
  cameraFlight = CameraFlight{};
}

// The camera tab makes route 0 current and gives the route back when the
// mode is left; pressing it again while shown keeps the route to go back to.
TEST_F(DispatchTest, CameraEnteredFromRoute4AndLeftToTextsRestoresRoute4) {
  makeRoute(0, 2);
  makeRoute(4, 3);
  projectHeader.cameraMode = CAMERA_STATIC;
  makeCameraPoints(2);
  click(413);
  EXPECT_EQ(projectHeader.editorMode, EDITOR_MODE_CAMERA);
  EXPECT_EQ(projectHeader.currentRoute, 0);
  EXPECT_EQ(routeBeforeCameraMode, 4);
  click(413);
  EXPECT_EQ(routeBeforeCameraMode, 4) << "a second press keeps the route";
  click(412);
  EXPECT_EQ(projectHeader.editorMode, 2);
  EXPECT_EQ(projectHeader.currentRoute, 4);
}

// Without camera points the camera tab says so and the mode stays.
TEST_F(DispatchTest, TheCameraTabWithoutCameraPointsKeepsTheMode) {
  projectHeader.cameraMode = CAMERA_STATIC;
  projectHeader.editorMode = 1;
  scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  click(413);
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].text, uiText(370));
  EXPECT_EQ(projectHeader.editorMode, 1);
  EXPECT_EQ(checked(411), 1);
  EXPECT_EQ(checked(413), 0);
}

// The side panels' tabs store their page; the object tabs of the line-art
// page store into the selected line style.
TEST_F(DispatchTest, PageTabsStoreTheirPage) {
  struct Case {
    int tab;
    int (*page)();
    int value;
  };
  const Case cases[] = {
      {421, [] { return int(routeSubPage()); }, 2},
      {424, [] { return int(objectsSubPage()); }, 1},
      {428, [] { return int(textsSubPage()); }, 2},
      {435, [] { return int(effectsSubPage()); }, 3},
      {441, [] { return int(toolsSubPage()); }, 1},
      {443, [] { return int(cameraSubPage()); }, 1},
      {320, [] { return int(cameraPointSubPage()); }, 1},
      {519, [] { return int(stopoverObjectSubPage()); }, 3},
      {587, [] { return int(stopoverTextSubPage()); }, 3},
      {588, [] { return int(headObjectSubPage()); }, 3},
      {898, [] { return int(freeObjectSubPage()); }, 3},
      {3099, [] { return int(freeTextSubPage()); }, 3},
      {2605, [] { return int(projectHeader.lineStyleA[3]); }, 1},
  };
  selectedLine() = 3;
  for (const Case& c : cases) {
    const int refreshes = calls.sidePanelRefreshes;
    click(c.tab);
    EXPECT_EQ(c.page(), c.value) << c.tab;
    EXPECT_GT(calls.sidePanelRefreshes, refreshes) << c.tab;
  }
}

// The free-object and free-text tabs unlink the current item from a route
// point that is no longer there, and keep a link to one that is.
TEST_F(DispatchTest, TheFreeItemTabsDropLinksToDeletedPoints) {
  makeRoute(0, 3);
  const int livePoint = routePointAt(0, 1)->pointId;
  const int gonePoint = livePoint + 1000;
  ASSERT_LT(findPointOfPointId(gonePoint), 0);
  projectHeader.objectCount = 1;
  projectHeader.currentObject = 0;
  projectHeader.textCount = 1;
  projectHeader.currentText = 0;
  struct Case {
    int linked;
    bool kept;
  };
  for (const Case c : {Case{gonePoint, false}, Case{livePoint, true}}) {
    objectRecords[0].boundPointId = textRecords[0].boundPointId = c.linked;
    objectRecords[0].sidePanelSetting = 0;
    textRecords[0].sidePanelSetting = 0;
    click(425);
    click(427);
    EXPECT_EQ(objectRecords[0].boundPointId, c.kept ? c.linked : -1);
    EXPECT_EQ(std::uint16_t(objectRecords[0].sidePanelSetting), c.kept ? 0u : 0xFFFFu);
    EXPECT_EQ(textRecords[0].boundPointId, c.kept ? c.linked : -1);
    EXPECT_EQ(textRecords[0].sidePanelSetting, c.kept ? 0 : -1);
  }
  objectRecords[0] = ObjectRecord{};
  textRecords[0] = TextRecord{};
}

// 216 turns the current point into a supporting point and back into a
// stopover: its marker, its stopover object and its arrival time follow.
TEST_F(DispatchTest, TheStopoverToggleWorksBothWays) {
  MRV::Itinerary* route = makeRoute(0, 3);
  projectHeader.currentPoint[0] = 1;
  RoutePoint* point = routePointAt(0, 1);
  point->type = 1;
  point->stopFrames = 40;
  point->stopObjectKind = 2;
  static std::uint64_t standIn;  // the stopover object; never dereferenced
  MRV::Object* stopObject = reinterpret_cast<MRV::Object*>(&standIn);
  point->stopObject = attachSceneObject(stopObject);
  static std::vector<MRV::Object*> deleted;
  deleted.clear();
  engineHooks.deleteSceneObject = [](MRV::Object* object) { deleted.push_back(object); };
  route->setControlPointIcon(1, MARKER_STOPOVER);
  setControlChecked(216, 1);
  click(216);
  EXPECT_EQ(deleted, (std::vector<MRV::Object*>{stopObject}));
  ASSERT_EQ(checked(216), 0);
  EXPECT_EQ(point->type, 0);
  EXPECT_EQ(point->stopObjectKind, 0);
  EXPECT_EQ(point->stopFrames, 0);
  EXPECT_EQ(point->stopObject, 0u);
  EXPECT_EQ(route->getControlPointIcon(1), int(MARKER_WAYPOINT));
  ASSERT_NE(newestUndoStep(), nullptr);
  EXPECT_EQ(newestUndoStep()->kind, 15);

  point->travelFrames = 7;
  point->travelSet = 1;
  click(216);
  ASSERT_EQ(checked(216), 1);
  EXPECT_EQ(point->type, 1);
  EXPECT_EQ(point->travelFrames, 25);
  EXPECT_EQ(point->travelSet, 0);
  EXPECT_EQ(route->getControlPointIcon(1), int(MARKER_STOPOVER));
}

// The corner toggle sets the point and the keys of its first two tracks;
// without a current point neither it nor 216 records or stores anything.
TEST_F(DispatchTest, ThePointTogglesNeedACurrentPoint) {
  makeRoute(0, 3);
  projectHeader.currentPoint[0] = 2;
  setControlChecked(214, 1);
  click(214);
  EXPECT_EQ(routePointAt(0, 2)->cornerPoint, 1);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].type, 1);
  EXPECT_EQ(routeSlots[0].tracks[1].keys[2].type, 1);
  click(214);
  EXPECT_EQ(routePointAt(0, 2)->cornerPoint, 0);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].type, 0);

  clearUndoHistory();
  projectModified = 0;
  projectHeader.currentPoint[0] = -1;
  click(214);
  click(216);
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(projectModified, 0);
}

// A click on the strip where no thumbnail lies leaves the camera point.
TEST_F(DispatchTest, TheThumbnailStripOutsideItsThumbnailsChangesNothing) {
  projectHeader.currentPoint[CAMERA_SLOT] = 0;
  currentFrame = 12;
  click(219);
  EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], 0);
  EXPECT_EQ(currentFrame, 12);
}

}  // namespace
