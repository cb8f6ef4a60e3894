/*
 * Draws tiny controls made of flat colours into a test window and reads back single pixels, so
 * each expected value can be worked out by hand. PaintTest supplies the images and keeps them
 * alive while the controls point at them. TextFieldPaintTest adds a real font for the scrolling
 * and colour tests, which are skipped when that font is not installed.
 */
#include "gui/control_paint.h"

#include "gui/drawing_test_fixture.h"
#include "gui/gui_font.h"

#include <vector>

namespace {

class PaintTest : public DrawingKit {
 protected:
  // A w x h RGB image of one colour.
  const std::uint8_t* solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Growing the outer vector moves the inner ones without moving their pixels, so pointers
    // returned earlier stay valid.
    images.emplace_back(static_cast<std::size_t>(w) * h * 3);
    auto& v = images.back();
    for (std::size_t i = 0; i < v.size(); i += 3) {
      v[i] = r;
      v[i + 1] = g;
      v[i + 2] = b;
    }
    return v.data();
  }
  // The 4 x 4 button has a black normal, a grey hover and a (201, 51, 3) pressed image, and no
  // mask. Tests draw it as index 0, so it must be the first control added.
  GuiControl& button() {
    addButton(panel, 10, 10, 4, 4, 1, solid(4, 4, 0, 0, 0), solid(4, 4, 100, 100, 100),
              solid(4, 4, 201, 51, 3), nullptr);
    GuiControl& c = control(panel->count - 1);
    // drawControl skips any control whose visible field is not 1, so the tests set it by hand.
    c.visible = 1;
    return c;
  }
  std::vector<std::vector<std::uint8_t>> images;
};

TEST_F(PaintTest, FadeCrossesBetweenTheStateImages) {
  GuiControl& c = button();
  struct Case {
    int fade;
    std::uint32_t expected;
  } cases[] = {
      {0, 0x000000}, {100, 0x646464}, {200, 0xC93303},
      // the mean of hover and pressed, truncated: 150.5, 75.5, 51.5
      {150, 0x964B33},
      // a quarter of the way to hover: 100 x 25 / 100
      {25, 0x191919},
  };
  for (const Case& k : cases) {
    c.fade = k.fade;
    // A fresh fill for each case keeps the previous fade's pixels from passing as this one's.
    fillFront(0xABCDEF);
    drawControl(0, window, panel->controls);
    EXPECT_EQ(front(11, 11), k.expected) << k.fade;
    // Column 14 is the first one right of the button and must keep the fill colour.
    EXPECT_EQ(front(14, 11), 0xABCDEFu);
  }
  // The right and bottom edges of the dirty rectangle are exclusive: 10 + 4 = 14.
  EXPECT_TRUE(dirtyIs(10, 10, 14, 14));
  c.visible = 0;
  fillFront(0xABCDEF);
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(11, 11), 0xABCDEFu);
}

TEST_F(PaintTest, CheckedToggleShowsTheCheckedImages) {
  // Each image carries its own number as colour, so the pixel tells which was drawn: 4 is
  // images[3], the first of the checked set.
  addToggle(panel, 0, 0, 2, 2, 5, 1, solid(2, 2, 1, 1, 1), solid(2, 2, 2, 2, 2), solid(2, 2, 3, 3, 3),
            solid(2, 2, 4, 4, 4), solid(2, 2, 5, 5, 5), solid(2, 2, 6, 6, 6));
  control(0).visible = 1;
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(0, 0), 0x040404u);
}

TEST_F(PaintTest, MaskBlendsTheFaceOverTheWindow) {
  std::vector<std::uint8_t> mask(16, 0);
  // In a mask 4 wide, entry 5 is row 1, column 1, which is window pixel (11, 11); entry 6 is its
  // right neighbour. The zeros elsewhere must leave the window alone.
  mask[5] = 255;
  mask[6] = 128;
  GuiControl& c = button();
  c.mask = mask.data();
  c.fade = 100;
  fillFront(0x000000);
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(10, 10), 0u);
  EXPECT_EQ(front(11, 11), 0x646464u);
  EXPECT_EQ(front(12, 11), 0x323232u);  // 100 x 128 / 255 = 50
}

TEST_F(PaintTest, DisabledControlsShowTheirFirstImageGreyed) {
  GuiControl& c = button();
  c.images[0] = solid(4, 4, 255, 0, 100);
  c.flags |= FLAG_DISABLED;
  // A fade of 200 would pick the pressed image if the disabled painter looked at it.
  c.fade = 200;
  drawControl(0, window, panel->controls);
  // (30 x 255 + 2590) / 100 = 102, 2590 / 100 = 25, (3000 + 2590) / 100 = 55
  EXPECT_EQ(front(12, 12), 0x661937u);
  EXPECT_EQ(disabledGrey(255), 102);
  EXPECT_EQ(disabledGrey(0), 25);
}

TEST_F(PaintTest, KnobShowsTheFrameOfItsValue) {
  struct Case {
    // Value 0 shows the last frame, larger values count back and wrap after 8, and the sign makes
    // no difference.
    int value, frame;
  } cases[] = {{0, 7}, {1, 6}, {-1, 6}, {8, 7}, {9, 6}, {-8, 7}, {7, 0}};
  for (const Case& k : cases) EXPECT_EQ(knobFrame(k.value, 8), k.frame) << k.value;
  // A strip of 8 frames of 2 x 1 pixels, frame f coloured f.
  std::vector<std::uint8_t> strip(8 * 2 * 3), mask(8 * 2, 255);
  for (int f = 0; f < 8; ++f)
    for (int i = 0; i < 6; ++i) strip[f * 6 + i] = static_cast<std::uint8_t>(f);
  addRotaryControl(panel, 0, 0, 9, 0, 100, 1, nullptr);
  GuiControl& knob = control(0);
  // Size, images and mask are replaced after adding, so that the knob matches the small strip made
  // above.
  knob.width = 2;
  knob.height = 1;
  knob.visible = 1;
  knob.images[0] = knob.images[2] = strip.data();
  knob.mask = mask.data();
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(1, 0), 0x060606u);
  // Frame 0 is black here, and the disabled grey of 0 is 2590 / 100 = 25, or 0x19.
  knob.flags |= FLAG_DISABLED;  // the top frame, greyed
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(1, 0), 0x191919u);
}

TEST_F(PaintTest, ScrollThumbLengthAndPlace) {
  // The proportional length 100 * 1 / 1000 is 0, so the least length of 25 applies.
  EXPECT_EQ(scrollThumbLength(100, 1000, 1, 12), 25);
  EXPECT_EQ(scrollThumbLength(100, 50, 50, 12), 100);
  EXPECT_EQ(scrollThumbLength(100, 10, 5, 12), 50);
  // Total 100, 10 visible, a 200-pixel track at position 45: a thumb of 25
  // (the least, 2 x 12 + 1) at offset 175 x 45 / 90 = 87.
  const std::uint8_t* start = solid(12, 1, 255, 0, 0);
  const std::uint8_t* middle = solid(1, 1, 0, 255, 0);
  const std::uint8_t* end = solid(12, 1, 0, 0, 255);
  std::vector<std::uint8_t> opaque(12, 255);
  addScrollBar(panel, 100, 0, 50, 200, 1, 3, 45, 10, 3, start, middle, end, opaque.data(),
               opaque.data(), opaque.data(), nullptr);
  GuiControl& bar = control(0);
  bar.visible = 1;
  // drawControl reads thumbOffset without computing it, so this has to come first.
  computeScrollThumb(bar, 2 * bar.frameSize + 1);
  EXPECT_EQ(bar.thumbOffset, 87);
  fillFront(0);
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(86, 50), 0u);
  EXPECT_EQ(front(87, 50), 0xFF0000u);
  // The thumb covers 87-111: the start cap takes 87-98, the single middle pixel is 99 and the end
  // cap takes 100-111.
  EXPECT_EQ(front(99, 50), 0x00FF00u);
  EXPECT_EQ(front(111, 50), 0x0000FFu);
  EXPECT_EQ(front(112, 50), 0u);
  bar.flags |= FLAG_DISABLED;  // colours halved
  fillFront(0);
  drawControl(0, window, panel->controls);
  EXPECT_EQ(front(87, 50), 0x7F0000u);
}

TEST_F(PaintTest, HoverOutlineFadesOverTheBackground) {
  addHotArea(panel, 20, 20, 3, 2, 4, nullptr, nullptr, nullptr);
  control(0).fade = 50;
  fillBack(0);
  // The front differs from the background to show which one the outline is mixed from: over black
  // at half fade, 255 gives 127 and 100 gives 50.
  fillFront(0x010101);
  window->outlineColor[0] = 255;
  window->outlineColor[1] = 100;
  window->outlineColor[2] = 0;
  drawHoverOutline(0, window, panel->controls);
  EXPECT_EQ(front(19, 19), 0x7F3200u);
  EXPECT_EQ(front(23, 22), 0x7F3200u);
  EXPECT_EQ(front(19, 21), 0x7F3200u);
  EXPECT_EQ(front(21, 21), 0x010101u);  // inside untouched
  EXPECT_TRUE(dirtyIs(19, 19, 24, 23));
}

TEST_F(PaintTest, LabelFillsItsRectangle) {
  addLabel(panel, 30, 30, 10, 5, FLAG_ALIGN_LEFT, 1200);
  GuiFont noFace;
  fillFront(0);
  drawControlLabel(&noFace, panel, 1200, u"x", 9, 8, 7);
  // (39, 34) is the last pixel inside the 10 x 5 label at (30, 30); column 40 is just outside.
  EXPECT_EQ(front(39, 34), 0x090807u);
  EXPECT_EQ(front(40, 34), 0u);
  drawControlLabel(&noFace, panel, 1201, u"x", 1, 1, 1);  // no such id
  EXPECT_EQ(front(39, 34), 0x090807u);
}

}  // namespace

namespace {

class TextFieldPaintTest : public PaintTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the font and torn down after it.
    PaintTest::SetUp();
    if (!makeTahoma(&font)) GTEST_SKIP() << "Tahoma (fonts-wine) is not installed";
  }
  void TearDown() override {
    destroyFont(&font);
    PaintTest::TearDown();
  }
  GuiFont font;
  char16_t text[64] = u"abcdefghijklmnopqrstuvwxyz0123456789";
};

// Characters from first that fit the room, the last one allowed to cross it.
int shownFrom(const GuiFont* f, const char16_t* t, int first, int length, int room) {
  // Repeats the counting in drawTextFieldText, including the character that crosses the edge; if
  // that rule changes, this must change with it.
  int n = 0, w = 0;
  while (first + n < length) {
    w += textWidthN(f, t + first + n, 1);
    ++n;
    if (w > room) break;
  }
  return n;
}

TEST_F(TextFieldPaintTest, CaretPastTheEdgeScrollsUntilItShows) {
  addTextField(panel, 20, 20, 96, 20, FLAG_ALIGN_LEFT, 1, text, 64, &font, 0xD6DAE0);
  GuiControl& field = control(0);
  field.visible = 1;
  // The room is the field's width less a frame of 8 on both sides, 80 pixels, too little for the
  // 36 characters.
  const int length = 36, room = 96 - 2 * 8;
  field.maximum = length;  // the caret at the end
  drawControl(0, window, panel->controls);
  const int first = field.minimum;
  ASSERT_GT(first, 0);
  // The caret shows now, and one character less of scrolling would not show it.
  EXPECT_LE(length, first + shownFrom(&font, text, first, length, room));
  EXPECT_GT(length, first - 1 + shownFrom(&font, text, first - 1, length, room));
  // Moving the caret back before the first visible character scrolls back to it.
  field.maximum = 3;
  drawControl(0, window, panel->controls);
  // The painter writes the new first character back to the field, so scrolling can be checked
  // without reading pixels.
  EXPECT_EQ(field.minimum, 3);
  // A first visible character beyond the text starts again from 0.
  field.minimum = 50;
  field.maximum = 0;
  drawTextFieldText(0, window, panel->controls, &font);
  EXPECT_EQ(field.minimum, 0);
}

TEST_F(TextFieldPaintTest, DisabledTextIsMixedIntoTheBackground) {
  addTextField(panel, 20, 20, 200, 24, FLAG_ALIGN_LEFT, 1, text, 64, &font, 0xFFFFFF);
  GuiControl& field = control(0);
  field.visible = 1;
  field.textColor = 0x000000;
  field.flags |= FLAG_DISABLED;
  fillFront(0);
  drawTextFieldText(0, window, panel->controls, &font);
  // (7 x 255 + 0) / 8 = 223: no text pixel is darker than that.
  int darkest = 255;
  // Scans exactly the cleared inner rectangle, 28-211 by 28-35. Beyond it the front is still 0 and
  // would count as the darkest pixel.
  for (int y = 28; y < 36; ++y)
    for (int x = 28; x < 212; ++x) darkest = std::min(darkest, static_cast<int>(front(x, y) & 0xFF));
  // The bound lies slightly under 223 to allow for rounding in the text blend.
  EXPECT_GE(darkest, 223 * 255 / 256 - 1);
  // Without this, a field that drew no text at all would pass.
  EXPECT_LT(darkest, 255);
  EXPECT_EQ(font.color, 0xFFFFFFu);  // the font's colour is given back
}

}  // namespace
