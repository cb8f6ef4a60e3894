#include "app/main_controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "app/app_test_fixture.h"
#include "app/main_control_table.h"
#include "app/page_state.h"
#include "app/shell_services.h"
#include "app/view_glue.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "platform/aligned_memory.h"

namespace {

using apptest::headless;

// The program started on the headless window system; each test changes the
// project or the preferences and makes the controls again.
class MainControlsTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
  }
  void remake() {
    releaseMainWindowControls();
    destroyPanel(mainPanel);
    mainPanel = createPanel(1200);
    ASSERT_NE(mainPanel, nullptr);
    createMainWindowControls();
  }
  GuiControl& control(int id) {
    const int index = findControl(mainPanel, id);
    EXPECT_GE(index, 0) << id;
    return mainPanel->controls[index < 0 ? 0 : index];
  }
  bool checked(int id) { return control(id).checked == 1; }
  static bool sameImage(const GuiControl& c, int a, int b) {
    return c.images[a] && c.images[b] && c.images[a] != c.images[b] &&
           std::memcmp(c.images[a], c.images[b], std::size_t(c.width) * c.height * 3) == 0;
  }
};

TEST_F(MainControlsTest, EveryControlIsMadeInTheOrderOfTheTable) {
  ASSERT_EQ(mainPanel->count, MAIN_CONTROL_COUNT);
  for (int i = 0; i < MAIN_CONTROL_COUNT; ++i) {
    const GuiControl& c = mainPanel->controls[i];
    const MainControlRow& row = mainControls[i];
    ASSERT_EQ(c.id, row.id) << i;
    EXPECT_EQ(c.kind, row.kind) << row.id;
    EXPECT_EQ(c.tooltip, row.tooltip) << row.id;
    EXPECT_EQ(c.visible, row.visible ? 1 : 0) << row.id;
    if (row.kind == KIND_HOT_AREA) {
      EXPECT_EQ(c.flags & FLAG_POPUP_ON_RIGHT, 0) << row.id;
    }
    if (row.lessThanTimeline == 0 && row.kind != KIND_ROTARY) {
      EXPECT_EQ(c.width, row.width) << row.id;
      EXPECT_EQ(c.height, row.height) << row.id;
    }
  }
  // On the project's defaults every radio group and the mode tabs have one
  // member checked.
  int groups = 0;
  for (int i = 0; i < mainPanel->count; ++i) {
    const GuiControl& first = mainPanel->controls[i];
    if ((first.kind != KIND_RADIO && first.kind != KIND_MODE_TAB) || first.groupIndex != 0) continue;
    int checkedMembers = 0;
    for (int m = 0; m < first.groupSize; ++m) checkedMembers += mainPanel->controls[i + m].checked;
    EXPECT_EQ(checkedMembers, 1) << "group of " << first.id;
    ++groups;
  }
  EXPECT_EQ(groups, 14);
  // The sizes the timeline gives: 1,024 - 350 = 674 pixels at 1,024 x 720.
  EXPECT_EQ(control(400).width, 674 - 91);
  EXPECT_EQ(control(219).width, 674 - 20);
  EXPECT_EQ(control(218).width, 674 - 20);
  EXPECT_EQ(control(218).maximum, 674 - 20);
  // The top bar from x (1,024 - 990) / 2 = 17, a tab every 110 pixels.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(control(408 + i).x, 17 + 110 * i) << 408 + i;
    EXPECT_EQ(control(408 + i).y, 2) << 408 + i;
  }
  // The bottom bar at 720 - 38, the right group from the right edge.
  EXPECT_EQ(control(450).x, 20);
  EXPECT_EQ(control(457).x, 1024 - 50);
  EXPECT_EQ(control(461).y, 682);
}

TEST_F(MainControlsTest, StartStatesComeFromTheProject) {
  projectHeader.editorMode = 2;
  projectHeader.currentRoute = 3;
  projectHeader.currentFontSlot = 2;
  projectHeader.fontSlots[2].size = 150;
  projectHeader.fontSlots[2].sizeByDistance = 1;
  projectHeader.fontSlots[2].outlineOn = 1;
  projectHeader.currentLineStyleRoute = 4;
  projectHeader.lineStyleA[4] = 1;
  projectHeader.cameraPageTab = 1;
  projectHeader.routeMarkerScale = 120;
  remake();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(checked(410 + i), i == 2) << 410 + i;
  EXPECT_EQ(control(151).selected, 3);
  EXPECT_EQ(control(715).selected, 2);
  EXPECT_EQ(control(718).value, 150);
  EXPECT_EQ(control(721).selected, 1);
  EXPECT_EQ(control(702).selected, 1);
  EXPECT_EQ(control(2600).selected, 4);
  EXPECT_FALSE(checked(2604));
  EXPECT_TRUE(checked(2605));
  EXPECT_FALSE(checked(319));
  EXPECT_TRUE(checked(320));
  EXPECT_EQ(control(222).value, 120);
  // The copy tool starts on routes 1 and 2 with its three boxes checked.
  EXPECT_EQ(control(781).selected, 0);
  EXPECT_EQ(control(782).selected, 1);
  for (int id : {783, 784, 785}) EXPECT_TRUE(checked(id)) << id;
  for (int id : {771, 772}) EXPECT_FALSE(checked(id)) << id;
  // Knobs start within their range.
  EXPECT_EQ(control(345).value, 2014);
  EXPECT_EQ(control(345).minimum, 1900);
  EXPECT_EQ(control(345).maximum, 2100);
}

// Every page variable at 3 checks each item page's "Effects" tab and no
// other member of its group.
TEST_F(MainControlsTest, TheTabVariablesCheckTheirTab) {
  stopoverObjectSubPage() = headObjectSubPage() = stopoverTextSubPage() = freeObjectSubPage() =
      freeTextSubPage() = 3;
  remake();
  const int groups[5][4] = {
      {545, 546, 547, 519}, {639, 640, 641, 588}, {583, 584, 585, 587}, {929, 930, 931, 898}, {980, 981, 982, 3099}};
  for (const auto& group : groups)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(checked(group[i]), i == 3) << group[i];
  // Each side-panel tab row starts on the page of its variable.
  projectHeader.routePanelPage = 2;
  projectHeader.objectsTarget = 1;
  toolsSubPage() = 1;
  remake();
  EXPECT_TRUE(checked(421));
  EXPECT_TRUE(checked(424));
  EXPECT_TRUE(checked(441));
  EXPECT_FALSE(checked(419));
  EXPECT_FALSE(checked(440));
}

// Values the project cannot hold: no such route, font slot, line or tab.
TEST_F(MainControlsTest, StartStatesOutsideTheirRangeShowTheDefault) {
  projectHeader.currentRoute = 12;
  projectHeader.currentFontSlot = 40;
  projectHeader.currentLineStyleRoute = -1;
  projectHeader.editorMode = 9;
  stopoverTextSubPage() = 7;
  projectHeader.routeMarkerScale = 900;
  remake();
  EXPECT_EQ(control(151).selected, 0);
  EXPECT_EQ(control(715).selected, 0);
  EXPECT_EQ(control(2600).selected, 0);
  EXPECT_EQ(control(718).value, 1) << "no slot: the knob's least value";
  EXPECT_EQ(control(721).selected, 0);
  EXPECT_FALSE(checked(2604));
  EXPECT_FALSE(checked(2605));
  for (int id = 410; id <= 415; ++id) EXPECT_FALSE(checked(id)) << id;
  for (int id : {583, 584, 585, 587}) EXPECT_FALSE(checked(id)) << id;
  EXPECT_EQ(control(222).value, 200);
}

TEST_F(MainControlsTest, TheRealTimePreviewWaitsInDualMonitorMode) {
  EXPECT_EQ(control(460).flags & FLAG_DISABLED, 0);
  preferences.viewFlags |= VIEW_DUAL_MONITOR;
  remake();
  EXPECT_NE(control(460).flags & FLAG_DISABLED, 0);
}

// Each knob takes the callback of its own entry; the hot areas and the
// strip's scroll bar theirs.
template <int N>
void knobCallback(GuiControl*, int, int) {}
template <std::size_t... I>
void fillKnobCallbacks(std::index_sequence<I...>) {
  ((panelsHooks.knobs.*(knobDescriptors[I].callback) = knobCallback<int(I)>), ...);
}
void timelineDragged(GuiControl*, int, int, int, int, int, int, int) {}
void timelineReleased(GuiControl*, int, int, int, int, int, int, int) {}
void mapReleased(GuiControl*, int, int, int, int, int, int, int) {}

TEST_F(MainControlsTest, CallbacksComeFromThePanelsHooks) {
  fillKnobCallbacks(std::make_index_sequence<KNOB_COUNT>());
  panelsHooks.onTimelineBarDragged = timelineDragged;
  panelsHooks.onTimelineBarReleased = timelineReleased;
  panelsHooks.onOverviewMapReleased = mapReleased;
  remake();
  for (const KnobDescriptor& k : knobDescriptors)
    EXPECT_EQ(control(k.id).onValue, asCallback(panelsHooks.knobs.*(k.callback))) << k.id;
  EXPECT_EQ(control(400).onValue, asCallback(timelineDragged));
  EXPECT_EQ(control(400).onPress, asCallback(timelineDragged));
  EXPECT_EQ(control(400).onRelease, asCallback(timelineReleased));
  EXPECT_EQ(control(880).onValue, asCallback(ignoreMapDrag));
  EXPECT_EQ(control(880).onPress, asCallback(ignoreMapDrag));
  EXPECT_EQ(control(880).onRelease, asCallback(mapReleased));
  EXPECT_EQ(control(218).onValue, asCallback(scrollThumbnailStrip));
}

TEST_F(MainControlsTest, ControlsShowTheirSkinImages) {
  // The arrows show the step pieces themselves.
  for (const KnobDescriptor& k : knobDescriptors) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(control(k.leftArrow).images[i], skinPiece(540 + i)) << k.leftArrow;
      EXPECT_EQ(control(k.rightArrow).images[i], skinPiece(543 + i)) << k.rightArrow;
    }
  }
  // Composed from three faces, checked slots repeat hover and pressed.
  for (int id : {200, 201, 202, 203, 235, 213, 419, 423, 426, 442, 432, 440}) {
    const GuiControl& c = control(id);
    for (int i = 0; i < 6; ++i) EXPECT_NE(c.images[i], nullptr) << id << " slot " << i;
    EXPECT_TRUE(sameImage(c, 3, 1)) << id;
    EXPECT_TRUE(sameImage(c, 4, 1)) << id;
    EXPECT_TRUE(sameImage(c, 5, 2)) << id;
  }
  // Six faces: six images of their own.
  for (int id : {216, 214, 227, 225, 771, 772, 783, 784, 785}) {
    const GuiControl& c = control(id);
    for (int i = 0; i < 6; ++i) EXPECT_NE(c.images[i], nullptr) << id << " slot " << i;
    EXPECT_FALSE(sameImage(c, 0, 3)) << id << ": the checked look differs";
  }
  // The view switch has its two captions, the scroll bar its six pieces.
  for (int i = 0; i < 6; ++i) EXPECT_NE(control(232).images[i], nullptr);
  const int strip[6] = {519, 521, 523, 520, 522, 524};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(control(218).images[i], skinPiece(strip[i]));
  // The name field: 30 characters in the small font on the centre colour.
  const GuiControl& name = control(943);
  EXPECT_EQ(name.maxLength, 30);
  EXPECT_EQ(name.font, &smallFont);
  EXPECT_EQ(name.backgroundColor, int(packRgb(frameCentreColor[0], frameCentreColor[1], frameCentreColor[2])));
  EXPECT_NE(name.text, nullptr);
  // The small font writes in the skin's label colour.
  EXPECT_EQ(smallFont.color, packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]));
}

// What the creation allocates, the release frees.
TEST_F(MainControlsTest, ReleasingFreesWhatTheCreationMade) {
  const int live = liveBlockCount();
  remake();
  EXPECT_EQ(liveBlockCount(), live);
}

TEST_F(MainControlsTest, AClickOnTheProjectTabReportsIt) {
  const GuiControl& project = control(408);
  const int x = project.x + project.width / 2, y = project.y + project.height / 2;
  headless->postMouse(mainWindow->hwnd, PM_LEFT_DOWN, x, y);
  headless->postMouse(mainWindow->hwnd, PM_LEFT_UP, x, y);
  GuiEvent event;
  int released = -1;
  for (int i = 0; i < 50 && released < 0 && !headless->scriptEmpty(); ++i) {
    waitGuiEvent(&event, mainWindow, mainPanel, WAIT_FOR_EVENT);
    if (event.code == EVENT_LEFT_RELEASE) released = event.control;
  }
  ASSERT_GE(released, 0);
  EXPECT_EQ(mainPanel->controls[released].id, 408);
}

}  // namespace
