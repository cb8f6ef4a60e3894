/*
 * Checks the placement tables against known coordinates for several window sizes, camera modes and
 * the two-monitor layout. Each placement test lays the window out, overwrites all control
 * positions with a marker, runs placeMainWindowControls and then reads the panel back, so a
 * control that still holds the marker was not placed. The last test instead compares whole
 * controls before and after a repeated placement. Window size, camera mode and view flags are
 * global state, so they have to be set before the placing call.
 */
#include "panels/main_window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/camera_track.h"
#include "panels/panels_test_fixture.h"

namespace {

// Far outside the coordinates expected below, so it cannot be mistaken for a real place.
constexpr int POISON = -30000;

class MainWindowLayout : public panelstest::PanelsTest {
 protected:
  // Has to run before each placing whose moves are examined, or positions left by the previous one
  // would pass for new ones.
  void poison() {
    for (int i = 0; i < mainPanel->count; ++i) mainPanel->controls[i].x = mainPanel->controls[i].y = POISON;
  }
  // One changed coordinate is enough to count as moved. The ids go into a set, so controls that
  // share an id count once.
  std::set<int> moved() {
    std::set<int> ids;
    for (int i = 0; i < mainPanel->count; ++i)
      if (mainPanel->controls[i].x != POISON || mainPanel->controls[i].y != POISON) ids.insert(mainPanel->controls[i].id);
    return ids;
  }
  struct Place {
    int x, y;
  };
  // Kept in the panel's array order, so entry i of two snapshots describes the same control.
  std::vector<Place> places() {
    std::vector<Place> out;
    for (int i = 0; i < mainPanel->count; ++i) out.push_back({mainPanel->controls[i].x, mainPanel->controls[i].y});
    return out;
  }
};

// At 1,024 x 720 with the default 16:9 video: side panel at 674, timeline
// at 367 + 54 = 421, bottom bar at 682.
TEST_F(MainWindowLayout, EveryControlOfTheTablesGoesToItsPlace) {
  layOut(1024, 720);
  // The expected y values below build on this edge, so a wrong timeline stops the test here
  // instead of failing case by case.
  ASSERT_EQ(mainLayout.timelineY, 421);
  projectHeader.cameraMode = CAMERA_MANUAL;
  poison();
  panels::placeMainWindowControls();
  // Covers the controls that have no case of their own: a table row whose id is lost or misspelt
  // changes this number.
  EXPECT_EQ(moved().size(), 987u);
  struct Case {
    int id, x, y;
  } cases[] = {
      {408, 17, 2},   {413, 567, 2},  {416, 897, 2},          // tab row from x0 = 17
      {154, 232, 445}, {153, 394, 445}, {151, 448, 481}, {152, 636, 481},
      {450, 20, 682}, {464, 272, 682}, {461, 813, 682}, {457, 974, 682},
      {398, 694, 114}, {399, 694, 114}, {420, 742, 39}, {750, 778, 43}, {435, 796, 39},
      // camera mode 1: tabs and knobs from row 227, sun time at the foot
      {319, 694, 246}, {320, 767, 246}, {1321, 674, 272}, {323, 794, 272}, {321, 812, 272}, {322, 892, 272},
      {1322, 914, 272}, {1332, 914, 328}, {339, 812, 384}, {1518, 914, 440},
      {1520, 674, 108}, {520, 794, 104}, {1523, 914, 164},     // labels 4 lower
      {4241, 674, 304}, {3437, 794, 384}, {943, 802, 170}, {1929, 674, 164},
      {1680, 914, 136}, {1679, 674, 132}, {787, 694, 300}, {2602, 854, 132}, {898, 913, 302},
      {3099, 913, 302}, {1981, 674, 188},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(control(c.id).x, c.x) << c.id;
    EXPECT_EQ(control(c.id).y, c.y) << c.id;
  }
  // These controls get a size as well as a place. 400, for example, lies 4 pixels under the
  // timeline's top, 421 + 4 = 425.
  struct Rect {
    int id, x, y, width, height;
  } rects[] = {{400, 8, 425, 583, 8}, {1400, 609, 423, 50, 16}, {880, 683, 506, 330, 165}};
  for (const Rect& r : rects) {
    const GuiControl& c = control(r.id);
    EXPECT_EQ(c.x, r.x) << r.id;
    EXPECT_EQ(c.y, r.y) << r.id;
    EXPECT_EQ(c.width, r.width) << r.id;
    EXPECT_EQ(c.height, r.height) << r.id;
  }
}

TEST_F(MainWindowLayout, TheCameraModeDecidesTheCameraBlocks) {
  layOut(1024, 720);
  // Static and simple camera: tabs and knobs at the top, sun time between.
  for (int mode : {CAMERA_STATIC, CAMERA_SIMPLE}) {
    projectHeader.cameraMode = std::int16_t(mode);
    poison();
    panels::placeMainWindowControls();
    EXPECT_EQ(control(319).y, 78) << mode;
    EXPECT_EQ(control(327).y, 160) << mode;
    EXPECT_EQ(control(339).y, 216) << mode;
    EXPECT_EQ(control(345).y, 272) << mode;
  }
  // Automatic camera: the camera's tabs, knobs and their labels keep their place.
  projectHeader.cameraMode = CAMERA_AUTOMATIC;
  // The static and simple passes have just placed these controls, so without a new marker their
  // old places would look like moves.
  poison();
  panels::placeMainWindowControls();
  // Testing x is enough, because a placed control gets both coordinates in one call.
  for (int id = 319; id <= 338; ++id) EXPECT_EQ(control(id).x, POISON) << id;
  for (int id = 1321; id <= 1332; ++id) EXPECT_EQ(control(id).x, POISON) << id;
  EXPECT_EQ(control(339).y, 216);
  // Ids 319 to 338 are 20 controls and 1321 to 1332 are 12, which makes the 32 that stay behind.
  EXPECT_EQ(moved().size(), 987u - 32u);
  // Any other value counts as the manual camera.
  projectHeader.cameraMode = 9;
  poison();
  panels::placeMainWindowControls();
  EXPECT_EQ(control(319).y, 246);
  EXPECT_EQ(control(339).y, 384);
}

TEST_F(MainWindowLayout, TheRightHalfOfTwoMonitorsIsTheSingleWindowMovedOver) {
  projectHeader.cameraMode = CAMERA_MANUAL;
  layOut(1024, 720);
  poison();
  panels::placeMainWindowControls();
  const std::vector<Place> single = places();
  const int savedFlags = preferences.viewFlags;
  preferences.viewFlags = VIEW_DUAL_MONITOR | 0x4;  // the controls on the right half
  for (int width : {2048, 2049}) {
    layOut(width, 720);
    poison();
    panels::placeMainWindowControls();
    const std::vector<Place> dual = places();
    for (int i = 0; i < mainPanel->count; ++i) {
      const int id = mainPanel->controls[i].id;
      // A control without a place in the single window must have none here either. It is left out
      // of the comparison below, where marker + 1,024 would not match the marker.
      if (single[std::size_t(i)].x == POISON) {
        EXPECT_EQ(dual[std::size_t(i)].x, POISON) << id;
        continue;
      }
      // Both widths have the same offset, since 2,049 / 2 truncates to 1,024 just as 2,048 / 2
      // gives it.
      EXPECT_EQ(dual[std::size_t(i)].x, single[std::size_t(i)].x + 1024) << width << " " << id;
      EXPECT_EQ(dual[std::size_t(i)].y, single[std::size_t(i)].y) << width << " " << id;
    }
    // An odd width centres the tab row in the control area, one pixel
    // wider than the half the other rows build on: (1,025 - 990) / 2.
    if (width == 2049) {
      // 35 / 2 truncates to 17, the same margin as 34 / 2 in the single window, so the first tab
      // lies at 1,024 + 17 = 1,041.
      EXPECT_EQ(mainLayout.controlWidth, 1025);
      EXPECT_EQ(control(408).x, 1041);
      EXPECT_EQ(control(880).x, 1024 + 683);
    }
  }
  // The preferences are global, so the flags are put back for whatever runs next.
  preferences.viewFlags = savedFlags;
}

TEST_F(MainWindowLayout, PlacingTwiceChangesNothingAndNoVisibilityChanges) {
  layOut(1024, 720);
  projectHeader.cameraMode = CAMERA_MANUAL;
  panels::placeMainWindowControls();
  const std::vector<GuiControl> once(mainPanel->controls, mainPanel->controls + mainPanel->count);
  panels::placeMainWindowControls();
  // Comparing the bytes of the whole control catches a change in any field, not just in the
  // position.
  for (int i = 0; i < mainPanel->count; ++i)
    EXPECT_EQ(std::memcmp(&once[std::size_t(i)], &mainPanel->controls[i], sizeof(GuiControl)), 0) << once[i].id;
  std::vector<int> shown;
  for (int i = 0; i < mainPanel->count; ++i) shown.push_back(mainPanel->controls[i].visible);
  // A different size makes the controls really move, which shows that visibility does not depend
  // on the layout.
  layOut(1920, 1200);
  panels::placeMainWindowControls();
  for (int i = 0; i < mainPanel->count; ++i) EXPECT_EQ(mainPanel->controls[i].visible, shown[std::size_t(i)]);
}

}  // namespace
