/*
 * Draws tiny images and frames into the fixture's window and compares single pixels and the update
 * rectangle with values worked out by hand. Tests first fill the buffers they depend on, so an
 * untouched pixel can be told from a drawn one. Colours are written as 0xRRGGBB words, with the
 * fourth byte of a copied pixel on top.
 */
#include "gui/blit.h"

#include "gui/drawing_test_fixture.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"

#include <cstring>
#include <vector>

namespace {

class BlitTest : public DrawingKit {};

// One drawImage call on a single pixel: pixel holds its bytes in memory order, and name labels a
// failure.
struct ModeCase {
  const char* name;
  int flags;
  std::vector<std::uint8_t> pixel;
  std::uint32_t expected;  // over a destination of 0x00646464
};

TEST_F(BlitTest, EachModeReadsItsByteOrder) {
  window->tintColor[0] = 30;  // blue, green, red
  window->tintColor[1] = 20;
  window->tintColor[2] = 10;
  const ModeCase cases[] = {
      {"RGB", BLIT_RGB, {10, 20, 30}, 0x0A141E},
      {"BGR", BLIT_BGR, {30, 20, 10}, 0x0A141E},
      {"ARGB opaque", BLIT_ARGB, {255, 10, 20, 30}, 0x0A141E},
      {"RGBA clear", BLIT_RGBA, {10, 20, 30, 0}, 0x646464},
      // (0 x 128 + 100 x 127) / 255 = 49, (255 x 128 + 12700) / 255 = 177
      {"RGBA half", BLIT_RGBA, {0, 255, 0, 128}, 0x31B131},
      {"grey", BLIT_GREY, {77}, 0x4D4D4D},
      {"tint by coverage", BLIT_MASK, {255}, 0x0A141E},
      {"XRGB reversed", BLIT_XRGB, {0x99, 10, 20, 30}, 0x990A141E},
      {"BGRX words", BLIT_BGRX, {30, 20, 10, 0x55}, 0x550A141E},
      {"RGB wins over RGBA", BLIT_RGB | BLIT_RGBA, {10, 20, 30, 0}, 0x0A141E},
      {"no mode draws nothing", 0, {1, 2, 3, 4}, 0x646464},
  };
  for (const ModeCase& c : cases) {
    // Refilled for each case, since the blended ones depend on what lies beneath.
    fillFront(0x646464);
    drawImage(nullptr, c.pixel.data(), window, 5, 6, 1, 1, c.flags);
    EXPECT_EQ(front(5, 6), c.expected) << c.name;
    // The rectangle is left, top, right, bottom with the last two exclusive. It is marked even in
    // the case where no mode is set and no pixel changes.
    EXPECT_TRUE(dirtyIs(5, 6, 6, 7)) << c.name;
  }
}

TEST_F(BlitTest, MaskBlendsWhatWouldOtherwiseBeCopied) {
  const std::uint8_t grey[1] = {200}, mask[1] = {128};
  fillFront(0);
  drawImage(mask, grey, window, 0, 0, 1, 1, BLIT_GREY);
  EXPECT_EQ(front(0, 0), 0x646464u);  // 200 x 128 / 255 = 100
  // The same grey without a mask is copied at full strength: 200 is 0xC8.
  drawImage(nullptr, grey, window, 0, 0, 1, 1, BLIT_GREY);
  EXPECT_EQ(front(0, 0), 0xC8C8C8u);
  const std::uint8_t xrgb[4] = {255, 0, 0, 9}, full[1] = {255};
  drawImage(full, xrgb, window, 1, 0, 1, 1, BLIT_XRGB);
  EXPECT_EQ(front(1, 0), 0xFF0000u);  // with a mask the bytes read red, green, blue
}

TEST_F(BlitTest, NoInvalidateFlagKeepsTheUpdateRectangle) {
  const std::uint8_t rgb[3] = {1, 2, 3};
  // Gives the update rectangle a known value, which the blit at (50, 50) would otherwise enlarge
  // or replace.
  invalidateRect(window, 1, 1, 2, 2);
  drawImage(nullptr, rgb, window, 50, 50, 1, 1, BLIT_RGB | BLIT_NO_INVALIDATE);
  EXPECT_EQ(front(50, 50), 0x010203u);
  EXPECT_TRUE(dirtyIs(1, 1, 3, 3));
}

TEST_F(BlitTest, BlitsClipToTheWindow) {
  std::vector<std::uint8_t> rgb(4 * 4 * 3, 0xFF);
  fillFront(0);
  // Only the lower left 2 x 2 pixels of the image are visible, in the last two columns and rows 0
  // and 1, so row 2 keeps its 0.
  drawImage(nullptr, rgb.data(), window, WIDTH - 2, -2, 4, 4, BLIT_RGB);
  EXPECT_EQ(front(WIDTH - 1, 0), 0xFFFFFFu);
  EXPECT_EQ(front(WIDTH - 1, 2), 0u);
}

TEST_F(BlitTest, ClippedBlitCutsToTheClipRectangle) {
  const std::uint32_t words[4] = {1, 2, 3, 4};
  fillFront(0);
  // A marker that must survive the next call, which returns before it invalidates.
  invalidateRect(window, 0, 0, 1, 1);
  drawImageClipped(words, 100, 100, 4, 1, BLIT_BGRX, 0, 0, 50, 50);  // wholly outside
  EXPECT_EQ(front(100, 100), 0u);
  EXPECT_TRUE(dirtyIs(0, 0, 1, 1));
  // Two pixels are cut on the left, so the words 3 and 4 stay in columns 2 and 3, and only those
  // columns are marked.
  drawImageClipped(words, 0, 0, 4, 1, BLIT_BGRX, 2, 0, 10, 10);
  EXPECT_EQ(front(1, 0), 0u);
  EXPECT_EQ(front(2, 0), 3u);
  EXPECT_EQ(front(3, 0), 4u);
  EXPECT_TRUE(dirtyIs(2, 0, 4, 1));
}

TEST_F(BlitTest, BottomUpImageShowsItsLastRowOnTop) {
  const std::uint8_t bgr[6] = {1, 2, 3, 10, 20, 30};  // bottom row first
  fillFront(0);
  blendBottomUpImage(bgr, 0, 0, 1, 2, BLIT_BGR, 255);
  EXPECT_EQ(front(0, 0), 0x1E140Au);
  EXPECT_EQ(front(0, 1), 0x030201u);
  // Pure red in B, G, R order with half alpha, to show that the fourth byte takes part in the
  // blend.
  const std::uint8_t bgra[4] = {0, 0, 255, 128};
  blendBottomUpImage(bgra, 5, 0, 1, 1, BLIT_BGRX, 255);
  EXPECT_EQ(front(5, 0), 0x800000u);  // 255 x 128 / 255 = 128
}

// Eight RGBA pieces of a frame with corner c, every pixel the given colour.
struct FramePieces {
  FramePieces(int c, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (int i = 0; i < FRAME_PIECE_COUNT; ++i) {
      // Edge pieces need only c pixels, but with one colour throughout a full square serves for
      // all eight.
      storage[i].resize(static_cast<std::size_t>(c) * c * 4);
      for (std::size_t k = 0; k < storage[i].size(); k += 4) {
        storage[i][k] = r;
        storage[i][k + 1] = g;
        storage[i][k + 2] = b;
        storage[i][k + 3] = a;
      }
      // Points into this object's own storage, so a copy of the object would still refer to the
      // buffers of the first one.
      pieces[i] = storage[i].data();
    }
  }
  std::vector<std::uint8_t> storage[FRAME_PIECE_COUNT];
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
};

TEST_F(BlitTest, NineSliceDrawnIntoBothLooksTheSameAfterARepaint) {
  FramePieces frame(4, 255, 0, 0, 100);
  fillBack(0x202020);
  fillFront(0x202020);
  // The second pass must give the same pixels. Blending over the front buffer instead would raise
  // red at (10, 10) from 119 to (255 * 100 + 119 * 155) / 255 = 172.
  for (int pass = 0; pass < 2; ++pass) {  // over the pristine background each time
    drawNineSlice(window, 10, 10, 20, 16, 4, 0, 0, 255, 200, FRAME_FRONT, frame.pieces);
    // (255 x 100 + 32 x 155) / 255 = 119, (32 x 155) / 255 = 19
    EXPECT_EQ(front(10, 10), 0x771313u);
    // (32 x 55) / 255 = 6, (255 x 200 + 32 x 55) / 255 = 206
    EXPECT_EQ(front(20, 18), 0x0606CEu);
  }
  // FRAME_FRONT alone leaves the background image unchanged.
  EXPECT_EQ(back(10, 10), 0x202020u);
  fillFront(0x202020);
  drawNineSlice(window, 10, 10, 20, 16, 4, 0, 0, 255, 200, FRAME_BOTH, frame.pieces);
  EXPECT_EQ(front(10, 10), 0x771313u);
  // A snapshot of the whole front buffer, taken before it is wiped below.
  std::vector<std::uint32_t> drawn(window->frontBuffer, window->frontBuffer + WIDTH * HEIGHT);
  addFrame(panel, 10, 10, 20, 16, 1);
  panel->controls[0].visible = 1;
  // Wiped so that the comparison cannot pass on leftover pixels: the frame has to come back
  // through the restore call.
  fillFront(0);
  restoreControlBackground(window, 0, panel->controls);
  for (int y = 10; y < 26; ++y)
    for (int x = 10; x < 30; ++x) ASSERT_EQ(front(x, y), drawn[y * WIDTH + x]) << x << "," << y;
}

TEST_F(BlitTest, SolidNineSliceCopiesItsPieces) {
  // One 3 x 3 RGB block stands in for all eight pieces; the edges read only its first column or
  // first row.
  std::vector<std::uint8_t> rgb(3 * 3 * 3, 0);
  for (std::size_t k = 0; k < rgb.size(); k += 3) rgb[k] = 9;
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  for (auto& p : pieces) p = rgb.data();
  fillFront(0);
  drawNineSliceSolid(window, 0, 0, 10, 10, 3, 1, 2, 3, FRAME_FRONT, pieces);
  EXPECT_EQ(front(0, 0), 0x090000u);
  // Column 5 of row 0 lies between the 3-pixel corners and so tests the top edge, while (5, 5)
  // tests the centre.
  EXPECT_EQ(front(5, 0), 0x090000u);
  EXPECT_EQ(front(5, 5), 0x010203u);
  EXPECT_EQ(back(5, 5), 0u);
}

TEST_F(BlitTest, ShadedStripRows) {
  fillFront(0);
  // A single row takes the fixed top grey, 118 or 0x76.
  drawShadedStrip(0, 0, 3, 1);
  EXPECT_EQ(front(2, 0), 0x767676u);
  // Height 4: upper rows 118 (first row), (45 + 79) / 2 = 62; lower 62 / 2 = 31, 55 / 2 = 27.
  drawShadedStrip(10, 0, 2, 4);
  const std::uint32_t expected[4] = {0x767676, 0x3E3E3E, 0x1F1F1F, 0x1B1B1B};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(front(11, r), expected[r]) << r;
}

TEST_F(BlitTest, CappedBarNeedsTwentyPixels) {
  // Alpha 0 in both caps makes them invisible, so the gradient and the corner pixels can be
  // checked by themselves.
  std::memset(skinPieces[SKIN_BAR_LEFT_CAP].destination, 0, 9 * 4);
  std::memset(skinPieces[SKIN_BAR_RIGHT_CAP].destination, 0, 9 * 4);
  std::memset(valueLabelColor, 0, sizeof valueLabelColor);
  // The first colour stays black and the second becomes white, which tells the two ends of the bar
  // apart.
  valueLabelColor[4] = valueLabelColor[5] = valueLabelColor[6] = 255;
  fillFront(0x010101);
  // One pixel short of the minimum: the bar must be left out completely, corner pixels included.
  drawCappedBar(10, 10, 19);
  for (int x = 10; x < 29; ++x)
    for (int y = 10; y < 20; ++y) ASSERT_EQ(front(x, y), 0x010101u);
  drawCappedBar(10, 10, 20);
  // The caps of the unloaded skin are clear; the gradient covers x 19 and 20.
  EXPECT_EQ(front(18, 12), 0x010101u);
  EXPECT_EQ(front(19, 12), 0u);
  EXPECT_EQ(front(20, 12), 0x7F7F80u);
  EXPECT_EQ(front(21, 12), 0x010101u);
  EXPECT_EQ(front(16, 10), 0u);         // corner pixels: first colour at x + 6
  EXPECT_EQ(front(23, 19), 0xFFFFFFu);  // second colour at x + w - 7
  // The colour array is global, so it is cleared for the tests that follow.
  std::memset(valueLabelColor, 0, sizeof valueLabelColor);
}

}  // namespace
