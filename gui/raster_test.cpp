/*
 * Checks the drawing functions pixel by pixel, mostly against values worked out by hand. Most
 * tests fill a buffer with one flat colour, call a drawing function and read single pixels just
 * inside and just outside the expected edges. Several also compare the invalidated rectangle,
 * given as left, top, right and bottom edges. The gradient corners, layout areas and canvas size
 * are globals that outlive a test, so the fixture zeroes the ones set here before the next test
 * runs.
 */
#include "gui/raster.h"

#include "gui/drawing_test_fixture.h"

#include <vector>

namespace {

class RasterTest : public DrawingKit {
 protected:
  void TearDown() override {
    for (auto& c : backgroundCorners) c = 0;
    controlArea = {};
    layoutHeight = 0;
    georefCanvasWidth = georefCanvasHeight = 0;
    DrawingKit::TearDown();
  }
};

struct GradientCase {
  std::uint32_t corners[4];
  int width, height, x, y;
  std::uint32_t expected;
};

// Hand-computed: value = bilinear blend + 0 / 0.34 / 0.67, truncated.
TEST_F(RasterTest, GradientTruncatesWithTheGreenAndBlueOffsets) {
  // Positions are divided by the width or height itself, not by one less, so the last pixel stops
  // short of the far corner's colour. In column 2 of 3 the blend is 2 x 2 / 3 = 1.33: red
  // truncates to 1, green (1.67) to 1 and blue (2.00) to 2, giving 0x010102.
  const GradientCase cases[] = {
      // Along a row from black to 2,2,2 over 3 columns: 0.67 and 1.33.
      {{0, 0x020202, 0, 0x020202}, 3, 1, 0, 0, 0x000000},
      {{0, 0x020202, 0, 0x020202}, 3, 1, 1, 0, 0x000101},
      {{0, 0x020202, 0, 0x020202}, 3, 1, 2, 0, 0x010102},
      // Down a column from black to 4,4,4 over 3 rows: 1.33 and 2.67.
      {{0, 0, 0x040404, 0x040404}, 5, 3, 2, 1, 0x010102},
      {{0, 0, 0x040404, 0x040404}, 5, 3, 2, 2, 0x020303},
      // Pixel (0, 0) is the top-left corner exactly.
      {{0xFFFFFF, 0x000000, 0x000000, 0x000000}, 640, 480, 0, 0, 0xFFFFFF},
      {{0x123456, 0xABCDEF, 0x000000, 0xFFFFFF}, 640, 480, 0, 0, 0x123456},
  };
  for (const GradientCase& c : cases) {
    for (int k = 0; k < 4; ++k) backgroundCorners[k] = c.corners[k];
    EXPECT_EQ(backgroundGradientPixel(c.x, c.y, c.width, c.height), c.expected)
        << c.x << "," << c.y << " in " << c.width << "x" << c.height;
  }
}

TEST_F(RasterTest, WindowAndPartialPaintersAgree) {
  backgroundCorners[0] = 0x102030;
  backgroundCorners[1] = 0xF0E0D0;
  backgroundCorners[2] = 0x405060;
  backgroundCorners[3] = 0x0A0B0C;
  paintWindowBackground();
  EXPECT_TRUE(dirtyIs(0, 0, WIDTH, HEIGHT));
  // The copy is one run of WIDTH x HEIGHT words, so the index 123 * WIDTH + x below needs a front
  // buffer whose stride equals WIDTH.
  std::vector<std::uint32_t> whole(window->frontBuffer, window->frontBuffer + WIDTH * HEIGHT);
  fillFront(0x777777);
  // The strip must take its colours from the gradient of the whole window, not from one stretched
  // over its own 50 columns. Columns 100 to 149 therefore match the full paint, while 99 and 150
  // keep the grey.
  controlArea = {100, 50};
  paintControlAreaBackground();
  EXPECT_TRUE(dirtyIs(0, 0, WIDTH, HEIGHT));
  EXPECT_EQ(front(99, 10), 0x777777u);
  EXPECT_EQ(front(150, 10), 0x777777u);
  for (int x = 100; x < 150; ++x) EXPECT_EQ(front(x, 123), whole[123 * WIDTH + x]);
}

TEST_F(RasterTest, FillClipsToTheWindowButInvalidatesTheRequest) {
  // The fourth byte starts as 0xFF so that a fill that clears it can be told from one that keeps
  // it.
  fillFront(0xFF000000u | 0x111111);
  fillRect(window, WIDTH - 2, HEIGHT - 2, 10, 10, 1, 2, 3);
  EXPECT_EQ(front(WIDTH - 1, HEIGHT - 1), 0x010203u);  // the fourth byte becomes 0
  EXPECT_EQ(front(WIDTH - 3, HEIGHT - 1), 0xFF111111u);
  EXPECT_TRUE(dirtyIs(WIDTH - 2, HEIGHT - 2, WIDTH + 8, HEIGHT + 8));
  // Pixel (0, 0) is the one that would change if the negative corner were moved to 0 while the
  // size stayed 3 x 3.
  fillRect(window, -5, -5, 3, 3, 9, 9, 9);  // wholly outside: nothing, no crash
  EXPECT_EQ(front(0, 0), 0xFF111111u);
}

TEST_F(RasterTest, BlendOverBackgroundIsTheSameTwice) {
  fillBack(0x646464);
  fillFront(0);
  blendRectOverBackground(window, 10, 10, 4, 4, 200, 0, 50, 128);
  // (200 x 128 + 100 x 127) / 255 = 150; (100 x 127) / 255 = 49; (50 x 128 + 12700) / 255 = 74
  EXPECT_EQ(front(11, 11), 0x96314Au);
  // The blend reads the background, still 0x646464, and not the front pixel. Over the front's own
  // red of 150 a second pass would give (200 x 128 + 150 x 127) / 255 = 175.
  blendRectOverBackground(window, 10, 10, 4, 4, 200, 0, 50, 128);
  EXPECT_EQ(front(11, 11), 0x96314Au);
  EXPECT_EQ(front(14, 11), 0u);
  blendRectIntoBackground(window, 0, 0, 1, 1, 200, 0, 50, 128);
  EXPECT_EQ(back(0, 0), 0x96314Au);
}

TEST_F(RasterTest, CanvasLinesAreCutToTheCanvasAndUndoThemselves) {
  georefCanvasWidth = 10;
  georefCanvasHeight = 10;
  fillFront(0x000000);
  // Vertical line at canvas x 2 from y -3, 5 long: the first 3 fall off.
  invertCanvasLine(2, -3, 5, 5, 1, 5);
  // Canvas rows 0 and 1 are what is left of -3 to 1. With the canvas placed at (5, 5) they are
  // window rows 5 and 6, in column 7.
  EXPECT_EQ(front(7, 5), 0xFFFFFFu);
  EXPECT_EQ(front(7, 6), 0xFFFFFFu);
  EXPECT_EQ(front(7, 7), 0u);
  invertCanvasLine(2, -3, 5, 5, 1, 5);
  EXPECT_EQ(front(7, 5), 0u);
  // Horizontal line running past the right edge stops at the canvas edge.
  invertCanvasLine(8, 4, 5, 5, 20, 1);
  // The canvas ends at column 9, which is window column 14, so only 8 and 9 of the 20 columns are
  // inverted.
  EXPECT_EQ(front(14, 9), 0xFFFFFFu);
  EXPECT_EQ(front(15, 9), 0u);
  // A fixed coordinate outside the canvas draws nothing.
  invertCanvasLine(10, 0, 5, 5, 1, 5);
  EXPECT_EQ(front(15, 5), 0u);
}

TEST_F(RasterTest, ControlAreaSaveRestoreAndDim) {
  controlArea = {20, 30};
  layoutHeight = 40;
  fillBack(0x00FF64);
  std::vector<std::uint32_t> saved(30 * 40);
  saveControlArea(saved.data());
  EXPECT_EQ(saved[0], 0x00FF64u);
  fillFront(0);
  fillBack(0);
  // Both buffers were zeroed after the save, so the colour can only come from the saved words, and
  // it has to reach the front and the background alike.
  restoreControlArea(saved.data());
  EXPECT_EQ(front(20, 0), 0x00FF64u);
  EXPECT_EQ(back(49, 39), 0x00FF64u);
  EXPECT_EQ(front(50, 0), 0u);
  EXPECT_EQ(front(20, 40), 0u);
  dimControlArea();
  // 255 x 127 / 255 = 127; 100 x 127 / 255 = 49
  EXPECT_EQ(front(25, 5), 0x007F31u);
  EXPECT_TRUE(dirtyIs(20, 0, 50, 40));
}

TEST_F(RasterTest, SeparatorAndGradientBar) {
  fillFront(0x123456);
  drawSeparatorLine(3, window, 5, 5);
  EXPECT_EQ(front(5, 5), 0u);
  // The separator is a black row with a grey row below it; a length of 3 covers columns 5 to 7.
  EXPECT_EQ(front(7, 6), 0x575757u);
  EXPECT_EQ(front(8, 5), 0x123456u);
  drawGradientBar(2, window, 0, 20, 0, 0, 0, 255, 255, 255);
  EXPECT_EQ(front(0, 20), 0u);
  // 255 / 2 = 127; 127.5 + 0.34; 127.5 + 0.67
  EXPECT_EQ(front(1, 27), 0x7F7F80u);
  EXPECT_EQ(front(1, 28), 0x123456u);
}

TEST_F(RasterTest, ProgressBarHoldsItsPercentToTheRange) {
  // One RGB pixel for each bar row: 200, 10, 10 is 0xC80A0A in the upper row and 210, 20, 20 is
  // 0xD21414 in the lower.
  const std::uint8_t fill[3 * 2] = {200, 10, 10, 210, 20, 20};
  ProgressFillImage image{1, 2, fill};
  ProgressBarStyle style;
  style.fill = &image;
  style.emptyColor[0] = style.emptyColor[1] = style.emptyColor[2] = 37;
  // The filled columns are the held percent of the width, truncated: 99.99 of 10 columns is 9.999,
  // so 9, and the bar is full only at 100.
  struct Case {
    float percent;
    int filled;
  } cases[] = {{0, 0}, {100, 10}, {50, 5}, {150, 10}, {-5, 0}, {33.3f, 3}, {99.99f, 9}};
  for (const Case& c : cases) {
    fillFront(0);
    drawProgressBar(&style, c.percent, 10, 10, 10, 2);
    for (int col = 0; col < 10; ++col) {
      EXPECT_EQ(front(10 + col, 10), col < c.filled ? 0xC80A0Au : 0x252525u) << c.percent;
      EXPECT_EQ(front(10 + col, 11), col < c.filled ? 0xD21414u : 0x252525u) << c.percent;
    }
  }
}

TEST_F(RasterTest, RestoreControlBackgroundOnlyForVisibleControls) {
  addLabel(panel, 10, 10, 5, 5, 0, 7);
  fillBack(0xABCDEF);
  fillFront(0);
  restoreControlBackground(window, 0, panel->controls);
  EXPECT_EQ(front(12, 12), 0u);
  // The restore skips a control whose visible field is 0. The label covers columns 10 to 14, so
  // column 15 stays black even afterwards.
  panel->controls[0].visible = 1;
  restoreControlBackground(window, 0, panel->controls);
  EXPECT_EQ(front(12, 12), 0xABCDEFu);
  EXPECT_EQ(front(15, 12), 0u);
}

TEST_F(RasterTest, CentredImageIsClippedPixelByPixel) {
  std::uint32_t pixels[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  PixelBlock block{3, 3, pixels};
  fillFront(0);
  drawImageCentred(&block, window, 0, 0);  // top-left at (-1, -1)
  EXPECT_EQ(front(0, 0), 5u);
  EXPECT_EQ(front(1, 1), 9u);
  std::uint32_t under[9] = {};
  fillFront(0x646464);
  // Opacity is a percentage here, unlike the 0 to 255 alpha of the blends above. Word 4 of the
  // saved block is the middle of the 3 x 3 image, which lands on (10, 10).
  drawImageCentredSaveUnder(under, window, &block, 10, 10, 50);
  EXPECT_EQ(under[4], 0x646464u);
  // (100 x 50 + 5 x 50) / 100 = 52 in blue; red and green (100 x 50) / 100 = 50
  EXPECT_EQ(front(10, 10), 0x323234u);
}

}  // namespace
