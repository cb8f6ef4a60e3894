#pragma once
// Solid-colour primitives of the front buffer and the background image: the
// background gradient, fills and blends, single pixels, inversion (caret and
// rubber bands), copy-back of background areas, the control-area save,
// restore and dimming under a modal layer, and the separator, gradient and
// progress bars.
//
// Every primitive clips to the window's buffers; a rectangle inside the
// window is drawn exactly as given. Each one that changes the front buffer
// stores and invalidates the rectangle it was asked to draw (unclipped).
#include "gui/gui_control.h"
#include "gui/gui_window.h"

#include <cstddef>

#include <cstdint>

// A headerless block of 32-bit pixels in the front buffer's byte order.
struct PixelBlock {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t* pixels = nullptr;
};

// The image record a progress bar takes its fill from: a column of RGB
// pixels, one a row.
struct ProgressFillImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::uint8_t* pixels = nullptr;
};

struct ProgressBarStyle {
  std::int32_t kind = 0;
  const ProgressFillImage* fill = nullptr;
  std::int32_t cornerSize = 0;
  std::int32_t emptyColor[3] = {0, 0, 0};  // red, green, blue
  std::int32_t flags = 0;
  const std::uint8_t* framePieces[FRAME_PIECE_COUNT] = {};
};

// Corner colours of the background gradient as 0x00RRGGBB: top-left,
// top-right, bottom-left, bottom-right. Set by the skin loader.
extern std::uint32_t backgroundCorners[4];

// The control half of the main window (the whole width unless the preview
// has a monitor of its own) and the preview half, with the layout height.
struct ScreenArea {
  int x = 0;
  int width = 0;
};
extern ScreenArea controlArea;
extern ScreenArea previewArea;
extern int layoutHeight;

// The georeferencing editor's canvas size; its rubber bands are cut to it.
extern int georefCanvasWidth;
extern int georefCanvasHeight;

// The gradient colour of pixel (x, y) in a width x height window.
std::uint32_t backgroundGradientPixel(int x, int y, int width, int height);

void paintWindowBackground();
void paintControlAreaBackground();
void paintPreviewAreaBackground();

void fillRect(GuiWindow* window, int x, int y, int width, int height, int red, int green, int blue);
void blendRectOverBackground(GuiWindow* window, int x, int y, int width, int height, int red,
                             int green, int blue, int alpha);
void blendRectIntoBackground(GuiWindow* window, int x, int y, int width, int height, int red,
                             int green, int blue, int alpha);
void blendPixel(int x, int y, int red, int green, int blue, int alpha);
void setPixel(GuiWindow* window, int y, int x, int red, int green, int blue);
void invertColumn(GuiWindow* window, int length, int x, int y);
void invertCanvasLine(int x, int y, int canvasX, int canvasY, int width, int height);
void invertCanvasPixel(int canvasX, int canvasY, int x, int y);

void storeRectInBackground(int x, int y, int width, int height);
void restoreControlBackground(GuiWindow* window, int index, GuiControl* controls);
// The buffer holds controlArea.width x layoutHeight pixels.
void saveControlArea(std::uint32_t* destination);
void restoreControlArea(const std::uint32_t* saved);
void dimControlArea();

void drawSeparatorLine(int length, GuiWindow* window, int x, int y);
void drawGradientBar(int width, GuiWindow* window, int x, int y, int leftRed, int leftGreen,
                     int leftBlue, int rightRed, int rightGreen, int rightBlue);
// The percent is held to 0..100.
void drawProgressBar(const ProgressBarStyle* style, float percent, int x, int y, int width,
                     int height);

void drawImageCentred(const PixelBlock* block, GuiWindow* window, int centreX, int centreY);
// saveUnder receives every front-buffer pixel the block covers, in block
// order (width x height words).
void drawImageCentredSaveUnder(std::uint32_t* saveUnder, GuiWindow* window,
                               const PixelBlock* block, int centreX, int centreY, int opacity);

// --- shared pixel helpers of the drawing code ---------------------------------------

inline std::uint8_t blendChannel(int source, int destination, int alpha) {
  return static_cast<std::uint8_t>((source * alpha + destination * (255 - alpha)) / 255);
}
inline std::uint32_t packRgb(int red, int green, int blue) {
  return (static_cast<std::uint32_t>(red & 0xFF) << 16) |
         (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(blue & 0xFF);
}
inline int redOf(std::uint32_t word) { return (word >> 16) & 0xFF; }
inline int greenOf(std::uint32_t word) { return (word >> 8) & 0xFF; }
inline int blueOf(std::uint32_t word) { return word & 0xFF; }
// Blends a colour by alpha over `over`; the fourth byte of `keep` stays.
inline std::uint32_t blendWord(std::uint32_t over, std::uint32_t keep, int red, int green,
                               int blue, int alpha) {
  return (keep & 0xFF000000u) | packRgb(blendChannel(red, redOf(over), alpha),
                                        blendChannel(green, greenOf(over), alpha),
                                        blendChannel(blue, blueOf(over), alpha));
}

// A rectangle cut to the window: columns x0..x1-1, rows y0..y1-1.
struct ClipSpan {
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
// Every primitive and blit cuts its rectangle with this one helper. A
// rectangle that misses the window (or has no area) gives {0, 0, 0, 0}.
ClipSpan clipToWindow(const GuiWindow* window, int x, int y, int width, int height);
inline bool pixelInWindow(const GuiWindow* window, int x, int y) {
  return !clipToWindow(window, x, y, 1, 1).empty();
}
inline std::uint32_t* frontRow(GuiWindow* window, int y) {
  return window->frontBuffer + static_cast<std::ptrdiff_t>(y) * window->stride;
}
inline std::uint32_t* backgroundRow(GuiWindow* window, int y) {
  return window->background + static_cast<std::ptrdiff_t>(y) * window->width;
}
