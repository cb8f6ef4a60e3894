/*
 * Checks the control-list functions on a headless window, without real drawing. Each test adds
 * controls to the fixture's fresh list, drives them by id through the setters and compares the
 * fields that result. Setters that take no list work on the main window's list, which the fixture
 * makes the same one as `panel`, so both kinds reach the same controls. Paint requests end in a
 * counter, which shows which setters redraw and how often.
 */
#include "gui/gui_panel.h"

#include "gui/gui_test_fixture.h"
#include "platform/aligned_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int drawCalls = 0;
void countDraw(int, GuiWindow*, GuiControl*) { ++drawCalls; }

class PanelTest : public HeadlessKit {
 protected:
  void SetUp() override {
    // The base SetUp assigns a fresh GuiHost, so the draw hook has to be installed after it; the
    // other way round it would be wiped and the counts would stay 0.
    HeadlessKit::SetUp();
    drawCalls = 0;
    guiHost.drawControl = countDraw;
  }
  // Adds a bar of the given length along its orientation and 12 across it, and returns its index.
  // The id is 50 plus the count before the call, so bars made one after another get 50, 51 and so
  // on, and no two clash.
  int bar(int total, int length, int position, int visible, int orientation = 0) {
    addScrollBar(panel, total, 0, 0, isHorizontal(orientation) ? length : 12,
                 isHorizontal(orientation) ? 12 : length, 50 + panel->count, position, visible,
                 orientation, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return panel->count - 1;
  }
};

TEST_F(PanelTest, FullListIgnoresFurtherControls) {
  GuiPanel* small = createPanel(2);
  addFrame(small, 0, 0, 10, 10, 1);
  addLabel(small, 0, 0, 10, 10, 0, 2);
  // The list holds two controls and does not grow: the third is dropped without an error, and its
  // id cannot be found.
  addFrame(small, 0, 0, 10, 10, 3);
  EXPECT_EQ(small->count, 2);
  EXPECT_EQ(findControl(small, 3), -1);
  destroyPanel(small);
}

TEST_F(PanelTest, ConstructorsSetTheCommonFields) {
  addToggle(panel, 5, 6, 30, 20, 7, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  addRotaryControl(panel, 1, 2, 8, -5, 5, 3, nullptr);
  addChoice(panel, 3, nullptr, 0, 0, 90, 9, 2);
  addTextField(panel, 0, 0, 100, 24, FLAG_DIGITS_ONLY, 10, nullptr, 8, nullptr, 0xFFFFFF);
  // Whatever the kind, a new control starts hidden and without a tooltip, so its owner has to show
  // it before it can be seen.
  for (int i = 0; i < panel->count; ++i) {
    EXPECT_EQ(control(i).visible, 0);
    EXPECT_EQ(control(i).tooltip, -1);
    EXPECT_EQ(control(i).fade, 0);
  }
  EXPECT_EQ(control(0).checked, 1);
  EXPECT_EQ(control(0).flags, FLAG_ANIMATED_FADE);
  // The rotary constructor takes no size, so 80 by 24 and the frame size come from the constructor
  // itself; the choice likewise gets its height of 24.
  EXPECT_EQ(control(1).width, 80);
  EXPECT_EQ(control(1).height, 24);
  EXPECT_EQ(control(1).frameSize, 8);
  EXPECT_EQ(control(2).height, 24);
  EXPECT_EQ(control(2).frameSize, 9);
  EXPECT_EQ(control(2).groupIndex, 1);
  EXPECT_EQ(control(3).frameSize, 8);
  EXPECT_EQ(control(3).textColor, 0x202020);
}

TEST_F(PanelTest, DuplicateIdsAddressTheFirstControl) {
  addToggle(panel, 0, 0, 10, 10, 4, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  addToggle(panel, 0, 0, 10, 10, 4, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The two toggles share id 4 and differ only in their checked state, so reading 0 proves that
  // the first one was found. The second can be reached by index alone.
  EXPECT_EQ(findControl(panel, 4), 0);
  EXPECT_EQ(getControlChecked(panel, 4), 0);
  setControlChecked(4, 1);
  EXPECT_EQ(control(0).checked, 1);
  setControlVisible(panel, 4, 1);
  EXPECT_EQ(control(0).visible, 1);
  EXPECT_EQ(control(1).visible, 0);
}

TEST_F(PanelTest, ChoiceMapsValuesThroughItsTable) {
  auto* table = static_cast<std::int32_t*>(alignedAlloc(3 * sizeof(std::int32_t)));
  table[0] = 10;
  table[1] = 20;
  table[2] = 30;
  addChoice(panel, 3, table, 0, 0, 90, 1, 20);
  // `selected` holds the index of the entry, not its value: 20 stands at index 1 of the table.
  EXPECT_EQ(control(0).selected, 1);
  EXPECT_EQ(getChoiceValue(panel, 1), 20);
  setChoiceValue(1, panel, 30);
  EXPECT_EQ(control(0).selected, 2);
  setChoiceValue(1, panel, 99);  // not in the table
  EXPECT_EQ(control(0).selected, 2);
  alignedFree(table);
}

TEST_F(PanelTest, ChoiceValueOutsideItsEntriesSelectsNothingBeyondThem) {
  // Without a table the value is the entry index itself, so three entries allow 0 to 2. At
  // creation 5 falls back to entry 0, while the setter below ignores a bad value and keeps the
  // selection.
  addChoice(panel, 3, nullptr, 0, 0, 90, 1, 5);
  EXPECT_EQ(control(0).selected, 0);
  setChoiceValue(1, panel, 2);
  EXPECT_EQ(control(0).selected, 2);
  for (int outside : {3, -1, 1000}) {
    setChoiceValue(1, panel, outside);
    EXPECT_EQ(control(0).selected, 2) << outside;
  }
  std::int32_t table[2] = {7, 8};
  addChoice(panel, 2, table, 0, 0, 90, 2, 8);
  control(1).selected = 5;  // as a stray write would leave it
  // Index 5 lies past the two-entry table, so the getter has to answer -1 instead of reading
  // there.
  EXPECT_EQ(getChoiceValue(panel, 2), -1);
}

TEST_F(PanelTest, ScrollThumbFollowsTheFormula) {
  // Total 100, 10 visible, length 200, position 45: thumb 20 raised to 25,
  // offset (200 - 25) x 45 / 90 = 87.
  int created = bar(100, 200, 45, 10);
  EXPECT_EQ(control(created).thumbOffset, 87);
  // This bar starts at 0 and reaches 45 through the setter, which must give the same offset as the
  // constructor did above.
  int moved = bar(100, 200, 0, 10);
  setScrollPosition(control(moved).id, panel, 45);
  EXPECT_EQ(control(moved).thumbOffset, 87);
  // Vertical, 50 of 100 visible on 120 pixels: thumb 60, offset 60 x 25 / 50 = 30.
  int vertical = bar(100, 120, 25, 50, 1);
  EXPECT_EQ(control(vertical).thumbOffset, 30);
  // A position beyond total - visible puts the thumb at the start.
  int beyond = bar(100, 200, 95, 10);
  // The last full position is 100 - 10 = 90. For 95 the offset is 0, not the 200 - 25 = 175 of the
  // far end.
  EXPECT_EQ(control(beyond).thumbOffset, 0);
}

TEST_F(PanelTest, ScrollBarWithoutItemsCountsAsOne) {
  int empty = bar(0, 200, 0, 1);
  // A total of 0 is stored as 1. With one item visible, total - visible is then 0, which the thumb
  // formula must not divide by.
  EXPECT_EQ(control(empty).maximum, 1);
  EXPECT_EQ(control(empty).thumbOffset, 0);
  int negative = bar(-4, 200, 0, 0);
  setScrollPosition(control(negative).id, panel, 0);  // no division by zero or below
  EXPECT_EQ(control(negative).thumbOffset, 0);
}

TEST_F(PanelTest, RadioGroupIsTheRunAroundTheControl) {
  for (int i = 0; i < 4; ++i)
    addRadioButton(panel, i * 20, 0, 20, 20, 30 + i, i == 0, i, 4, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  // A group of one directly after the group of four; it must stay checked when the neighbouring
  // group changes.
  addRadioButton(panel, 0, 40, 20, 20, 40, 1, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr);
  // Id 32 is at list index 2 and has group index 2, so its group starts at 2 - 2 = 0 and covers
  // indexes 0 to 3.
  checkRadioControl(panel, 32, window);
  int expected[] = {0, 0, 1, 0, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(control(i).checked, expected[i]) << i;
  // One paint for each member of the group; the separate button is not redrawn.
  EXPECT_EQ(drawCalls, 4);
}

TEST_F(PanelTest, ReconfigureChoiceWithEveryArgumentKeptOnlyClearsState) {
  auto* table = static_cast<std::int32_t*>(alignedAlloc(2 * sizeof(std::int32_t)));
  table[0] = 5;
  table[1] = 6;
  static const std::uint8_t image[3] = {1, 2, 3};
  addChoice(panel, 2, table, 12, 34, 90, 3, 6);
  GuiControl& c = control(0);
  c.images[0] = image;
  c.fade = 100;
  c.hovered = 1;
  c.onValue = asCallback(&countDraw);
  const std::uint8_t* const* keepPieces = reinterpret_cast<const std::uint8_t* const*>(-1);
  // -1 keeps a number and the pointer markers keep a pointer. Id 3 is no such argument: it picks
  // the control. The hover state, the fade and the callback have no keep marker and are cleared
  // each time.
  reconfigureChoice(-1, panel, -1, -1, -1, -1, 3, -1, -1, -1, keepImage(), keepImage(),
                    keepImage(), keepImage(), keepPieces, -1, keepValueTable());
  EXPECT_EQ(c.x, 12);
  EXPECT_EQ(c.y, 34);
  EXPECT_EQ(c.width, 90);
  EXPECT_EQ(c.images[0], image);
  EXPECT_EQ(c.valueTable, table);
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(c.fade, 0);
  EXPECT_EQ(c.hovered, 0);
  EXPECT_EQ(c.onValue, nullptr);
  EXPECT_EQ(c.kind, KIND_CHOICE);
  // A new table replaces (and frees) the old one; the value is looked up in it.
  auto* next = static_cast<std::int32_t*>(alignedAlloc(3 * sizeof(std::int32_t)));
  next[0] = 1;
  next[1] = 2;
  next[2] = 3;
  // Counted when both tables exist, so a drop of exactly one is the old table being freed. The
  // test must therefore not free `table` itself.
  int before = liveBlockCount();
  reconfigureChoice(-1, panel, -1, -1, -1, -1, 3, 3, 3, -1, keepImage(), keepImage(), keepImage(),
                    keepImage(), keepPieces, -1, next);
  EXPECT_EQ(liveBlockCount(), before - 1);
  EXPECT_EQ(c.valueTable, next);
  EXPECT_EQ(c.selected, 2);
  EXPECT_EQ(getChoiceValue(panel, 3), 3);
  alignedFree(next);
}

TEST_F(PanelTest, ResetAsLabelKeepsTheTextAndClearsTheRest) {
  char16_t text[8] = u"abc";
  addTextField(panel, 0, 0, 100, 24, 0, 6, text, 8, nullptr, 0xFFFFFF);
  control(0).visible = 1;
  control(0).maximum = 2;
  resetControlAsLabel(1, 2, 3, 4, FLAG_ALIGN_CENTRE, 6);
  const GuiControl& c = control(0);
  EXPECT_EQ(c.kind, KIND_LABEL);
  EXPECT_EQ(c.flags, FLAG_ALIGN_CENTRE);
  // 1 + 2 + 3 + 4 = 10 checks the whole rectangle at once.
  EXPECT_EQ(c.x + c.y + c.width + c.height, 10);
  EXPECT_EQ(c.visible, 1);
  EXPECT_EQ(c.text, text);
  EXPECT_EQ(c.maxLength, 8);
  // `maximum` is the caret in a text field and means nothing to a label, so it goes, while the
  // text and its length limit stay.
  EXPECT_EQ(c.maximum, 0);
  EXPECT_EQ(c.frameSize, 0);
}

TEST_F(PanelTest, StripScrollBarKeepsItsPositionInRange) {
  // The function takes no id and works on control 218 of the main list. A plain frame is enough
  // here, since the call turns it into a scroll bar.
  addFrame(panel, 0, 0, 1, 1, 218);
  struct Case { int total, visible, position, expectedPosition, expectedOffset; };
  // Width 300: thumb = visible x 300 / total (at least 25), offset as the formula.
  const Case cases[] = {
      {50, 10, 45, 40, 240},  // beyond the end: total - visible; (300 - 60) x 40 / 40
      {50, 10, 20, 20, 120},  // (300 - 60) x 20 / 40
      {5, 10, 3, 0, 0},       // fewer items than visible
  };
  // The cases run on the same control, so each one also has to overwrite what the one before it
  // left.
  for (const Case& k : cases) {
    configureStripScrollBar(k.total, k.visible, 7, 8, 300, k.position);
    EXPECT_EQ(control(0).kind, KIND_SCROLL_BAR);
    EXPECT_EQ(control(0).height, 10);
    EXPECT_EQ(control(0).orientation, 3);
    EXPECT_EQ(getScrollPosition(panel, 218), k.expectedPosition) << k.total << "/" << k.position;
    EXPECT_EQ(control(0).thumbOffset, k.expectedOffset) << k.total << "/" << k.position;
  }
}

TEST_F(PanelTest, ObjectGridScrollShowsThreeRows) {
  GuiPanel* dialog = createPanel(4);
  // The grid setter finds its bar through this global, not through the main list.
  objectSelectionPanel = dialog;
  addScrollBar(dialog, 1, 0, 0, 12, 90, 202, 0, 3, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr);
  setObjectGridScroll(9, 10);  // row limited to 7; thumb 27, offset (90 - 27) x 7 / 7
  EXPECT_EQ(getScrollPosition(dialog, 202), 7);
  EXPECT_EQ(dialog->controls[0].thumbOffset, 63);
  // Three rows fit completely, so the last position is 3 - 3 = 0 and the requested row 2 becomes
  // 0.
  setObjectGridScroll(2, 3);
  EXPECT_EQ(getScrollPosition(dialog, 202), 0);
  EXPECT_EQ(dialog->controls[0].thumbOffset, 0);
  // Cleared before the list is destroyed, so that the global never points to freed memory.
  objectSelectionPanel = nullptr;
  destroyPanel(dialog);
}

TEST_F(PanelTest, OnlyTheRedrawingSettersPaint) {
  addRotaryControl(panel, 0, 0, 1, 0, 10, 5, nullptr);
  setControlVisible(panel, 1, 1);
  setControlTooltip(1, 33);
  setControlPos(1, 3, 4);
  EXPECT_EQ(drawCalls, 0);
  EXPECT_EQ(control(0).tooltip, 33);
  setControlDisabled(panel, 1, 1);
  EXPECT_TRUE(control(0).flags & FLAG_DISABLED);
  setControlDisabled(panel, 1, 0);
  EXPECT_FALSE(control(0).flags & FLAG_DISABLED);
  setRotaryMax(1, 4);  // not clamped
  EXPECT_EQ(getControlValue(panel, 1), 5);
  // One paint each for disabling, enabling and the new maximum. The value 5 stays although it now
  // exceeds the maximum of 4.
  EXPECT_EQ(drawCalls, 3);
  setControlValue(99, panel, 1);  // no such id
  EXPECT_EQ(drawCalls, 3);
}

}  // namespace
