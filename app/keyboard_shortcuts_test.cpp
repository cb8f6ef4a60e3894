// The main window's keys and characters.
#include <gtest/gtest.h>

#include "app/dispatch_test_fixture.h"
#include "engine/camera_track.h"
#include "engine/undo_kinds.h"

namespace {

using apptest::calls;
using apptest::DispatchTest;

// Delete takes the current point of the route page, never the first one
// nor one of the last two.
TEST_F(DispatchTest, DeleteTakesOnlyAPointAfterTheFirstOfALongerRoute) {
  struct Case {
    int points, current, mode, left;
    const char* what;
  };
  const Case cases[] = {
      {3, 0, 0, 3, "the first point"},
      {2, 1, 0, 2, "a route of two points"},
      {3, 1, 1, 3, "the objects page"},
      {3, 1, 0, 2, "a middle point"},
  };
  for (const Case& c : cases) {
    delete routeObjects[0];
    routeObjects[0] = nullptr;
    MRV::Itinerary* route = makeRoute(0, c.points);
    projectHeader.currentPoint[0] = c.current;
    projectHeader.editorMode = std::int16_t(c.mode);
    pressKey(VK_DELETE);
    EXPECT_EQ(slotPointCount(0), c.left) << c.what;
    EXPECT_EQ(int(route->getControlPointCount()), c.left) << c.what;
  }
}

// The digits choose routes 1-10 ("0" the tenth), except on the camera page.
TEST_F(DispatchTest, TheDigitsChooseTheRoute) {
  type(u'0');
  EXPECT_EQ(projectHeader.currentRoute, 9);
  EXPECT_EQ(getChoiceValue(mainPanel, 151), 9);
  type(u'3');
  EXPECT_EQ(projectHeader.currentRoute, 2);
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  type(u'5');
  EXPECT_EQ(projectHeader.currentRoute, 2);
}

// "q", "w", "e" and "r" flip the show flags and their toggles, but only
// with a point and outside the camera page.
TEST_F(DispatchTest, TheShowKeysFlipTheirToggles) {
  struct Case {
    char16_t key;
    int toggle;
    std::int16_t ProjectHeader::*flag;
  };
  const Case cases[] = {{u'q', 200, &ProjectHeader::showRouteCourse},
                        {u'w', 202, &ProjectHeader::showHeadObject},
                        {u'e', 201, &ProjectHeader::showObjects},
                        {u'r', 203, &ProjectHeader::showTexts}};
  for (const Case& c : cases) {
    projectHeader.*c.flag = 0;
    setControlChecked(c.toggle, 0);
    type(c.key);
    EXPECT_EQ(projectHeader.*c.flag, 0) << "no point: " << char(c.key);
  }
  makeRoute(0, 2);
  for (const Case& c : cases) {
    type(c.key);
    EXPECT_EQ(projectHeader.*c.flag, 1) << char(c.key);
    EXPECT_EQ(checked(c.toggle), 1) << char(c.key);
    type(c.key);
    EXPECT_EQ(projectHeader.*c.flag, 0) << char(c.key);
  }
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  for (const Case& c : cases) {
    type(c.key);
    EXPECT_EQ(projectHeader.*c.flag, 0) << "camera page: " << char(c.key);
  }
}

// On the camera page the paging keys step through the camera points; a
// static camera has only its first.
TEST_F(DispatchTest, ThePagingKeysStepThroughTheCameraPoints) {
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  makeCameraPoints(3);
  struct Case {
    int mode, key, from, to;
  };
  const Case cases[] = {
      {CAMERA_STATIC, VK_PRIOR, 1, 0}, {CAMERA_STATIC, VK_NEXT, 1, 0},  {CAMERA_STATIC, VK_END, 1, 0},
      {CAMERA_MANUAL, VK_PRIOR, 1, 0}, {CAMERA_MANUAL, VK_PRIOR, 0, 0}, {CAMERA_MANUAL, VK_NEXT, 1, 2},
      {CAMERA_MANUAL, VK_NEXT, 2, 2},  {CAMERA_MANUAL, VK_END, 0, 2},   {CAMERA_MANUAL, VK_HOME, 2, 0},
  };
  for (const Case& c : cases) {
    projectHeader.cameraMode = std::int16_t(c.mode);
    projectHeader.currentPoint[CAMERA_SLOT] = c.from;
    pressKey(c.key);
    EXPECT_EQ(projectHeader.currentPoint[CAMERA_SLOT], c.to) << c.mode << " key " << c.key << " from " << c.from;
  }
}

// Outside the camera page they step through the current route's points.
TEST_F(DispatchTest, ThePagingKeysStepThroughTheRoutePoints) {
  MRV::Itinerary* route = makeRoute(0, 4);
  struct Case {
    int key, from, to;
  };
  for (const Case c : {Case{VK_PRIOR, 2, 1}, Case{VK_PRIOR, 0, 0}, Case{VK_NEXT, 2, 3}, Case{VK_NEXT, 3, 3},
                       Case{VK_HOME, 3, 0}, Case{VK_END, 1, 3}}) {
    projectHeader.currentPoint[0] = c.from;
    pressKey(c.key);
    EXPECT_EQ(projectHeader.currentPoint[0], c.to) << c.key << " from " << c.from;
    if (c.to != c.from) { EXPECT_EQ(route->getSelectedControlPoint(), c.to) << c.key << " from " << c.from; }
  }
  cameraFlight = CameraFlight{};
}

// On the camera page the arrows step the play head within the animation.
TEST_F(DispatchTest, TheArrowsStepThePlayHeadOnTheCameraPage) {
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  projectHeader.frameCount = 10;
  currentFrame = 8;
  pressKey(VK_RIGHT);
  EXPECT_EQ(currentFrame, 9);
  pressKey(VK_RIGHT);
  EXPECT_EQ(currentFrame, 9) << "the last frame";
  currentFrame = 0;
  pressKey(VK_LEFT);
  EXPECT_EQ(currentFrame, 0);
}

// In dual-monitor mode "i", "o", "-", "+" and the arrows work the player as
// its buttons do.
TEST_F(DispatchTest, ThePlayerKeysMarkAndStep) {
  makeRoute(0, 2);
  preferences.viewFlags |= VIEW_DUAL_MONITOR;
  projectHeader.frameCount = 100;
  playerFrame = 99;
  type(u'i');
  EXPECT_EQ(playerRangeStart, 99);
  EXPECT_EQ(playerRangeEnd, 100);
  playerFrame = 40;
  playerRangeStart = 50;
  playerRangeEnd = 60;
  type(u'o');
  EXPECT_EQ(playerRangeStart, 41);
  EXPECT_EQ(playerRangeEnd, 42);
  playerFrame = 95;
  type(u'+');
  EXPECT_EQ(playerFrame, 99);
  type(u'-');
  EXPECT_EQ(playerFrame, 89);
  pressKey(VK_RIGHT);
  EXPECT_EQ(playerFrame, 90);
  pressKey(VK_LEFT);
  pressKey(VK_LEFT);
  EXPECT_EQ(playerFrame, 88);
  type(u'p');
  type(16);
  EXPECT_EQ(calls.previewPlayerRuns, (std::vector<int>{0, 1}));
  preferences.viewFlags &= ~VIEW_DUAL_MONITOR;
}

// Ctrl+Z takes back the last edit.
TEST_F(DispatchTest, CtrlZUndoesTheLastEdit) {
  makeRoute(0, 3);
  projectHeader.currentPoint[0] = 1;
  routePointAt(0, 1)->type = 1;
  setControlChecked(216, 1);
  click(216);
  ASSERT_EQ(routePointAt(0, 1)->type, 0);
  ASSERT_EQ(undoCount, 1);
  type(26);
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(routePointAt(0, 1)->type, 1);
}

// An undo on the Camera page that takes back a point added on the Route
// page and leaves the route one point goes back to the Route page with the
// window laid out for it and the editor's view.
TEST_F(DispatchTest, CtrlZOutOfTheCameraPageLaysTheWindowOut) {
  makeRoute(0, 2);
  projectHeader.currentPoint[0] = 1;
  recordUndoStep(UNDO_POINT_ADDED);
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  static int placements;
  placements = 0;
  panelsHooks.placeMainWindowControls = [] { ++placements; };
  type(26);
  EXPECT_EQ(slotPointCount(0), 1);
  EXPECT_EQ(projectHeader.editorMode, 0) << "the Route page";
  EXPECT_EQ(placements, 1) << "the window laid out for the Route page";
}

}  // namespace

namespace {

using apptest::DispatchTest;

// Ctrl+C copies the current point's settings and Ctrl+V gives them to
// another point; a point's settings are not pasted on the camera page.
TEST_F(DispatchTest, CtrlCAndCtrlVCopyPointSettings) {
  makeRoute(0, 3);
  routePointAt(0, 0)->stopFrames = 77;
  projectHeader.currentPoint[0] = 0;
  type(3);
  projectHeader.currentPoint[0] = 2;
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  type(22);
  EXPECT_NE(routePointAt(0, 2)->stopFrames, 77) << "the camera page";
  projectHeader.editorMode = 0;
  type(22);
  EXPECT_EQ(routePointAt(0, 2)->stopFrames, 77);
}

}  // namespace
