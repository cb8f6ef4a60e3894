/*
 * Paints into the 32-bit pixel buffers of a window: gradients, filled and blended rectangles,
 * inverted lines, bars and centred images. A window has a front buffer that is drawn on and a
 * background buffer from which parts of the front are restored. Routines limit themselves with
 * clipToWindow or test single pixels with pixelInWindow, and drawing on the front buffer goes with
 * an invalidateRect call for the area. The corner colours, areas, layout height and canvas size
 * are globals that must be set before the routines reading them are called.
 */
#include "gui/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// In the order backgroundGradientPixel reads them: top left, top right, bottom left, bottom right.
std::uint32_t backgroundCorners[4] = {};
ScreenArea controlArea;
ScreenArea previewArea;
int layoutHeight = 0;
// Limits for invertCanvasLine, in canvas coordinates.
int georefCanvasWidth = 0;
int georefCanvasHeight = 0;

namespace {

// The gradient's green and blue carry these offsets, so that between two
// integers green rounds up from .66 and blue from .33.
constexpr double GREEN_OFFSET = 0.34;
constexpr double BLUE_OFFSET = 0.67;
constexpr int SEPARATOR_GREY = 87;
constexpr int GRADIENT_BAR_ROWS = 8;
constexpr int DIM_FACTOR = 127;

// Also refuses empty windows, so callers can index the buffers and divide by the window size.
bool hasBuffers(const GuiWindow* window) {
  return window && window->frontBuffer && window->background && window->width > 0 &&
         window->height > 0;
}

// c is 0 for red, 1 for green and 2 for blue: from 0x112233, c = 1 shifts by 8 and gives 0x22.
int channel(std::uint32_t word, int c) { return (word >> (16 - 8 * c)) & 0xFF; }

// Columns x0..x1-1 of the gradient in every row of a window of the given size.
void paintGradientColumns(GuiWindow* window, int x0, int x1) {
  if (!hasBuffers(window)) return;
  const ClipSpan s = clipToWindow(window, x0, 0, x1 - x0, window->height);
  for (int y = s.y0; y < s.y1; ++y) {
    // The colour depends on the position in the whole window, not in the painted strip, so areas
    // painted separately join without a visible edge.
    std::uint32_t* row = frontRow(window, y);
    for (int x = s.x0; x < s.x1; ++x)
      row[x] = backgroundGradientPixel(x, y, window->width, window->height);
  }
  // Covers the whole window even when only some columns were painted.
  invalidateRect(window, 0, 0, window->width, window->height);
}

}  // namespace

// The ends of the span are exclusive. In a window 100 wide, x = -5 with width 20 gives x0 = 0 and
// x1 = 15. Loops over the result need no bounds checks of their own, and missing buffers or a size
// of zero or less give an empty span.
ClipSpan clipToWindow(const GuiWindow* window, int x, int y, int width, int height) {
  constexpr ClipSpan NOTHING{0, 0, 0, 0};
  if (!hasBuffers(window) || width <= 0 || height <= 0) return NOTHING;
  // The far edges in 64 bits: x + width may pass the int range.
  const long long right = std::min<long long>(window->width, static_cast<long long>(x) + width);
  const long long bottom = std::min<long long>(window->height, static_cast<long long>(y) + height);
  const ClipSpan s{std::max(0, x), std::max(0, y), static_cast<int>(std::max(0LL, right)),
                   static_cast<int>(std::max(0LL, bottom))};
  // A rectangle wholly beside the window gives the one empty span, so that no
  // caller ever meets x1 < x0 or y1 < y0.
  return s.empty() ? NOTHING : s;
}

// Mixes the corner colours down the left and right edges first, then across between the two. At y
// = 25 of 100, a channel going from 0 to 200 gives (75 * 0 + 25 * 200) / 100 = 50 at the edge.
std::uint32_t backgroundGradientPixel(int x, int y, int width, int height) {
  static constexpr double offsets[3] = {0.0, GREEN_OFFSET, BLUE_OFFSET};
  if (width <= 0 || height <= 0) return 0;
  int value[3];
  for (int c = 0; c < 3; ++c) {
    double left = (double(height - y) * channel(backgroundCorners[0], c) +
                   double(y) * channel(backgroundCorners[2], c)) / height + offsets[c];
    double right = (double(height - y) * channel(backgroundCorners[1], c) +
                    double(y) * channel(backgroundCorners[3], c)) / height + offsets[c];
    // The weights x and width - x add up to width, so the offset added at both edges counts once.
    // A full channel reaches at most 255.67 inside the window, which is cut to 255.
    value[c] = static_cast<int>((double(x) * right + double(width - x) * left) / width);
  }
  return packRgb(value[0], value[1], value[2]);
}

void paintWindowBackground() {
  if (mainWindow) paintGradientColumns(mainWindow, 0, mainWindow->width);
}

void paintControlAreaBackground() {
  paintGradientColumns(mainWindow, controlArea.x, controlArea.x + controlArea.width);
}

void paintPreviewAreaBackground() {
  paintGradientColumns(mainWindow, previewArea.x, previewArea.x + previewArea.width);
}

void fillRect(GuiWindow* window, int x, int y, int width, int height, int red, int green,
              int blue) {
  if (!window) return;
  ClipSpan s = clipToWindow(window, x, y, width, height);
  const std::uint32_t word = packRgb(red, green, blue);
  for (int row = s.y0; row < s.y1; ++row) std::fill(frontRow(window, row) + s.x0, frontRow(window, row) + s.x1, word);
  // Gets the rectangle as it was passed in, not the clipped span.
  invalidateRect(window, x, y, width, height);
}

// Works out each front pixel from the background pixel and leaves the background as it is, so a
// later restore from it removes the blended rectangle.
void blendRectOverBackground(GuiWindow* window, int x, int y, int width, int height, int red,
                             int green, int blue, int alpha) {
  if (!window) return;
  ClipSpan s = clipToWindow(window, x, y, width, height);
  for (int row = s.y0; row < s.y1; ++row) {
    std::uint32_t* front = frontRow(window, row);
    const std::uint32_t* back = backgroundRow(window, row);
    for (int col = s.x0; col < s.x1; ++col)
      front[col] = blendWord(back[col], front[col], red, green, blue, alpha);
  }
  invalidateRect(window, x, y, width, height);
}

// Reads and writes the background buffer, so repeated calls add up. The front buffer is not
// touched and nothing is invalidated; the change shows once something copies or blends from the
// background.
void blendRectIntoBackground(GuiWindow* window, int x, int y, int width, int height, int red,
                             int green, int blue, int alpha) {
  ClipSpan s = clipToWindow(window, x, y, width, height);
  for (int row = s.y0; row < s.y1; ++row) {
    std::uint32_t* back = backgroundRow(window, row);
    for (int col = s.x0; col < s.x1; ++col)
      back[col] = blendWord(back[col], back[col], red, green, blue, alpha);
  }
}

void blendPixel(int x, int y, int red, int green, int blue, int alpha) {
  if (pixelInWindow(mainWindow, x, y)) {
    std::uint32_t& p = frontRow(mainWindow, y)[x];
    // The pixel is blended with what the front buffer holds now, so drawing it twice makes it
    // stronger.
    p = blendWord(p, p, red, green, blue, alpha);
  }
  if (mainWindow) invalidateRect(mainWindow, x, y, 1, 1);
}

// Takes y before x, unlike the other routines here.
void setPixel(GuiWindow* window, int y, int x, int red, int green, int blue) {
  if (!window) return;
  if (pixelInWindow(window, x, y)) frontRow(window, y)[x] = packRgb(red, green, blue);
  invalidateRect(window, x, y, 1, 1);
}

namespace {
void invertAt(GuiWindow* window, int x, int y) {
  // Flips the colour bits and keeps the top byte. Doing it twice restores the pixel: 0x102030
  // becomes 0xEFDFCF and then 0x102030 again, so a line is removed by drawing it a second time.
  if (pixelInWindow(window, x, y)) frontRow(window, y)[x] ^= 0x00FFFFFFu;
}
}  // namespace

// Starts at y and goes down; pixels outside the window are skipped one by one, and a length of 0
// or less draws nothing.
void invertColumn(GuiWindow* window, int length, int x, int y) {
  if (!window) return;
  for (int i = 0; i < length; ++i) invertAt(window, x, y + i);
  invalidateRect(window, x, y, 1, length);
}

// x and y count from the canvas corner, which lies at (canvasX, canvasY) in the window. The line
// is cut to the canvas first, so that it does not invert pixels of the window around it.
void invertCanvasLine(int x, int y, int canvasX, int canvasY, int width, int height) {
  if (!mainWindow) return;
  // A width of 1 means a vertical line of the given height; any other width means a horizontal
  // line, and height is then ignored.
  const bool vertical = width == 1;
  int start = vertical ? y : x;
  int length = vertical ? height : width;
  const int fixed = vertical ? x : y;
  const int across = vertical ? georefCanvasWidth : georefCanvasHeight;
  const int along = vertical ? georefCanvasHeight : georefCanvasWidth;
  // The line's fixed coordinate lies off the canvas, so no part of it can be seen.
  if (fixed < 0 || fixed > across - 1) return;
  // A line starting at -5 with length 20 becomes one starting at 0 with length 15.
  if (start < 0) {
    length += start;
    start = 0;
  }
  if (length < 0) return;
  // On a canvas 100 long, a start of 90 leaves 10 of 20 pixels. A start beyond the end makes the
  // length negative, and then neither the loop nor the invalidation runs.
  length = std::min(length, along - start);
  for (int i = 0; i < length; ++i) {
    if (vertical) invertAt(mainWindow, canvasX + fixed, canvasY + start + i);
    else invertAt(mainWindow, canvasX + start + i, canvasY + fixed);
  }
  if (length > 0) {
    if (vertical) invalidateRect(mainWindow, canvasX + fixed, canvasY + start, 1, length);
    else invalidateRect(mainWindow, canvasX + start, canvasY + fixed, length, 1);
  }
}

void invertCanvasPixel(int canvasX, int canvasY, int x, int y) {
  if (!mainWindow) return;
  // Checked against the window only; staying inside the canvas is up to the caller.
  invertAt(mainWindow, canvasX + x, canvasY + y);
  invalidateRect(mainWindow, canvasX + x, canvasY + y, 1, 1);
}

// Makes the pixels now on the front buffer the background, so that restoreControlBackground brings
// them back later.
void storeRectInBackground(int x, int y, int width, int height) {
  if (!mainWindow) return;
  ClipSpan s = clipToWindow(mainWindow, x, y, width, height);
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(frontRow(mainWindow, row) + s.x0, frontRow(mainWindow, row) + s.x1,
              backgroundRow(mainWindow, row) + s.x0);
  invalidateRect(mainWindow, x, y, width, height);
}

// Wipes a control by copying the background over its rectangle. The index must be valid, as the
// size of the array is not known here.
void restoreControlBackground(GuiWindow* window, int index, GuiControl* controls) {
  if (!window || !controls) return;
  const GuiControl& c = controls[index];
  // A control whose flag is not 1 is left alone, so it has to be restored before it is hidden.
  if (c.visible != 1) return;
  ClipSpan s = clipToWindow(window, c.x, c.y, c.width, c.height);
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(backgroundRow(window, row) + s.x0, backgroundRow(window, row) + s.x1,
              frontRow(window, row) + s.x0);
  invalidateRect(window, c.x, c.y, c.width, c.height);
}

namespace {
// The control-area columns that exist in the main window, with the offset of
// the first of them inside the saved block.
ClipSpan controlAreaSpan() {
  return clipToWindow(mainWindow, controlArea.x, 0, controlArea.width, layoutHeight);
}
}  // namespace

// Saves the background buffer, not the front. The destination needs controlArea.width *
// layoutHeight words, whatever part of the area lies inside the window: with controlArea.x at -10,
// the first visible column goes to offset 10 of each row, and words for columns outside the window
// are not written.
void saveControlArea(std::uint32_t* destination) {
  if (!destination) return;
  ClipSpan s = controlAreaSpan();
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(backgroundRow(mainWindow, row) + s.x0, backgroundRow(mainWindow, row) + s.x1,
              destination + static_cast<std::ptrdiff_t>(row) * controlArea.width +
                  (s.x0 - controlArea.x));
}

void restoreControlArea(const std::uint32_t* saved) {
  if (!saved || !mainWindow) return;
  ClipSpan s = controlAreaSpan();
  // Uses the layout of saveControlArea, so the control area must have the same position and width
  // as when it was saved.
  auto source = [&](int row) {
    return saved + static_cast<std::ptrdiff_t>(row) * controlArea.width + (s.x0 - controlArea.x);
  };
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(source(row), source(row) + (s.x1 - s.x0), frontRow(mainWindow, row) + s.x0);
  invalidateRect(mainWindow, controlArea.x, 0, controlArea.width, layoutHeight);
  // The saved block goes into the background as well, so that both buffers agree and later
  // restores of single controls use it.
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(source(row), source(row) + (s.x1 - s.x0), backgroundRow(mainWindow, row) + s.x0);
}

// Darkens the front buffer to about half; the background keeps its brightness. A second call would
// darken the area again.
void dimControlArea() {
  if (!mainWindow) return;
  ClipSpan s = controlAreaSpan();
  for (int row = s.y0; row < s.y1; ++row) {
    std::uint32_t* front = frontRow(mainWindow, row);
    for (int col = s.x0; col < s.x1; ++col) {
      std::uint32_t p = front[col];
      // Keeps the top byte and scales each channel with whole numbers: 200 * 127 / 255 = 99.
      front[col] = (p & 0xFF000000u) | packRgb(redOf(p) * DIM_FACTOR / 255,
                                               greenOf(p) * DIM_FACTOR / 255,
                                               blueOf(p) * DIM_FACTOR / 255);
    }
  }
  invalidateRect(mainWindow, controlArea.x, 0, controlArea.width, layoutHeight);
}

void drawSeparatorLine(int length, GuiWindow* window, int x, int y) {
  if (!window) return;
  ClipSpan s = clipToWindow(window, x, y, length, 2);
  for (int row = s.y0; row < s.y1; ++row) {
    // Compared with y and not with the first clipped row: at y = -1 the only row left in the
    // window is the second one, and it stays grey.
    const int grey = row == y ? 0 : SEPARATOR_GREY;
    std::fill(frontRow(window, row) + s.x0, frontRow(window, row) + s.x1, packRgb(grey, grey, grey));
  }
  // One rectangle for the two rows of single-pixel invalidations.
  invalidateRect(window, x, y, std::max(0, length), 2);
}

void drawGradientBar(int width, GuiWindow* window, int x, int y, int leftRed, int leftGreen,
                     int leftBlue, int rightRed, int rightGreen, int rightBlue) {
  if (!window) return;
  ClipSpan s = clipToWindow(window, x, y, width, GRADIENT_BAR_ROWS);
  for (int col = s.x0; col < s.x1; ++col) {
    // Counted from the bar's own left edge, so a bar cut off by the window keeps the colours it
    // would have in full view.
    const int j = col - x;
    const int rest = width - j;
    // Division by width is reached only with a positive width, since clipToWindow otherwise gives
    // an empty span. Red is simply cut down, while green and blue are moved by their offsets
    // first: with 0 to 10 in all channels, width 3 and j = 1, the value 3.33 gives red 3, green 3
    // and blue 4.
    const int red = (rest * leftRed + j * rightRed) / width;
    const int green =
        static_cast<int>((rest * leftGreen + j * rightGreen) / double(width) + GREEN_OFFSET);
    const int blue = static_cast<int>((j * rightBlue + rest * leftBlue) / double(width) + BLUE_OFFSET);
    const std::uint32_t word = packRgb(red, green, blue);
    for (int row = s.y0; row < s.y1; ++row) frontRow(window, row)[col] = word;
  }
  invalidateRect(window, x, y, width, GRADIENT_BAR_ROWS);
}

// Draws the filled and the empty part in one pass, so a lower percentage than before also shortens
// the bar.
void drawProgressBar(const ProgressBarStyle* style, float percent, int x, int y, int width,
                     int height) {
  if (!mainWindow || !style) return;
  // NaN is sorted out first, because clamp would let it through and converting it to int is
  // undefined.
  double p = std::isnan(percent) ? 0.0 : std::clamp(static_cast<double>(percent), 0.0, 100.0);
  // Cut down to whole columns: 362 * 62.5 / 100 = 226.25 fills 226.
  const int filled = static_cast<int>(width * p / 100.0);
  const ProgressFillImage* fill = style->fill;
  const bool hasFill = fill && fill->pixels && fill->height > 0;
  const std::uint32_t empty = packRgb(style->emptyColor[0], style->emptyColor[1], style->emptyColor[2]);
  ClipSpan s = clipToWindow(mainWindow, x, y, width, height);
  for (int row = s.y0; row < s.y1; ++row) {
    std::uint32_t* front = frontRow(mainWindow, row);
    // Stays 0 when the style has no usable fill, which leaves the filled part black.
    std::uint32_t fillWord = 0;
    if (hasFill) {
      // The fill is read as one pixel a row, 3 bytes each. A bar taller than the fill repeats its
      // last row: with 10 fill rows, rows 10 and 11 of the bar use row 9.
      const std::uint8_t* px = fill->pixels + 3 * std::min(row - y, fill->height - 1);
      fillWord = packRgb(px[0], px[1], px[2]);
    }
    for (int col = s.x0; col < s.x1; ++col) front[col] = col - x < filled ? fillWord : empty;
  }
  invalidateRect(mainWindow, x, y, width, height);
}

namespace {
// Draws a block around a centre point and can keep what was there before. An opacity of 0 or less
// replaces the whole word, top byte included; a higher one mixes the colours and keeps the
// target's top byte.
void copyCentred(std::uint32_t* saveUnder, GuiWindow* window, const PixelBlock* block,
                 int centreX, int centreY, int opacity) {
  if (!window || !block || !block->pixels) return;
  // Halves are cut down: a block 5 wide centred at 10 starts at 8 and covers 8 to 12.
  const int left = centreX - block->width / 2, top = centreY - block->height / 2;
  invalidateRect(window, left, top, block->width, block->height);
  const ClipSpan s = clipToWindow(window, left, top, block->width, block->height);
  for (int y = s.y0; y < s.y1; ++y) {
    const int r = y - top;
    for (int x = s.x0; x < s.x1; ++x) {
      const int c = x - left;
      std::uint32_t& dst = frontRow(window, y)[x];
      // Rows and columns count from the block's own corner, so clipping at the left or top skips
      // pixels instead of shifting the image.
      const std::uint32_t src = block->pixels[static_cast<std::ptrdiff_t>(r) * block->width + c];
      // Saved before the pixel is overwritten. saveUnder has the same size and layout as the
      // block, and its entries for pixels outside the window are not written.
      if (saveUnder) saveUnder[static_cast<std::ptrdiff_t>(r) * block->width + c] = dst;
      if (opacity <= 0) {
        dst = src;
      } else {
        const int w = std::min(opacity, 100);
        // With an old value of 200, a new one of 100 and w = 25 this gives (200 * 75 + 100 * 25) /
        // 100 = 175. At w = 100 only the new value counts.
        auto mix = [&](int o, int n) { return (o * (100 - w) + n * w) / 100; };
        dst = (dst & 0xFF000000u) |
              packRgb(mix(redOf(dst), redOf(src)), mix(greenOf(dst), greenOf(src)),
                      mix(blueOf(dst), blueOf(src)));
      }
    }
  }
}
}  // namespace

void drawImageCentred(const PixelBlock* block, GuiWindow* window, int centreX, int centreY) {
  // Opacity 0 selects the plain copy here; it does not mean invisible.
  copyCentred(nullptr, window, block, centreX, centreY, 0);
}

void drawImageCentredSaveUnder(std::uint32_t* saveUnder, GuiWindow* window,
                               const PixelBlock* block, int centreX, int centreY, int opacity) {
  copyCentred(saveUnder, window, block, centreX, centreY, opacity);
}
