#pragma once
// The widget kit as the gallery tools start it: the skin sheet loaded, the
// painters and the selection list installed, and the three shared fonts in
// Tahoma with the skin's label colours.
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/raster.h"
#include "gui/selection_list.h"
#include "gui/skin.h"

#include <algorithm>
#include <cstdio>

// false when the sheet cannot be loaded; missing fonts only leave the texts
// empty (with a note on the error stream).
inline bool startGalleryKit(const char* sheet, const char* tool) {
  if (loadSkinFrom(sheet) != 0) return false;
  installDrawingHooks();
  installSelectionList();
  FontDescription small, title;
  small.height = -12;
  small.weight = 700;
  title.height = -19;
  title.weight = 700;
  std::copy_n(u"Tahoma", 7, small.faceName);
  std::copy_n(u"Tahoma", 7, title.faceName);
  if (createFont(small, &smallFont) || createFont(small, &textFont) || createFont(title, &titleFont))
    std::fprintf(stderr, "%s: Tahoma not found, texts stay empty\n", tool);
  textFont.color = 0xAAA7A8;
  smallFont.color = packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]);
  return true;
}
