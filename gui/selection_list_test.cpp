/*
 * Drives the selection list through simulated clicks and checks both what it paints and what it
 * returns. The selector under test has a different solid colour for each entry and look, so one
 * pixel from a row tells which entry was drawn there and whether it was highlighted. The call
 * blocks until Ok or Cancel, so clicks are either queued before it or sent from the tick callback,
 * which also inspects the open dialog. Tests that loop over cases rebuild the whole fixture
 * between them.
 */
#include "gui/selection_list.h"

#include "gui/dialog_list.h"
#include "gui/dialog_test_fixture.h"
#include "gui/gui_interactions.h"

namespace {

constexpr int ENTRY_W = 100, ENTRY_H = 20;

std::uint32_t normalColour(int entry) { return 0x100000u + static_cast<std::uint32_t>(entry); }
std::uint32_t highlightColour(int entry) { return 0x200000u + static_cast<std::uint32_t>(entry); }

class SelectionList : public DialogKit {
 protected:
  void TearDown() override {
    // The entry images are allocated by this fixture and reachable only through the control, so
    // they are freed before the panel goes. Clearing the pointer lets the loops call TearDown
    // themselves and the framework call it again at the end.
    if (panel) {
      for (auto& image : panel->controls[0].images) alignedFree(const_cast<std::uint8_t*>(image));
      destroyPanel(panel);
      panel = nullptr;
    }
    DialogKit::TearDown();
  }

  // A selector whose entry images are solid colours: the rows show which
  // entry and which look they draw.
  GuiControl& selector(int entries, int selected, int x = 400, int y = 300) {
    panel = createPanel(1);
    addChoice(panel, entries, nullptr, x, y, ENTRY_W, 9, 0);
    GuiControl& c = panel->controls[0];
    c.height = ENTRY_H;
    c.selected = selected;
    for (int image = 0; image < STATE_IMAGE_COUNT; ++image) {
      // The entries lie one after another in a single block, entry e starting at e x 100 x 20 x 3
      // bytes. An empty list still gets room for one, so the size is never 0.
      auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(ENTRY_W * ENTRY_H * 3 * std::max(1, entries)));
      for (int e = 0; e < entries; ++e) {
        // Image 3 is the look the list uses for its middle row.
        const std::uint32_t colour = image == 3 ? highlightColour(e) : normalColour(e);
        for (int p = 0; p < ENTRY_W * ENTRY_H; ++p) {
          std::uint8_t* px = pixels + (static_cast<std::ptrdiff_t>(e) * ENTRY_W * ENTRY_H + p) * 3;
          px[0] = redOf(colour), px[1] = greenOf(colour), px[2] = blueOf(colour);
        }
      }
      c.images[image] = pixels;
    }
    return c;
  }
  // The box of a selector at (x, y): centred on it, kept inside the window.
  static void boxFor(int x, int y, int* bx, int* by) {
    // Repeats the sums of placeBox with an eleven-row list, so a change to the layout there has to
    // be made here as well. For (400, 300) the result is (366, 147).
    const int bw = ENTRY_W + 68, bh = 11 * ENTRY_H + 106;
    *bx = std::max(0, x + ENTRY_W / 2 - bw / 2);
    *by = std::max(0, y + ENTRY_H / 2 - bh / 2);
    if (*by + bh >= HEIGHT) *by = HEIGHT - bh;
    if (*bx + bw >= WIDTH) *bx = WIDTH - bw;
  }
  std::uint32_t rowColour(int bx, int by, int row) {
    // Samples the centre of a row. With the box at (366, 147), row 5 is read at (434, 306). The
    // fourth byte is masked off because the expected colours have none.
    return front(bx + 18 + ENTRY_W / 2, by + 49 + row * ENTRY_H + ENTRY_H / 2) & 0xFFFFFF;
  }

  GuiPanel* panel = nullptr;
};

TEST_F(SelectionList, RowsShowTheEntriesAroundTheMiddleRow) {
  constexpr int N = 12;
  struct Case {
    int selected, position;
  };
  // An entry outside the list (read from a file) starts at the nearer end.
  const Case cases[] = {{0, 0}, {3, 3}, {N - 1, N - 1}, {7, 7}, {-1, 0}, {N + 3, N - 1}};
  for (const Case& c : cases) {
    GuiControl& s = selector(N, c.selected);
    int bx = 0, by = 0;
    boxFor(400, 300, &bx, &by);
    // Runs inside the modal loop, the only time the rows can be examined; the Cancel click at its
    // end is what lets the call below return.
    shell.onTick = [&] {
      const GuiDialog* d = topDialog();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->x, bx);
      EXPECT_EQ(d->y, by);
      EXPECT_EQ(listPosition(*d), c.position) << c.selected;
      for (int row = 0; row < 11; ++row) {
        // Row 5 is the middle. At position 0, rows 0 to 4 stand for entries -5 to -1 and must show
        // the bare frame colour, while row 10 shows entry 5.
        const int entry = c.position - 5 + row;
        std::uint32_t want = listFrameColour();
        if (entry >= 0 && entry < N) want = row == 5 ? highlightColour(entry) : normalColour(entry);
        EXPECT_EQ(rowColour(bx, by, row), want) << "selected " << c.selected << " row " << row;
      }
      clickControl(101);
    };
    EXPECT_EQ(runSelectionList(&s, WIDTH, HEIGHT), -1);
    // Gives the next case a fresh window and selector, since selector() creates a new panel each
    // time.
    TearDown();
    SetUp();
  }
}

TEST_F(SelectionList, ArrowsAndClicksMoveTheMiddleEntryWithinTheList) {
  constexpr int N = 12;
  enum Action { UP, DOWN, ROW };
  struct Step {
    Action action;
    // Used by ROW steps only. A click on row r asks for entry position - 5 + r: from 10, row 10
    // means 15, which is held to 11.
    int row;
  };
  struct Case {
    int start;
    std::vector<Step> steps;
    int result;
  };
  const Case cases[] = {
      {N - 1, {{DOWN, 0}}, N - 1},             // the down arrow on the last entry
      {0, {{UP, 0}}, 0},                       // the up arrow on the first
      {2, {{ROW, 0}}, 0},                      // row 0 with entry 2 current: clamped at 0
      {10, {{ROW, 10}}, N - 1},                // beyond the last entry: clamped at the last
      {3, {{ROW, 7}}, 5},                      // the clicked entry moves into the middle
      {4, {{DOWN, 0}, {DOWN, 0}, {UP, 0}}, 5},  // Ok takes the entry scrolled to
  };
  for (const Case& c : cases) {
    GuiControl& s = selector(N, c.start);
    int bx = 0, by = 0;
    boxFor(400, 300, &bx, &by);
    // All the clicks are queued before the list opens and are consumed in order, so Ok has to come
    // last.
    for (const Step& step : c.steps) {
      // The offsets land inside the arrows, which start 122 pixels into the box for this entry
      // width, at heights 45 and 255.
      if (step.action == UP) click(bx + ENTRY_W + 36, by + 45 + 9);
      else if (step.action == DOWN) click(bx + ENTRY_W + 36, by + 45 + 11 * ENTRY_H - 10 + 9);
      else click(bx + 18 + 10, by + 49 + step.row * ENTRY_H + ENTRY_H / 2);
    }
    click(bx + ENTRY_W - 137 + 46, by + 11 * ENTRY_H + 106 - 40 + 12);  // Ok
    EXPECT_EQ(runSelectionList(&s, WIDTH, HEIGHT), c.result) << "start " << c.start;
    // Shows that no queued click was left over, so the list did not end before Ok.
    EXPECT_TRUE(system.scriptEmpty());
    TearDown();
    SetUp();
  }
}

TEST_F(SelectionList, ABoxInTheLowerRightCornerIsPushedInside) {
  // Centred on this selector, the box would reach 74 pixels past the right edge and 143 past the
  // bottom.
  GuiControl& s = selector(5, 2, WIDTH - 60, HEIGHT - 30);
  shell.onTick = [&] {
    const GuiDialog* d = topDialog();
    EXPECT_EQ(d->x, WIDTH - (ENTRY_W + 68));
    EXPECT_EQ(d->y, HEIGHT - (11 * ENTRY_H + 106));
    clickControl(100);
  };
  EXPECT_EQ(runSelectionList(&s, WIDTH, HEIGHT), 2);
}

TEST_F(SelectionList, OkWithoutEntriesGivesNone) {
  GuiControl& s = selector(0, 0);
  int tick = 0;
  shell.onTick = [&] {
    // Two ticks are needed so that the click on the rows has been handled before the position is
    // checked.
    if (++tick == 1) {
      clickControl(LIST_ROWS_ID);
    } else if (tick == 2) {
      EXPECT_EQ(listPosition(*topDialog()), 0);  // a click on the empty rows keeps the list at 0
      clickControl(100);
    }
  };
  EXPECT_EQ(runSelectionList(&s, WIDTH, HEIGHT), -1);
}

TEST_F(SelectionList, ADropDownTooTallForTheWindowOpensItAndTakesTheChoice) {
  GuiControl& s = selector(40, 3, 600, 300);
  ASSERT_GT(40 * ENTRY_H, HEIGHT);
  // Without an entry of its own in the queue, this release could not be told from a click on the
  // list that opens next.
  system.postMouse(hwnd(), PM_LEFT_UP, 610, 310);  // the release of the opening click
  shell.onTick = [&] {
    clickControl(LIST_DOWN_ID);
    clickControl(100);
  };
  runDropDown(0, window, panel->controls);
  // The down arrow moves from 3 to 4 and Ok confirms it; the drop-down, not the list, stores the
  // choice in the selector.
  EXPECT_EQ(s.selected, 4);
}

TEST_F(SelectionList, OverADialogItsCloseRestoresTheDialogWithoutARelayout) {
  GuiDialog outer;
  openDialog(outer);
  centreDialogBox(outer, WIDTH, HEIGHT, 458, 568);
  ASSERT_EQ(createDialogPanel(outer, 4), 0);
  addDialogButton(outer, 20, 500, 100, u"Ok");
  drawDialogBoxFrame(outer);
  drawDialogPanel(outer, 10, 41, 438, 400);
  showDialogControls(outer);
  // Taken once the outer dialog is fully drawn. After the inner list closes, both the background
  // and the front have to equal this one picture.
  const std::vector<std::uint32_t> outerBackground = backCopy();

  GuiControl& s = selector(12, 6);
  shell.onTick = [&] { clickControl(101); };
  EXPECT_EQ(runSelectionList(&s, WIDTH, HEIGHT), -1);
  EXPECT_EQ(backCopy(), outerBackground);
  EXPECT_EQ(frontCopy(), outerBackground) << "the outer dialog's picture, frame and all";
  EXPECT_TRUE(shell.calls.empty()) << "no layout while the outer dialog is open";
  closeDialog(outer);
}

}  // namespace
