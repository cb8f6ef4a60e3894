/*
 * Checks what the progress window draws and what its updates return. The fixture works out the box
 * position with the same centring sum as the window, reads bar pixels from the front buffer and
 * compares them with the skin's colours. Clicks are posted as mouse messages and take effect only
 * when the next update collects them.
 */
#include "gui/progress_window.h"

#include "gui/dialog_test_fixture.h"
#include "gui/skin_rows.h"

namespace {

class ProgressWindow : public DialogKit {
 protected:
  static constexpr int BOX_X = (WIDTH - 480) / 2;
  // The heights repeat those in the window's code, 155 with Cancel and 120 without, and have to
  // follow them.
  static int boxY(bool cancel) { return (HEIGHT - (cancel ? 155 : 120)) / 2; }
  // The bar's row 4 at column k (the bar starts at box + (20, 70), 362 x 10).
  std::uint32_t barPixel(bool cancel, int column, int row = 4) {
    return front(BOX_X + 20 + column, boxY(cancel) + 70 + row) & 0xFFFFFF;
  }
  static std::uint32_t fillColour(int row) {
    // The skin piece is read as 34 pixels a row with 3 bytes each; the first pixel of the row
    // gives its colour.
    const std::uint8_t* p = skinPiece(SKIN_PROGRESS_FILL_10) + 34 * 3 * row;
    return packRgb(p[0], p[1], p[2]);
  }
  // Whether the percentage label shows the text: drawing the text over it
  // again changes nothing.
  bool labelShows(const char16_t* text) {
    const std::vector<std::uint32_t> shown = frontCopy();
    // Control 102 is the percentage label.
    drawControlText(topDialog()->panel, 102, text, &smallFont);
    return frontCopy() == shown;
  }
};

TEST_F(ProgressWindow, TheBarAndThePercentageFollowTheUpdates) {
  if (!skinLoaded || !fontsReady) GTEST_SKIP() << "the staged skin or Tahoma is missing";
  // If the rows had one colour, the checks at rows 0 and 9 could not tell a fill that uses the
  // wrong row.
  ASSERT_NE(fillColour(0), fillColour(9)) << "the fill changes from row to row";
  struct Case {
    float percent;
    int filled;
    const char16_t* label;
  };
  // int(362 x percent / 100) columns filled.
  const Case cases[] = {{0.0f, 0, u"0.0%"}, {62.5f, 226, u"62.5%"}, {100.0f, 362, u"100.0%"},
                        {33.3f, 120, u"33.3%"}};
  ASSERT_EQ(openProgressWindow(WIDTH, u"Recording", 0, HEIGHT), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(updateProgressWindow(c.percent), 0);
    // Looks at both ends of the bar and both sides of the fill's edge. At 33.3% the edge is
    // int(120.546) = 120, so column 119 is filled and 120 is empty.
    for (int column : {0, c.filled - 1, c.filled, 361}) {
      // At 0% the column before the edge is -1, and at 100% the edge itself is 362; neither
      // belongs to the bar.
      if (column < 0 || column > 361) continue;
      for (int row : {0, 9})
        EXPECT_EQ(barPixel(false, column, row), column < c.filled ? fillColour(row) : listFrameColour())
            << c.percent << "% column " << column << " row " << row;
    }
    EXPECT_TRUE(labelShows(c.label)) << c.percent;
  }
  closeProgressWindow();
}

TEST_F(ProgressWindow, CancelIsReportedByTheNextUpdateAndAPressAloneNever) {
  ASSERT_EQ(openProgressWindow(WIDTH, u"Tiling", PROGRESS_CANCEL_BUTTON, HEIGHT), 0);
  const GuiControl* cancel = dialogControl(100);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->x, BOX_X + 369);
  EXPECT_EQ(cancel->y, boxY(true) + 117);
  // A point inside the button, away from its edges.
  const int cx = cancel->x + 40, cy = cancel->y + 12;
  EXPECT_EQ(updateProgressWindow(10), 0);

  system.postMouse(hwnd(), PM_LEFT_DOWN, cx, cy);
  EXPECT_EQ(updateProgressWindow(20), 0) << "a press alone";
  // The release lands 200 pixels to the right, so this press and release do not make a click.
  system.postMouse(hwnd(), PM_LEFT_UP, cx + 200, cy);
  EXPECT_EQ(updateProgressWindow(30), 0) << "released beside the button";

  system.postMouse(hwnd(), PM_LEFT_DOWN, cx, cy);
  system.postMouse(hwnd(), PM_LEFT_UP, cx, cy);
  EXPECT_EQ(updateProgressWindow(40), 1) << "the click since the last update";
  // The previous update already took the release from the queue.
  EXPECT_EQ(updateProgressWindow(50), 0) << "reported once";
  closeProgressWindow();
  EXPECT_EQ(shell.renders, 0) << "ticks are taken without rendering";
}

// Calls without a window must leave modalDepth at 0, a refused second open must leave it at 1, and
// closing twice must lower it only once.
TEST_F(ProgressWindow, OnlyOneOpensAndUpdatesOrClosesWithoutOneDoNothing) {
  EXPECT_EQ(updateProgressWindow(50), 0);
  closeProgressWindow();
  EXPECT_EQ(modalDepth, 0);
  ASSERT_EQ(openProgressWindow(WIDTH, u"Loading", 0, HEIGHT), 0);
  EXPECT_EQ(dialogControl(100), nullptr) << "no Cancel button without the flag";
  // Without Cancel the percentage label stands at 67 instead of 71.
  EXPECT_EQ(dialogControl(102)->y, boxY(false) + 67);
  EXPECT_EQ(openProgressWindow(WIDTH, u"Again", 0, HEIGHT), -1);
  EXPECT_EQ(modalDepth, 1);
  closeProgressWindow();
  closeProgressWindow();
  EXPECT_EQ(modalDepth, 0);
}

}  // namespace
