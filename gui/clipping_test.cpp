// Every primitive and blit against rectangles beside, across and over the
// window's edges: each draws exactly the part inside the window and touches
// nothing else. Run under AddressSanitizer, a span that runs backwards or off
// a row shows up as an overflow.
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/drawing_test_fixture.h"
#include "gui/raster.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Half-open bounds: x + width and y + height lie outside, so a rectangle at x = WIDTH contains no
// window pixel, and one with a zero or negative size contains nothing.
struct Rect {
  const char* where;
  int x, y, width, height;
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

enum Target { FRONT = 1, BACK = 2 };

// The fills must differ from each other as well as from the colours drawn: storeRectInBackground
// and restoreControlBackground copy between the surfaces, and with equal words a copy would count
// as undrawn.
constexpr std::uint32_t FRONT_WORD = 0x00123456, BACK_WORD = 0x00654321;
constexpr int CORNER = 8;

struct Primitive {
  const char* name;
  int targets;
  std::function<void(const Rect&)> draw;
  // The rectangle the primitive draws for a case; the case itself unless given.
  std::function<Rect(const Rect&)> covers;
};

class ClippingTest : public DrawingKit {
 protected:
  // The primitives set these globals and leave them set from case to case; without the reset the
  // next test would start with this one's control area and background.
  void TearDown() override {
    for (auto& c : backgroundCorners) c = 0;
    controlArea = {};
    layoutHeight = 0;
    DrawingKit::TearDown();
  }
  // An image of the rectangle's size, every pixel the same bytes.
  const std::uint8_t* image(const Rect& r, std::vector<std::uint8_t> pixel) {
    // The fixture keeps the buffers, so the pointers handed out last until it is destroyed. When
    // images_ grows, the inner vectors are moved and their heap storage stays put; only the
    // reference out ends with the next emplace_back.
    std::vector<std::uint8_t>& out = images_.emplace_back();
    for (int i = 0; i < r.width * r.height; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
    return out.data();
  }
  // Eight frame pieces of CORNER x CORNER pixels (edges read the first row or
  // column), opaque.
  const std::uint8_t* const* pieces(int bytes) {
    static const std::uint8_t rgba[4] = {10, 200, 10, 255};
    std::vector<std::uint8_t>& piece = images_.emplace_back();
    for (int i = 0; i < CORNER * CORNER; ++i) piece.insert(piece.end(), rgba, rgba + bytes);
    for (auto& p : pieceSet_) p = piece.data();
    return pieceSet_;
  }
  int addControlAt(const Rect& r) {
    addButton(panel, r.x, r.y, r.width, r.height, panel->count + 1, nullptr, nullptr, nullptr,
              nullptr);
    control(panel->count - 1).visible = 1;
    return panel->count - 1;
  }
  std::vector<std::vector<std::uint8_t>> images_;
  const std::uint8_t* pieceSet_[FRAME_PIECE_COUNT] = {};
};

TEST_F(ClippingTest, EveryPrimitiveDrawsOnlyWhatLiesInsideTheWindow) {
  // The first six rectangles miss the window, so for primitives that cover the case itself any
  // change is stray. Across the left edge, x = -20 and width 50 leave columns 0 to 29, so 30 x 30
  // = 900 pixels must change.
  const Rect cases[] = {
      {"wholly left", -60, 40, 50, 30},
      {"wholly right", WIDTH + 50, 40, 50, 30},
      {"just right of the last column", WIDTH, 40, 50, 30},
      {"wholly above", 40, -70, 50, 30},
      {"wholly below", 40, HEIGHT + 10, 50, 30},
      {"wholly left and below", -200, HEIGHT + 100, 50, 30},
      {"across the left edge", -20, 40, 50, 30},
      {"across the right edge", WIDTH - 20, 40, 50, 30},
      {"across the top edge", 40, -10, 50, 30},
      {"across the bottom edge", 40, HEIGHT - 10, 50, 30},
      {"across the bottom-right corner", WIDTH - 10, HEIGHT - 10, 50, 30},
      {"over the whole window", -30, -30, WIDTH + 60, HEIGHT + 60},
      {"inside", 40, 40, 50, 30},
  };
  auto same = [](const Rect& r) { return r; };
  // n is captured by value because the returned function outlives the call to rows. The case's own
  // height is ignored: these primitives draw a fixed number of rows.
  auto rows = [](int n) { return [n](const Rect& r) { return Rect{r.where, r.x, r.y, r.width, n}; }; };
  // The control area runs from the top of the window down to layoutHeight.
  auto controlAreaOf = [](const Rect& r) {
    // Sets the globals as well as returning the rectangle; it runs before drawing and again as
    // covers, with the same result. The top is 0 whatever r.y is, so "wholly below" still fills
    // columns 40 to 89 from top to bottom, while "wholly above" gives layoutHeight -70 + 30 = -40
    // and covers nothing.
    controlArea = {r.x, r.width};
    layoutHeight = r.y + r.height;
    return Rect{r.where, r.x, 0, r.width, layoutHeight};
  };
  const Primitive primitives[] = {
      {"fillRect", FRONT, [&](const Rect& r) { fillRect(window, r.x, r.y, r.width, r.height, 200, 10, 10); }, same},
      {"blendRectOverBackground", FRONT,
       [&](const Rect& r) { blendRectOverBackground(window, r.x, r.y, r.width, r.height, 200, 10, 10, 255); }, same},
      {"blendRectIntoBackground", BACK,
       [&](const Rect& r) { blendRectIntoBackground(window, r.x, r.y, r.width, r.height, 200, 10, 10, 255); }, same},
      {"storeRectInBackground", BACK, [&](const Rect& r) { storeRectInBackground(r.x, r.y, r.width, r.height); }, same},
      {"restoreControlBackground", FRONT,
       [&](const Rect& r) { restoreControlBackground(window, addControlAt(r), panel->controls); }, same},
      {"setPixel over the rectangle", FRONT,
       [&](const Rect& r) {
         // setPixel takes the row before the column; blendPixel, in the next entry, takes the
         // column first.
         for (int y = r.y; y < r.y + r.height; ++y)
           for (int x = r.x; x < r.x + r.width; ++x) setPixel(window, y, x, 1, 2, 3);
       }, same},
      {"blendPixel over the rectangle", FRONT,
       [&](const Rect& r) {
         for (int y = r.y; y < r.y + r.height; ++y)
           for (int x = r.x; x < r.x + r.width; ++x) blendPixel(x, y, 1, 2, 3, 255);
       }, same},
      {"invertColumn across the rectangle", FRONT,
       [&](const Rect& r) { for (int x = r.x; x < r.x + r.width; ++x) invertColumn(window, r.height, x, r.y); }, same},
      {"drawSeparatorLine", FRONT, [&](const Rect& r) { drawSeparatorLine(r.width, window, r.x, r.y); }, rows(2)},
      {"drawGradientBar", FRONT,
       [&](const Rect& r) { drawGradientBar(r.width, window, r.x, r.y, 255, 0, 0, 0, 0, 255); }, rows(8)},
      {"drawProgressBar", FRONT,
       [&](const Rect& r) {
         ProgressBarStyle style;
         style.emptyColor[0] = 1;
         drawProgressBar(&style, 50.0f, r.x, r.y, r.width, r.height);
       }, same},
      {"paintControlAreaBackground", FRONT,
       [&](const Rect& r) {
         // Only the case's x range counts here, as the expected rectangle runs the full HEIGHT.
         // The corners keep this value for the primitives that follow, until TearDown.
         for (auto& c : backgroundCorners) c = 0xFFFFFF;
         controlArea = {r.x, r.width};
         paintControlAreaBackground();
       },
       [](const Rect& r) { return Rect{r.where, r.x, 0, r.width, HEIGHT}; }},
      {"dimControlArea", FRONT, [&](const Rect& r) { controlAreaOf(r); dimControlArea(); }, controlAreaOf},
      {"saveControlArea and restoreControlArea", FRONT | BACK,
       [&](const Rect& r) {
         controlAreaOf(r);
         // layoutHeight can be negative, -40 for the case wholly above. Multiplied by a size_t it
         // would turn into a huge count, so it is held at 0 and the buffer is empty.
         std::vector<std::uint32_t> saved(static_cast<std::size_t>(r.width) * std::max(0, layoutHeight));
         saveControlArea(saved.data());
         // Put back unchanged, the words would leave the front surface as it was and count as
         // missed. Flipped, 0x00123456 becomes 0x00EDCBA9, which differs from both fills.
         for (auto& word : saved) word ^= 0x00FFFFFF;
         restoreControlArea(saved.data());
       }, controlAreaOf},
      {"drawImage RGB", FRONT,
       [&](const Rect& r) { drawImage(nullptr, image(r, {200, 10, 10}), window, r.x, r.y, r.width, r.height, BLIT_RGB); }, same},
      {"drawImage RGBA", FRONT,
       [&](const Rect& r) { drawImage(nullptr, image(r, {200, 10, 10, 255}), window, r.x, r.y, r.width, r.height, BLIT_RGBA); }, same},
      {"drawImage grey through a mask", FRONT,
       [&](const Rect& r) { drawImage(image(r, {255}), image(r, {200}), window, r.x, r.y, r.width, r.height, BLIT_GREY); }, same},
      {"drawImage BGRX", FRONT,
       [&](const Rect& r) { drawImage(nullptr, image(r, {10, 10, 200, 0}), window, r.x, r.y, r.width, r.height, BLIT_BGRX); }, same},
      {"drawShadedStrip", FRONT, [&](const Rect& r) { drawShadedStrip(r.x, r.y, r.width, r.height); }, same},
      {"drawImageClipped", FRONT,
       [&](const Rect& r) {
         drawImageClipped(image(r, {10, 10, 200, 0}), r.x, r.y, r.width, r.height, BLIT_BGRX, -1000, -1000, 3000, 3000);
       }, same},
      {"blendBottomUpImage", FRONT,
       [&](const Rect& r) { blendBottomUpImage(image(r, {10, 10, 200}), r.x, r.y, r.width, r.height, BLIT_BGR, 255); }, same},
      {"drawNineSlice", FRONT | BACK,
       [&](const Rect& r) {
         drawNineSlice(window, r.x, r.y, r.width, r.height, CORNER, 200, 10, 10, 255, FRAME_BOTH, pieces(4));
       }, same},
      {"drawNineSliceSolid", FRONT | BACK,
       [&](const Rect& r) {
         drawNineSliceSolid(window, r.x, r.y, r.width, r.height, CORNER, 200, 10, 10, FRAME_BOTH, pieces(3));
       }, same},
      {"drawImageCentred", FRONT,
       [&](const Rect& r) {
         // 0x00C80A0A is red 200, green 10, blue 10. For a 50 x 30 case the centre passed is x +
         // 25, y + 15, and the block has to land with its corner back at x, y.
         std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.width) * r.height, 0x00C80A0A);
         PixelBlock block{r.width, r.height, pixels.data()};
         drawImageCentred(&block, window, r.x + r.width / 2, r.y + r.height / 2);
       }, same},
      {"drawImageCentredSaveUnder", FRONT,
       [&](const Rect& r) {
         std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.width) * r.height, 0x00C80A0A);
         std::vector<std::uint32_t> under(pixels.size());
         PixelBlock block{r.width, r.height, pixels.data()};
         drawImageCentredSaveUnder(under.data(), window, &block, r.x + r.width / 2, r.y + r.height / 2, 100);
       }, same},
      {"setControlValue on a knob", FRONT,
       [&](const Rect& r) {
         guiHost.drawControl = drawControl;
         guiHost.restoreControlBackground = restoreControlBackground;
         addRotaryControl(panel, r.x, r.y, 77, 0, 100, 0, nullptr);
         GuiControl& knob = control(panel->count - 1);
         knob.width = r.width;
         knob.height = r.height;
         knob.visible = 1;
         std::vector<std::uint8_t> frame = {200, 10, 10};
         // Image and mask are frameSize times as high as the knob, with three bytes a pixel for
         // the image and one for the mask. Both are uniform, so whichever part the value selects,
         // the check sees the same colour.
         knob.images[0] = knob.images[2] = image({"", 0, 0, r.width, r.height * knob.frameSize}, frame);
         knob.mask = image({"", 0, 0, r.width, r.height * knob.frameSize}, {255});
         setControlValue(77, panel, 3);
       }, same},
  };
  for (const Primitive& p : primitives) {
    for (const Rect& r : cases) {
      // Both surfaces are refilled and the controls dropped before each draw, so a change belongs
      // to this case alone and id 77 can only mean the knob just added.
      fillFront(FRONT_WORD);
      fillBack(BACK_WORD);
      panel->count = 0;
      p.draw(r);
      const Rect drawn = p.covers(r);
      int stray = 0, missed = 0;
      for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
          const bool in = drawn.contains(x, y);
          const bool frontChanged = front(x, y) != FRONT_WORD, backChanged = back(x, y) != BACK_WORD;
          // A change is stray when it lies outside the rectangle, or inside it on a surface the
          // primitive does not target.
          if (frontChanged && !(in && (p.targets & FRONT))) ++stray;
          if (backChanged && !(in && (p.targets & BACK))) ++stray;
          if (in && (p.targets & FRONT) && !frontChanged) ++missed;
          if (in && (p.targets & BACK) && !backChanged) ++missed;
        }
      // Counting first gives one message per primitive and case instead of one per pixel, and
      // EXPECT_EQ lets the remaining combinations run after a failure.
      EXPECT_EQ(stray, 0) << p.name << ", " << r.where << ": pixels changed outside";
      EXPECT_EQ(missed, 0) << p.name << ", " << r.where << ": pixels left undrawn";
    }
  }
}

}  // namespace
