/*
 * Draws images, nine-slice frames and small composite bars into a window's pixel buffers.
 * drawImage resolves its flags to one pixel layout, clips the rectangle, and runs a row function
 * compiled for that layout; the strip and the bar caps go through it as well. The frame functions
 * walk a ring of corner and edge pixels around a filled centre and may write the front buffer, the
 * background image or both. A drawing call finishes by marking its rectangle with invalidateRect,
 * unless it returned early or drawImage was told not to.
 */
#include "gui/blit.h"

#include "gui/gui_panel.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cstring>

// drawImage tries the clamped hook first; with both flags set and only the plain hook installed,
// the plain one runs.
YcbcrConversion convertYcbcrToBgra = nullptr;
YcbcrConversion convertYcbcrToBgraClamped = nullptr;

namespace {

constexpr int CAPTION_FRAME_HEIGHT = 190;
constexpr int CAPTION_SEPARATOR = 27;
constexpr int GROUP_SEPARATOR = 21;
constexpr int PANEL_CORNER = 24;
constexpr int DIALOG_CORNER = 36;
constexpr int SOLID_CORNER = 8;
// Two caps of 9 pixels plus at least 2 pixels of gradient between them.
constexpr int CAPPED_BAR_MIN = 20;
constexpr int CAP_WIDTH = 9;
constexpr int STRIP_TOP_GREY = 118;

// The layout is a template argument of blitRow, so the choice is made once per blit and not once
// per pixel.
enum BlitMode { MODE_NONE, MODE_RGB, MODE_BGR, MODE_ARGB, MODE_RGBA, MODE_GREY, MODE_TINT,
                MODE_XRGB, MODE_BGRX };

// The order of the tests is the precedence: BLIT_RGB | BLIT_RGBA reads three bytes per pixel and
// ignores the alpha. The YCbCr flags select no layout, so a converted image also needs a flag such
// as BLIT_BGRX to be drawn.
BlitMode modeWithoutMask(int flags) {
  if (flags & BLIT_RGB) return MODE_RGB;
  if (flags & BLIT_BGR) return MODE_BGR;
  if (flags & BLIT_ARGB) return MODE_ARGB;
  if (flags & BLIT_RGBA) return MODE_RGBA;
  if (flags & BLIT_GREY) return MODE_GREY;
  if (flags & BLIT_MASK) return MODE_TINT;
  if (flags & BLIT_XRGB) return MODE_XRGB;
  if (flags & BLIT_BGRX) return MODE_BGRX;
  return MODE_NONE;
}

// BGR, ARGB, RGBA and the tint have no masked form here and give MODE_NONE, which draws nothing.
BlitMode modeWithMask(int flags) {
  if (flags & BLIT_RGB) return MODE_RGB;
  if (flags & BLIT_GREY) return MODE_GREY;
  if (flags & BLIT_XRGB) return MODE_XRGB;
  if (flags & BLIT_BGRX) return MODE_BGRX;
  return MODE_NONE;
}

// The default covers the four-byte layouts, so a new layout of another size needs its own case.
int bytesPerPixel(BlitMode mode) {
  switch (mode) {
    case MODE_RGB: case MODE_BGR: return 3;
    case MODE_GREY: case MODE_TINT: return 1;
    case MODE_NONE: return 0;
    default: return 4;
  }
}

// One row of a blit: n pixels from src into dst (the mask, when given, in
// step with the source).
template <BlitMode M, bool MASKED>
void blitRow(std::uint32_t* dst, const std::uint8_t* src, const std::uint8_t* mask, int n,
             const std::uint8_t tint[3]) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t& d = dst[i];
    int r = 0, g = 0, b = 0, a = 255;
    // Top byte of the destination word. Only the plain copy below uses it, and it stays 0 for the
    // layouts of one or three bytes.
    std::uint32_t fourth = 0;
    if constexpr (M == MODE_RGB) { r = src[0]; g = src[1]; b = src[2]; src += 3; }
    else if constexpr (M == MODE_BGR) { b = src[0]; g = src[1]; r = src[2]; src += 3; }
    else if constexpr (M == MODE_ARGB) { a = src[0]; r = src[1]; g = src[2]; b = src[3]; src += 4; }
    else if constexpr (M == MODE_RGBA) { r = src[0]; g = src[1]; b = src[2]; a = src[3]; src += 4; }
    else if constexpr (M == MODE_GREY) { r = g = b = src[0]; src += 1; }
    else if constexpr (M == MODE_TINT) { b = tint[0]; g = tint[1]; r = tint[2]; a = src[0]; src += 1; }
    else if constexpr (M == MODE_XRGB) {
      // Reversed: the ignored first byte lands in the fourth.
      fourth = std::uint32_t(src[0]) << 24; r = src[1]; g = src[2]; b = src[3];
      // With a mask the first byte is red and the last is ignored, so the values just read are
      // replaced: {255, 0, 0, 9} is pure red.
      if constexpr (MASKED) { r = src[0]; g = src[1]; b = src[2]; }
      src += 4;
    } else if constexpr (M == MODE_BGRX) {
      b = src[0]; g = src[1]; r = src[2]; fourth = std::uint32_t(src[3]) << 24; src += 4;
    }
    // The mask value takes the place of the opacity; none of the layouts allowed with a mask
    // carries an alpha of its own.
    if constexpr (MASKED) a = *mask++;
    // Layouts without alpha and without a mask overwrite the whole word, top byte included; all
    // others are blended with the pixel already there.
    const bool opaqueCopy = !MASKED && (M == MODE_RGB || M == MODE_BGR || M == MODE_GREY ||
                                        M == MODE_XRGB || M == MODE_BGRX);
    if (opaqueCopy) d = fourth | packRgb(r, g, b);
    else d = blendWord(d, d, r, g, b, a);
  }
}

// The span s is in window coordinates and already clipped, while x and y are the unclipped origin
// of the image, so their differences are offsets into the image. The mask has one byte per pixel
// and the same width as the image.
template <bool MASKED>
void blitRows(GuiWindow* window, const ClipSpan& s, int x, int y, int width, const std::uint8_t* image,
              const std::uint8_t* mask, BlitMode mode) {
  const int bpp = bytesPerPixel(mode);
  using RowFn = void (*)(std::uint32_t*, const std::uint8_t*, const std::uint8_t*, int,
                         const std::uint8_t*);
  RowFn fn = nullptr;
  switch (mode) {
    case MODE_RGB: fn = blitRow<MODE_RGB, MASKED>; break;
    case MODE_BGR: fn = blitRow<MODE_BGR, MASKED>; break;
    case MODE_ARGB: fn = blitRow<MODE_ARGB, MASKED>; break;
    case MODE_RGBA: fn = blitRow<MODE_RGBA, MASKED>; break;
    case MODE_GREY: fn = blitRow<MODE_GREY, MASKED>; break;
    case MODE_TINT: fn = blitRow<MODE_TINT, MASKED>; break;
    case MODE_XRGB: fn = blitRow<MODE_XRGB, MASKED>; break;
    case MODE_BGRX: fn = blitRow<MODE_BGRX, MASKED>; break;
    case MODE_NONE: return;
  }
  for (int row = s.y0; row < s.y1; ++row) {
    // Index in pixels, not bytes, so that it serves the mask directly and the image after scaling
    // by bpp. For a 4-wide image at y = -2, window row 0 starts at (0 + 2) * 4 = 8, which is byte
    // 24 in RGB.
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(row - y) * width + (s.x0 - x);
    fn(frontRow(window, row) + s.x0, image + first * bpp, MASKED ? mask + first : nullptr,
       s.x1 - s.x0, window->tintColor);
  }
}

}  // namespace

// A null image or an empty size draws nothing but still marks the rectangle, unless
// BLIT_NO_INVALIDATE is set.
void drawImage(const std::uint8_t* mask, const void* image, GuiWindow* window, int x, int y,
               int width, int height, int flags) {
  if (!window) return;
  auto* pixels = static_cast<const std::uint8_t*>(image);
  // The colour conversion comes before clipping and covers the whole image, even if little or none
  // of it is visible. It changes the caller's pixels, so an image already converted is drawn again
  // without the YCbCr flag.
  if (pixels && width > 0 && height > 0) {
    // The caller hands a writable image with these flags.
    if ((flags & BLIT_YCBCR_CLAMPED) && convertYcbcrToBgraClamped)
      convertYcbcrToBgraClamped(const_cast<std::uint8_t*>(pixels), width, height);
    else if ((flags & BLIT_YCBCR) && convertYcbcrToBgra)
      convertYcbcrToBgra(const_cast<std::uint8_t*>(pixels), width, height);
    ClipSpan s = clipToWindow(window, x, y, width, height);
    if (!s.empty()) {
      if (mask) blitRows<true>(window, s, x, y, width, pixels, mask, modeWithMask(flags));
      else blitRows<false>(window, s, x, y, width, pixels, nullptr, modeWithoutMask(flags));
    }
  }
  if (!(flags & BLIT_NO_INVALIDATE)) invalidateRect(window, x, y, width, height);
}

// Cuts the rectangle to the clip area first and to the window second, and remembers in skipX and
// skipY how much of the image was cut at the left and top.
void drawImageClipped(const void* image, int x, int y, int width, int height, int flags,
                      int clipLeft, int clipTop, int clipWidth, int clipHeight) {
  if (!mainWindow || !image) return;
  // Taken before width is cut, because the rows in memory keep the full image width.
  const int stride = width;
  int skipX = 0, skipY = 0;
  // A 4-wide image at x = 0 with clipLeft = 2 gets skipX = 2, width = 2 and x = 2, so its third
  // pixel lands in column 2.
  if (x < clipLeft) { skipX = clipLeft - x; width -= skipX; x = clipLeft; }
  if (x + width >= clipLeft + clipWidth) width = clipLeft + clipWidth - x;
  if (y < clipTop) { skipY = clipTop - y; height -= skipY; y = clipTop; }
  if (y + height >= clipTop + clipHeight) height = clipTop + clipHeight - y;
  // An image entirely outside the clip area ends with a size of zero or less: at x = 100 with a
  // clip from 0 to 50 the width becomes -50. Returning here keeps the update rectangle unchanged.
  if (width <= 0 || height <= 0) return;
  const BlitMode mode = (flags & BLIT_BGRX) ? MODE_BGRX : (flags & BLIT_RGBA) ? MODE_RGBA : MODE_NONE;
  ClipSpan s = clipToWindow(mainWindow, x, y, width, height);
  auto* pixels = static_cast<const std::uint8_t*>(image);
  for (int row = s.y0; row < s.y1 && mode != MODE_NONE; ++row) {
    // x and y were moved to the clip edge, so the skipped part is added back to find the pixel in
    // the original image.
    const std::ptrdiff_t first =
        static_cast<std::ptrdiff_t>(row - y + skipY) * stride + (s.x0 - x + skipX);
    // BGRX bytes already have the order of a buffer word in little-endian memory, so whole rows
    // are copied, fourth byte included.
    if (mode == MODE_BGRX)
      std::memcpy(frontRow(mainWindow, row) + s.x0, pixels + first * 4,
                  static_cast<std::size_t>(s.x1 - s.x0) * 4);
    else
      blitRow<MODE_RGBA, false>(frontRow(mainWindow, row) + s.x0, pixels + first * 4, nullptr,
                                s.x1 - s.x0, mainWindow->tintColor);
  }
  invalidateRect(mainWindow, x, y, width, height);
}

void blendBottomUpImage(const void* image, int x, int y, int width, int height, int flags,
                        int opacity) {
  if (!mainWindow || !image) return;
  // BGR wins if both flags are set. With neither, bpp is 0 and the loop does not run, but the
  // rectangle is still invalidated.
  const int bpp = (flags & BLIT_BGR) ? 3 : (flags & BLIT_BGRX) ? 4 : 0;
  ClipSpan s = clipToWindow(mainWindow, x, y, width, height);
  auto* pixels = static_cast<const std::uint8_t*>(image);
  for (int row = s.y0; row < s.y1 && bpp; ++row) {
    // The topmost window row reads the last stored row: for height 2, row y takes index 1 and row
    // y + 1 takes index 0.
    const std::uint8_t* src =
        pixels + (static_cast<std::ptrdiff_t>(height - 1 - (row - y)) * width + (s.x0 - x)) * bpp;
    std::uint32_t* dst = frontRow(mainWindow, row) + s.x0;
    for (int col = s.x0; col < s.x1; ++col, src += bpp, ++dst) {
      // The pixel's own alpha scales the overall opacity: 128 * 128 / 255 = 64.
      const int a = bpp == 4 ? opacity * src[3] / 255 : opacity;
      *dst = blendWord(*dst, *dst, src[2], src[1], src[0], a);
    }
  }
  invalidateRect(mainWindow, x, y, width, height);
}

// Draws the first image of the control into the main window, whichever panel it was found in. The
// image has to hold width * height RGB pixels of the control's size.
int drawControlImage(GuiPanel* panel, int id) {
  const int index = findControl(panel, id);
  if (index < 0) return -1;
  const GuiControl& c = panel->controls[index];
  drawImage(nullptr, c.images[0], mainWindow, c.x, c.y, c.width, c.height, BLIT_RGB);
  return 0;
}

// --- nine-slice frames ------------------------------------------------------------

namespace {

// The values index the pieces array, which skinPieces8 fills from consecutive skin rows, so this
// order must match the order of those rows.
enum NinePiece { TOP_LEFT, TOP, TOP_RIGHT, RIGHT, BOTTOM_RIGHT, BOTTOM, BOTTOM_LEFT, LEFT };

// Calls put(x, y, pixel pointer) for every pixel of the frame ring; pixel is
// the piece pixel that lands there (bpp bytes).
template <typename Put>
void forEachFramePixel(int x, int y, int width, int height, int c, int bpp,
                       const std::uint8_t* const pieces[FRAME_PIECE_COUNT], Put put) {
  // A missing piece gives a null pointer; the callbacks skip it and the rest of the frame is still
  // drawn.
  auto piece = [&](NinePiece p, int px, int py, int pw) {
    return pieces[p] ? pieces[p] + (static_cast<std::ptrdiff_t>(py) * pw + px) * bpp : nullptr;
  };
  // A frame of 20 x 16 with corner 4 has edges 12 long and sides 8 high. If the frame is smaller
  // than two corners these are zero or negative, the edge loops do not run, and the corners
  // overlap.
  const int inner = width - 2 * c, innerH = height - 2 * c;
  for (int r = 0; r < c; ++r) {
    for (int k = 0; k < c; ++k) {
      put(x + k, y + r, piece(TOP_LEFT, k, r, c));
      put(x + width - c + k, y + r, piece(TOP_RIGHT, k, r, c));
      put(x + k, y + height - c + r, piece(BOTTOM_LEFT, k, r, c));
      put(x + width - c + k, y + height - c + r, piece(BOTTOM_RIGHT, k, r, c));
    }
    for (int k = 0; k < inner; ++k) {
      // The top and bottom pieces are one pixel wide and c high; the column is repeated along the
      // edge.
      put(x + c + k, y + r, piece(TOP, 0, r, 1));
      put(x + c + k, y + height - c + r, piece(BOTTOM, 0, r, 1));
    }
  }
  for (int r = 0; r < innerH; ++r)
    for (int k = 0; k < c; ++k) {
      // The side pieces are a single row of c pixels, repeated downwards.
      put(x + k, y + c + r, piece(LEFT, k, 0, c));
      put(x + width - c + k, y + c + r, piece(RIGHT, k, 0, c));
    }
}

}  // namespace

// The pieces are RGBA here, with corners of corner x corner pixels. The front buffer has to be
// finished before the background image is touched, because the front is computed from the
// background: the other order would blend the frame in twice.
void drawNineSlice(GuiWindow* window, int x, int y, int width, int height, int corner, int red,
                   int green, int blue, int alpha, int flags,
                   const std::uint8_t* const pieces[FRAME_PIECE_COUNT]) {
  if (!window || !pieces) return;
  const int c = corner;
  if (flags & FRAME_FRONT)
    blendRectOverBackground(window, x + c, y + c, width - 2 * c, height - 2 * c, red, green, blue, alpha);
  forEachFramePixel(x, y, width, height, c, 4, pieces, [&](int px, int py, const std::uint8_t* p) {
    if (!p || !pixelInWindow(window, px, py)) return;
    std::uint32_t& back = backgroundRow(window, py)[px];
    if (flags & FRAME_FRONT) {
      std::uint32_t& front = frontRow(window, py)[px];
      // Blended from the background pixel and not from the front one, so drawing the frame again
      // does not make it denser.
      front = blendWord(back, front, p[0], p[1], p[2], p[3]);
    }
  });
  if (flags & FRAME_BACKGROUND) {
    blendRectIntoBackground(window, x + c, y + c, width - 2 * c, height - 2 * c, red, green, blue, alpha);
    forEachFramePixel(x, y, width, height, c, 4, pieces, [&](int px, int py, const std::uint8_t* p) {
      if (!p || !pixelInWindow(window, px, py)) return;
      std::uint32_t& back = backgroundRow(window, py)[px];
      back = blendWord(back, back, p[0], p[1], p[2], p[3]);
    });
  }
  invalidateRect(window, x, y, width, height);
}

// Counterpart of drawNineSlice for three-byte RGB pieces. Nothing is blended, so the two targets
// do not depend on each other and can be written in one pass.
void drawNineSliceSolid(GuiWindow* window, int x, int y, int width, int height, int corner,
                        int red, int green, int blue, int flags,
                        const std::uint8_t* const pieces[FRAME_PIECE_COUNT]) {
  if (!window || !pieces) return;
  const int c = corner;
  const std::uint32_t centre = packRgb(red, green, blue);
  ClipSpan s = clipToWindow(window, x + c, y + c, width - 2 * c, height - 2 * c);
  for (int row = s.y0; row < s.y1; ++row) {
    if (flags & FRAME_FRONT) std::fill(frontRow(window, row) + s.x0, frontRow(window, row) + s.x1, centre);
    if (flags & FRAME_BACKGROUND)
      std::fill(backgroundRow(window, row) + s.x0, backgroundRow(window, row) + s.x1, centre);
  }
  forEachFramePixel(x, y, width, height, c, 3, pieces, [&](int px, int py, const std::uint8_t* p) {
    if (!p || !pixelInWindow(window, px, py)) return;
    const std::uint32_t word = packRgb(p[0], p[1], p[2]);
    if (flags & FRAME_FRONT) frontRow(window, py)[px] = word;
    if (flags & FRAME_BACKGROUND) backgroundRow(window, py)[px] = word;
  });
  invalidateRect(window, x, y, width, height);
}

namespace {
void skinPieces8(int firstRow, const std::uint8_t* out[FRAME_PIECE_COUNT]) {
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) out[i] = skinPiece(firstRow + i);
}
}  // namespace

void drawDialogFrame(GuiWindow* window, int x, int y, int width, int height) {
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  skinPieces8(SKIN_DIALOG_FRAME, pieces);
  drawNineSlice(window, x, y, width, height, DIALOG_CORNER, frameFillColor[0], frameFillColor[1],
                frameFillColor[2], 255, FRAME_BOTH, pieces);
}

void drawPanelFrame(GuiWindow* window, int x, int y, int width, int height, int red, int green,
                    int blue) {
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  skinPieces8(SKIN_PANEL_FRAME, pieces);
  drawNineSlice(window, x, y, width, height, PANEL_CORNER, red, green, blue, 255, FRAME_BOTH, pieces);
}

// Only the front buffer is written, so the background image keeps what was there before the frame.
void drawSolidFrame(GuiWindow* window, int x, int y, int width, int height) {
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  skinPieces8(SKIN_SOLID_FRAME, pieces);
  drawNineSliceSolid(window, x, y, width, height, SOLID_CORNER, frameCentreColor[0],
                     frameCentreColor[1], frameCentreColor[2], FRAME_FRONT, pieces);
}

// The frame goes first because its opaque centre starts 24 pixels down and would cover a separator
// at 27. Starting at x + 1 with width - 2 keeps the line off the outermost columns.
void drawCaptionFrame(int x, int y, int width, int red, int green, int blue) {
  drawPanelFrame(mainWindow, x, y, width, CAPTION_FRAME_HEIGHT, red, green, blue);
  drawSeparatorLine(width - 2, mainWindow, x + 1, y + CAPTION_SEPARATOR);
}

void drawGroupFrame(int x, int y, int width, int height, int red, int green, int blue) {
  drawPanelFrame(mainWindow, x, y, width, height, red, green, blue);
  drawSeparatorLine(width - 2, mainWindow, x + 1, y + GROUP_SEPARATOR);
}

// Builds the strip in a temporary buffer, one grey per row, and hands it to drawImage. If the
// allocation fails nothing is drawn.
void drawShadedStrip(int x, int y, int width, int height) {
  if (width < 1 || height < 1) return;
  auto* strip = static_cast<std::uint32_t*>(
      alignedAlloc(static_cast<std::ptrdiff_t>(width) * height * 4));
  if (!strip) return;
  // The upper part gets the odd row. n is 0 only for height 1, where the single row belongs to the
  // upper part and the division by n is not reached.
  const int n = height / 2, u = height - n;
  for (int row = 0; row < height; ++row) {
    // For height 5, n = 2 and u = 3: the rows after the first are (45 + 158) / 3 = 67, (90 + 79) /
    // 3 = 56, 62 / 2 = 31 and 55 / 2 = 27.
    int grey = row < u ? (45 * row + 79 * (u - row)) / u : (31 * n - 7 * (row - u)) / n;
    // Replaces the 79 that the formula gives for the first row, leaving a lighter line on top.
    if (row == 0) grey = STRIP_TOP_GREY;
    std::fill(strip + static_cast<std::ptrdiff_t>(row) * width,
              strip + static_cast<std::ptrdiff_t>(row + 1) * width, packRgb(grey, grey, grey));
  }
  drawImage(nullptr, strip, mainWindow, x, y, width, height, BLIT_BGRX);
  // drawImage has copied the pixels by the time it returns, so the buffer can go.
  alignedFree(strip);
}

void drawCappedBar(int x, int y, int width) {
  if (width < CAPPED_BAR_MIN || !mainWindow) return;
  const std::uint8_t* left = skinPiece(SKIN_BAR_LEFT_CAP);
  const std::uint8_t* right = skinPiece(SKIN_BAR_RIGHT_CAP);
  // Each cap is a single row of 9 RGBA pixels, drawn again for each of the eight middle rows.
  for (int row = 1; row <= 8; ++row) {
    drawImage(nullptr, left, mainWindow, x, y + row, CAP_WIDTH, 1, BLIT_RGBA);
    drawImage(nullptr, right, mainWindow, x + width - CAP_WIDTH, y + row, CAP_WIDTH, 1, BLIT_RGBA);
  }
  // Two colours in one array, the second starting four bytes in.
  const std::uint8_t* first = valueLabelColor;
  const std::uint8_t* second = valueLabelColor + 4;
  drawGradientBar(width - 2 * CAP_WIDTH, mainWindow, x + CAP_WIDTH, y + 1, first[0], first[1],
                  first[2], second[0], second[1], second[2]);
  // setPixel takes the row before the column. The columns mirror each other: for width 20 they are
  // x + 6 and x + 13, each 6 pixels from its end.
  setPixel(mainWindow, y, x + 6, first[0], first[1], first[2]);
  setPixel(mainWindow, y + 9, x + 6, first[0], first[1], first[2]);
  setPixel(mainWindow, y, x + width - 7, second[0], second[1], second[2]);
  setPixel(mainWindow, y + 9, x + width - 7, second[0], second[1], second[2]);
}
