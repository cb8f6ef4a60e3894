// A selector whose list is too long to drop down keeps its entry texts and
// pictures of its selected entry only; what it shows is checked against a
// one-entry selector of the same label, which holds a picture of its entry.
#include "gui/dialog_list.h"
#include "gui/dialog_test_fixture.h"
#include "gui/gui_interactions.h"

namespace {

constexpr int LONG_ID = 7, REFERENCE_ID = 8, WIDE = 200;
constexpr int ROW_H = 24;  // a choice's height

std::u16string entryName(int e) {
  std::u16string name = u"Entry ";
  for (char ch : std::to_string(e)) name += char16_t(ch);
  return name;
}
std::u16string joined(int count) {
  std::u16string text;
  for (int e = 0; e < count; ++e) text += (e ? u"|" : u"") + entryName(e);
  return text;
}

class LongChoice : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    if (!skinLoaded || !fontsReady) GTEST_SKIP() << "the skin sheet or Tahoma (fonts-wine) is missing";
    panel = createPanel(2);
  }
  void TearDown() override {
    if (panel) {
      freeAllControlImages(LONG_ID, panel);
      freeAllControlImages(REFERENCE_ID, panel);
      destroyPanel(panel);
      panel = nullptr;
    }
    DialogKit::TearDown();
  }

  // A choice of count entries at (x, y); table, when set, values entry e as
  // count - 1 - e.
  GuiControl& longChoice(int count, bool table, int x = 400, int y = 300) {
    std::int32_t* values = nullptr;
    if (table) {
      values = static_cast<std::int32_t*>(alignedAlloc(count * 4));
      for (int e = 0; e < count; ++e) values[e] = count - 1 - e;
    }
    addChoice(panel, count, values, x, y, WIDE, LONG_ID, 0);
    EXPECT_EQ(buildChoiceImages(LONG_ID, panel, joined(count).c_str(), count), 0);
    return panel->controls[findControl(panel, LONG_ID)];
  }
  // The pictures a selector of the one entry e has, look by look.
  std::vector<std::uint8_t> reference(int e, int look) {
    if (findControl(panel, REFERENCE_ID) < 0) addChoice(panel, 1, nullptr, 0, 0, WIDE, REFERENCE_ID, 0);
    freeAllControlImages(REFERENCE_ID, panel);
    EXPECT_EQ(buildChoiceImages(REFERENCE_ID, panel, entryName(e).c_str(), 1), 0);
    const GuiControl& r = panel->controls[findControl(panel, REFERENCE_ID)];
    EXPECT_EQ(r.entryTexts, nullptr);
    return {r.images[look], r.images[look] + WIDE * ROW_H * 3};
  }
  // The front buffer's pixels of a rectangle as RGB bytes.
  std::vector<std::uint8_t> shown(int x, int y) {
    std::vector<std::uint8_t> out;
    for (int row = 0; row < ROW_H; ++row)
      for (int col = 0; col < WIDE; ++col) {
        const std::uint32_t p = front(x + col, y + row);
        out.insert(out.end(), {std::uint8_t(redOf(p)), std::uint8_t(greenOf(p)), std::uint8_t(blueOf(p))});
      }
    return out;
  }

  GuiPanel* panel = nullptr;
};

TEST_F(LongChoice, ATooLongListPicturesOnlyItsSelectedEntryAndFollowsTheValueTable) {
  constexpr int N = 200;
  ASSERT_GT(N * ROW_H + 18, HEIGHT);
  const int blocks = liveBlockCount();
  GuiControl& c = longChoice(N, true);
  ASSERT_NE(c.entryTexts, nullptr);
  EXPECT_EQ(c.entryTexts->count, N);
  c.visible = 1;  // a hidden control is composed when it is shown
  // Value v names entry N - 1 - v: the closed control shows that entry.
  for (int value : {0, 57, N - 1}) {
    setChoiceValue(LONG_ID, panel, value);
    EXPECT_EQ(c.selected, N - 1 - value);
    EXPECT_EQ(getChoiceValue(panel, LONG_ID), value);
    drawControl(findControl(panel, LONG_ID), window, panel->controls);
    for (int look = 0; look < STATE_IMAGE_COUNT; ++look)
      EXPECT_EQ(std::vector<std::uint8_t>(c.images[look], c.images[look] + WIDE * ROW_H * 3),
                reference(N - 1 - value, look))
          << "value " << value << " look " << look;
  }
  // Built again as a short list it holds every entry's pictures once more.
  freeAllControlImages(LONG_ID, panel);
  c.groupSize = 10;
  ASSERT_EQ(buildChoiceImages(LONG_ID, panel, joined(10).c_str(), 10), 0);
  EXPECT_EQ(c.entryTexts, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(c.images[2] + 9 * WIDE * ROW_H * 3, c.images[2] + 10 * WIDE * ROW_H * 3),
            reference(9, 2));
  freeAllControlImages(LONG_ID, panel);
  freeAllControlImages(REFERENCE_ID, panel);
  EXPECT_EQ(liveBlockCount(), blocks);  // texts, pictures and table all freed
}

TEST_F(LongChoice, TheSelectionListDrawsTheRowsFromTheTextsAndPicksThroughTheTable) {
  constexpr int N = 5000;
  GuiControl& c = longChoice(N, true);
  ASSERT_NE(c.entryTexts, nullptr);
  setChoiceValue(LONG_ID, panel, 1234);  // entry 3765
  ASSERT_EQ(c.selected, 3765);
  const int bw = WIDE + 68, bh = 11 * ROW_H + 106;
  const int bx = 400 + WIDE / 2 - bw / 2, by = 300 + ROW_H / 2 - bh / 2;
  std::vector<std::uint8_t> middle, above, wantMiddle = reference(3765, 3), wantAbove = reference(3764, 2);
  system.postMouse(hwnd(), PM_LEFT_UP, 410, 310);  // the release of the opening click
  int tick = 0;
  shell.onTick = [&] {
    if (++tick != 1) return;
    middle = shown(bx + 18, by + 49 + 5 * ROW_H);
    above = shown(bx + 18, by + 49 + 4 * ROW_H);
    clickControl(LIST_DOWN_ID);
    clickControl(100);
  };
  runDropDown(findControl(panel, LONG_ID), window, panel->controls);
  EXPECT_EQ(middle, wantMiddle);
  EXPECT_EQ(above, wantAbove);
  EXPECT_EQ(c.selected, 3766);
  EXPECT_EQ(getChoiceValue(panel, LONG_ID), 1233);
}

TEST_F(LongChoice, ALongListDropsDownOnceTheWindowHasRoomForIt) {
  // Built while the window was too short for its 20 entries; its cells are
  // composed from the texts when the list opens.
  constexpr int N = 20;
  window->height = 300;
  GuiControl& c = longChoice(N, false, 400, 100);
  window->height = HEIGHT;
  ASSERT_NE(c.entryTexts, nullptr);
  setChoiceValue(LONG_ID, panel, 2);
  // The list opens with entry 2 over the control: the release over entry 6
  // after the opening click's release picks it.
  const int top = 100 - 2 * ROW_H;
  system.postMouse(hwnd(), PM_LEFT_UP, 410, 110);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 410, top + 6 * ROW_H + 5);
  system.postMouse(hwnd(), PM_LEFT_UP, 410, top + 6 * ROW_H + 5);
  window->mouseX = 410;
  window->mouseY = 110;
  runDropDown(findControl(panel, LONG_ID), window, panel->controls);
  EXPECT_EQ(c.selected, 6);
  EXPECT_TRUE(system.scriptEmpty());
  EXPECT_EQ(topDialog(), nullptr);
}

}  // namespace
