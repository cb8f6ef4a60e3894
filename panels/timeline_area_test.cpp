#include "panels/timeline_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/shell_state.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "panels/panels_test_fixture.h"

namespace {

int totalFrames = 0;

class TimelineArea : public panelstest::PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    totalFrames = 0;
  }
  void TearDown() override {
    clearProjectTables();
    trackViewHooks.getViewpoint = nullptr;
    PanelsTest::TearDown();
  }
  // Route or camera slot with count points (track keys only).
  void givePoints(int slot, int count) {
    for (Track& track : routeSlots[slot].tracks) track.keyCount = count;
  }
  // A point record at index 0 .. count - 1 of a route.
  RoutePoint* pointRecord(int route, int index) {
    if (!routePoints[route][index]) routePoints[route][index] = allocRoutePoint();
    return routePoints[route][index];
  }
  // Manual camera points laid out in a strip at scroll position 0; the
  // visible part is timelineWidth - 20 = 654 pixels wide.
  void manualStripOf(int points) {
    projectHeader.cameraMode = CAMERA_MANUAL;
    givePoints(CAMERA_SLOT, points);
    configureStripScrollBar(points * 166, 654, 10, 0, 654, 0);
  }
  std::vector<std::uint32_t> labelPixels(int id) {
    const GuiControl& c = control(id);
    return pixels(c.x, c.y, c.width, c.height);
  }
  std::vector<std::uint32_t> labelAs(int id, const char16_t* text) {
    drawControlLabel(&textFont, mainPanel, id, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
    return labelPixels(id);
  }
};

TEST_F(TimelineArea, TheZoomKnobAndItsLabelFollowTheEditorRange) {
  zoomRangeFactor = 1.0;
  struct Case {
    double range;
    int knob;
    const char16_t* label;
  } cases[] = {
      {10500.0, 4545, u"97.8%"},
      {500.0, 4645, u"100.0%"},
      {100.0, 4645, u"100.0%"},  // below 500 m counts as 500 m
  };
  for (const Case& c : cases) {
    projectHeader.editorViewpoint[2] = c.range;
    panels::drawTimelineArea();
    EXPECT_EQ(control(ZOOM_KNOB_ID).value, c.knob) << c.range;
    const auto shown = labelPixels(ZOOM_LABEL_ID);
    EXPECT_EQ(shown, labelAs(ZOOM_LABEL_ID, c.label)) << c.range;
  }
  projectHeader.routeMarkerScale = 150;
  panels::drawTimelineArea();
  EXPECT_EQ(control(222).value, 150);
  const auto marker = labelPixels(1200);
  EXPECT_EQ(marker, labelAs(1200, u"150%"));
}

// The bar counts the frames of the whole animation, as the drag and the
// recorders do; a play head in the closing stop frames stays where it is.
TEST_F(TimelineArea, ThePlayHeadIsHeldToTheWholeAnimation) {
  exportHooks.totalFrameCount = [] { return totalFrames; };
  projectHeader.frameCount = 300;
  totalFrames = 350;
  for (int frame : {350, 300}) {
    currentFrame = frame;
    panels::drawTimelineArea();
    EXPECT_EQ(currentFrame, frame);
  }
  // 300 of 350 frames: the bar as the kit draws that share.
  const MainLayout& m = mainLayout;
  const int x = m.timelineX + 8, y = m.timelineY + 4, w = m.timelineWidth - 91;
  const auto bar = pixels(x, y, w, 8);
  drawProgressBar(&timelineBarStyle, float(300 * 100.0 / 350), x, y, w, 8);
  EXPECT_EQ(bar, pixels(x, y, w, 8));
  currentFrame = 400;
  panels::drawTimelineArea();
  EXPECT_EQ(currentFrame, 350);
  // An empty animation fills nothing and keeps the head at 0.
  totalFrames = 0;
  currentFrame = 5;
  panels::drawTimelineArea();
  EXPECT_EQ(currentFrame, 0);
}

TEST_F(TimelineArea, EachModeShowsItsControls) {
  const int editorOnly[] = {205, 208, 213, 214, 216, 222, 223, 224, 225, 227, 229, 230, 231, 232, 235,
                            153, 151, 157, 156, 154, 152, 155};
  const int cameraOnly[] = {218, 219, 390, 391, 392, 393, 394, 395, 396};
  const int both[] = {200, 201, 202, 203, 204, 206, 207, 209, 220, 233, 234, 400};
  projectHeader.currentRoute = 2;
  for (int mode = 0; mode < 6; ++mode) {
    projectHeader.editorMode = std::int16_t(mode);
    currentFrame = 77;
    panels::drawTimelineArea();
    const bool camera = mode == EDITOR_MODE_CAMERA;
    for (int id : editorOnly) EXPECT_EQ(visible(id), !camera) << mode << " " << id;
    for (int id : cameraOnly) EXPECT_EQ(visible(id), camera) << mode << " " << id;
    for (int id : both) EXPECT_TRUE(visible(id)) << mode << " " << id;
    EXPECT_EQ(getChoiceValue(mainPanel, 151), 2) << mode;
    // In the Camera mode a redraw brings the head to the current camera point.
    EXPECT_EQ(currentFrame, camera ? std::max(framesToCurrentCameraPoint(), 0) : 77) << mode;
    EXPECT_EQ(control(206).tooltip, camera ? 654 : 650) << mode;
    EXPECT_EQ(control(207).tooltip, camera ? 655 : 651) << mode;
  }
}

TEST_F(TimelineArea, ToolbarStatesFollowTheRouteAndItsPoint) {
  projectHeader.editorMode = 0;
  projectHeader.currentRoute = 1;
  projectHeader.routeEnabled[1] = 1;
  givePoints(1, 3);
  pointRecord(1, 0)->type = 1;
  pointRecord(1, 2)->type = 1;
  pointRecord(1, 2)->cornerPoint = 0;
  nextPointSmooth() = 0;
  nextPointIsBase() = 1;
  undoCount = 0;
  struct Case {
    int point;
    bool stopover, angular, convertDisabled;
  } cases[] = {
      {0, true, true, true},     // the first point cannot be converted
      {2, true, true, false},
      {3, false, false, true},   // beyond the route's points: no point
      {-1, false, false, true},
      {2400, false, false, true},
  };
  for (const Case& c : cases) {
    projectHeader.currentPoint[1] = c.point;
    panels::refreshToolbarStates();
    EXPECT_EQ(checked(216), c.stopover) << c.point;
    EXPECT_EQ(checked(214), c.angular) << c.point;
    EXPECT_EQ(disabled(216), c.convertDisabled) << c.point;
    EXPECT_TRUE(checked(225)) << c.point;
    EXPECT_TRUE(checked(227)) << c.point;
    EXPECT_TRUE(disabled(464));
    for (int id : {200, 204, 209, 213, 220, 222, 229}) EXPECT_FALSE(disabled(id)) << id;
  }
  undoCount = 3;
  projectHeader.routeEnabled[1] = 0;  // no current route
  panels::refreshToolbarStates();
  EXPECT_FALSE(disabled(464));
  for (int id : {200, 203, 213, 216, 214, 204, 209, 222, 223, 224, 225, 227}) EXPECT_TRUE(disabled(id)) << id;
  EXPECT_FALSE(disabled(220));
  // Camera mode on a route: the show toggles off, the navigation by camera mode.
  projectHeader.routeEnabled[1] = 1;
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  for (int mode : {CAMERA_MANUAL, CAMERA_STATIC}) {
    projectHeader.cameraMode = std::int16_t(mode);
    panels::refreshToolbarStates();
    for (int id : {200, 201, 202, 203}) EXPECT_TRUE(disabled(id)) << id;
    for (int id : {204, 206, 207, 209}) EXPECT_EQ(disabled(id), mode == CAMERA_STATIC) << id;
    for (int id : {220, 222, 229, 231}) EXPECT_FALSE(disabled(id)) << id;
  }
}

TEST_F(TimelineArea, CameraPointButtonsByCameraModeAndBusy) {
  // 390, 392, 393, 394, 395, 396 enabled (1) or not (0).
  struct Case {
    int mode, busy, clipboard;
    bool on[6];
  } cases[] = {
      {CAMERA_STATIC, 0, 0, {1, 1, 0, 0, 0, 0}}, {CAMERA_STATIC, 1, 1, {1, 1, 0, 0, 0, 0}},
      {CAMERA_SIMPLE, 0, 1, {0, 1, 0, 0, 0, 0}}, {CAMERA_MANUAL, 0, 0, {1, 1, 1, 0, 1, 1}},
      {CAMERA_MANUAL, 1, 1, {1, 0, 1, 1, 1, 0}}, {CAMERA_AUTOMATIC, 0, 1, {0, 1, 0, 0, 0, 0}},
      {CAMERA_AUTOMATIC, 1, 0, {0, 0, 0, 0, 0, 0}}, {7, 0, 0, {0, 1, 0, 0, 0, 0}},
  };
  const int ids[] = {390, 392, 393, 394, 395, 396};
  for (const Case& c : cases) {
    projectHeader.cameraMode = std::int16_t(c.mode);
    clipboardHoldsCamera = c.clipboard;
    panels::updateCameraPointButtons(c.busy);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(!disabled(ids[i]), c.on[i]) << c.mode << " " << c.busy << " " << ids[i];
  }
}

TEST_F(TimelineArea, TheStripScrollsTheCurrentCameraPointIntoView) {
  manualStripOf(10);
  ASSERT_EQ(mainLayout.timelineWidth, 674);
  struct Case {
    int position, point, scrolled;
  } cases[] = {
      {500, 2, 332},  // begins left of the visible part: starts at its left edge
      {0, 5, 342},    // ends right of it: ends at its right end (830 + 166 - 654)
      {0, 2, 0},      // visible already
      {0, 3, 10},     // 498 + 166 = 664: ten pixels past the end
      {20, 3, 20},    // 478 + 166 = 644: just visible
  };
  for (const Case& c : cases) {
    setScrollPosition(218, mainPanel, c.position);
    projectHeader.currentPoint[CAMERA_SLOT] = c.point;
    panels::scrollThumbnailStripToCurrent();
    EXPECT_EQ(getScrollPosition(mainPanel, 218), c.scrolled) << c.position << " " << c.point;
  }
  projectHeader.cameraMode = CAMERA_STATIC;
  setScrollPosition(218, mainPanel, 400);
  panels::scrollThumbnailStripToCurrent();
  EXPECT_EQ(getScrollPosition(mainPanel, 218), 0);
}

// Camera points made or deleted after the layout: the strip's bar follows
// them when the strip reads its position, so every cell can be scrolled to.
TEST_F(TimelineArea, TheStripBarFollowsTheCameraPointCount) {
  manualStripOf(2);
  ASSERT_EQ(mainLayout.timelineWidth, 674);
  struct Case {
    int mode, points, positionBefore, total, position;
  } cases[] = {
      {CAMERA_MANUAL, 9, 0, 1494, 0},         // grown: the new cells lie in range
      {CAMERA_MANUAL, 10, 1006, 1660, 1006},  // the last cell's position stays
      {CAMERA_MANUAL, 4, 1006, 664, 10},      // shrunk: back to 664 - 654
      {CAMERA_MANUAL, 3, 10, 498, 0},         // fewer than fill the strip
      {CAMERA_STATIC, 10, 0, 654, 0},         // the static camera never scrolls
  };
  for (const Case& c : cases) {
    projectHeader.cameraMode = std::int16_t(c.mode);
    setScrollPosition(218, mainPanel, c.positionBefore);
    givePoints(CAMERA_SLOT, c.points);
    EXPECT_EQ(panels::thumbnailStripScrollPosition(), c.position) << c.points;
    EXPECT_EQ(control(218).maximum, c.total) << c.points;
    EXPECT_EQ(control(218).value, 654) << c.points;
    EXPECT_EQ(getScrollPosition(mainPanel, 218), c.position) << c.points;
  }
}

}  // namespace
