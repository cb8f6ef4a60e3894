#pragma once
// Image blits into a window's front buffer, the nine-slice frames built from
// skin pieces, and the composite strips and bars of the main window.
//
// Images are headerless: the caller passes the pixels with their width and
// height; rows follow each other without gaps and run top-down unless said.
// Blits clip to the window; a rectangle inside it is drawn as given.
#include "gui/gui_control.h"

#include <cstdint>

struct GuiWindow;

// Mode flags of drawImage. Without a mask the first set flag of
// RGB, BGR, ARGB, RGBA, GREY, MASK, XRGB, BGRX decides; with a mask the
// first of RGB, GREY, XRGB (read as red, green, blue, ignored) and BGRX.
enum BlitFlag {
  BLIT_RGB = 0x1,
  BLIT_XRGB = 0x2,
  BLIT_BGR = 0x4,
  BLIT_BGRX = 0x8,
  BLIT_YCBCR = 0x10,          // convert packed Y, Cb, Cr, A to B, G, R, A first
  BLIT_YCBCR_CLAMPED = 0x20,  // the same with clamping
  BLIT_GREY = 0x40,
  BLIT_MASK = 0x80,  // the window's tint colour blended by the coverage
  BLIT_NO_INVALIDATE = 0x100,
  BLIT_ARGB = 0x200,
  BLIT_RGBA = 0x400,
};

// Where a nine-slice frame is drawn: the front buffer, the background image
// or both.
enum FrameTarget { FRAME_FRONT = 1, FRAME_BACKGROUND = 2, FRAME_BOTH = 3 };

// The colour conversions of the video code, run in place on the image
// before a blit with BLIT_YCBCR or BLIT_YCBCR_CLAMPED. Unset, the image is
// blitted as it stands.
using YcbcrConversion = void (*)(std::uint8_t* image, int width, int height);
extern YcbcrConversion convertYcbcrToBgra;
extern YcbcrConversion convertYcbcrToBgraClamped;

// An image passed with BLIT_YCBCR or BLIT_YCBCR_CLAMPED is converted in place
// and must be writable.
void drawImage(const std::uint8_t* mask, const void* image, GuiWindow* window, int x, int y,
               int width, int height, int flags);
// Main window; BLIT_BGRX or BLIT_RGBA; rows keep the full image width.
void drawImageClipped(const void* image, int x, int y, int width, int height, int flags,
                      int clipLeft, int clipTop, int clipWidth, int clipHeight);
// Main window; rows stored bottom-up; BLIT_BGR or BLIT_BGRX (the fourth byte
// an alpha); opacity 0-255.
void blendBottomUpImage(const void* image, int x, int y, int width, int height, int flags,
                        int opacity);
// 0, or -1 when no control of the list has the id.
int drawControlImage(GuiPanel* panel, int id);

// Pieces clockwise from the top-left corner: corner, top edge, corner, right
// edge, corner, bottom edge, corner, left edge.
void drawNineSlice(GuiWindow* window, int x, int y, int width, int height, int corner, int red,
                   int green, int blue, int alpha, int flags,
                   const std::uint8_t* const pieces[FRAME_PIECE_COUNT]);
void drawNineSliceSolid(GuiWindow* window, int x, int y, int width, int height, int corner,
                        int red, int green, int blue, int flags,
                        const std::uint8_t* const pieces[FRAME_PIECE_COUNT]);

void drawCaptionFrame(int x, int y, int width, int red, int green, int blue);
void drawGroupFrame(int x, int y, int width, int height, int red, int green, int blue);
void drawShadedStrip(int x, int y, int width, int height);
void drawCappedBar(int x, int y, int width);

// The frames of the skin in use (pieces of the skin's rows).
void drawDialogFrame(GuiWindow* window, int x, int y, int width, int height);
void drawPanelFrame(GuiWindow* window, int x, int y, int width, int height, int red, int green,
                    int blue);
void drawSolidFrame(GuiWindow* window, int x, int y, int width, int height);
