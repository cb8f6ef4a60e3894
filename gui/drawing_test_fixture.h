#pragma once
// A headless kit window for the drawing tests, with helpers to set and read
// front-buffer and background pixels as 0x00RRGGBB words.
#include "gui/gui_test_fixture.h"
#include "gui/gui_font.h"
#include "gui/raster.h"

#include <algorithm>

#include <cstdint>

// Makes the font from Tahoma at the given pixel height and weight; false
// when fonts-wine is not installed.
inline bool makeTahoma(GuiFont* font, int pixels = 12, int weight = 700) {
  FontDescription d;
  d.height = -pixels;
  d.weight = weight;
  std::copy_n(u"Tahoma", 7, d.faceName);
  return createFont(d, font) == 0;
}

class DrawingKit : public HeadlessKit {
 protected:
  std::uint32_t& front(int x, int y) { return window->frontBuffer[y * window->stride + x]; }
  std::uint32_t& back(int x, int y) { return window->background[y * window->width + x]; }
  void fillFront(std::uint32_t word) {
    for (int i = 0; i < WIDTH * HEIGHT; ++i) window->frontBuffer[i] = word;
  }
  void fillBack(std::uint32_t word) {
    for (int i = 0; i < WIDTH * HEIGHT; ++i) window->background[i] = word;
  }
  bool dirtyIs(int left, int top, int right, int bottom) const {
    const GuiDirtyRect& d = window->dirtyRect;
    return d.left == left && d.top == top && d.right == right && d.bottom == bottom;
  }
};
