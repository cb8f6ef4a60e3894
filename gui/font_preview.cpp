/*
 * Lays a fixed sample text out with FreeType and either reports the layout or blends it into the
 * main window's front buffer. Both ways open the face, load the run at shrinking sizes until it
 * fits, measure it, and release the run and the face at the end. The glyphs live in one shared
 * static run, so two previews cannot be in progress at once, and measuring gives a box only
 * between loading and release.
 */
#include "gui/font_preview.h"

#include "gui/gui_font.h"
#include "gui/gui_window.h"
#include "gui/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>

namespace {

constexpr char16_t PREVIEW_TEXT[PREVIEW_LENGTH + 1] = u"ABC abc 123";
constexpr int FIRST_SIZE = 36;
constexpr int FIT_WIDTH = 340, FIT_HEIGHT = 64;
// The preview box's frame: what lies inside it may be drawn.
constexpr int FRAME_INSET_X = 4, FRAME_INSET_Y = 4;

// The glyphs of the run being laid out, with their pen positions.
struct LoadedRun {
  // A null entry is a glyph that failed to load; it keeps its slot, so indexes match the text.
  FT_Glyph glyphs[PREVIEW_LENGTH] = {};
  int pens[PREVIEW_LENGTH] = {};
  int count = 0;
};
LoadedRun run;

void releaseRun() {
  for (int i = 0; i < run.count; ++i)
    if (run.glyphs[i]) FT_Done_Glyph(run.glyphs[i]);
  run = LoadedRun{};
}

// Loads the text at size pixels; false when the face cannot take the size.
// Outlines stay unhinted, so the run scales with the size.
bool loadRun(FT_Face face, int size) {
  // Frees the glyphs of the size tried before, whose pointers would otherwise be overwritten and
  // leak.
  releaseRun();
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 36 pixels are passed as 2304.
  if (FT_Set_Char_Size(face, 0, size * 64, 72, 72) != 0) return false;
  int pen = 0;
  FT_UInt previous = 0;
  for (int i = 0; i < PREVIEW_LENGTH; ++i) {
    const FT_UInt index = FT_Get_Char_Index(face, PREVIEW_TEXT[i]);
    // Index 0 means the face lacks the character, so no kerning is asked for on either side of it.
    if (FT_HAS_KERNING(face) && previous && index) {
      FT_Vector delta;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
        pen += static_cast<int>(delta.x >> 6);
    }
    run.pens[i] = pen;
    run.count = i + 1;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) == 0) {
      // The face's glyph slot is reused by the next load, so the run needs its own copy. Advances
      // are in 1/64 pixel and round down: 1300 moves the pen by 20.
      FT_Get_Glyph(face->glyph, &run.glyphs[i]);
      pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    previous = index;
  }
  return true;
}

bool fits(const GlyphRunBox& box) { return box.width() < FIT_WIDTH && box.height() < FIT_HEIGHT; }

// Opens the face and loads the run at its preview size; the face is the
// caller's to close.
FT_Face openAtPreviewSize(const char* path, int* size) {
  FT_Library engine = fontEngine();
  FT_Face face = nullptr;
  if (!engine || !path || !*path || FT_New_Face(engine, path, 0, &face) != 0) return nullptr;
  int s = FIRST_SIZE;
  for (;;) {
    if (!loadRun(face, s)) {
      releaseRun();
      FT_Done_Face(face);
      return nullptr;
    }
    // Size 1 is accepted even if the run does not fit; the next size would be 1 again and the loop
    // would not end.
    if (fits(measureGlyphRun(run.count)) || s <= 1) break;
    s = std::max(1, 2 * s / 3);
  }
  *size = s;
  // The run stays loaded as well, for the caller to measure and release.
  return face;
}

void blendCoverage(const FT_Bitmap& bitmap, int left, int top, int clipX0, int clipY0, int clipX1,
                   int clipY1, std::uint32_t colour) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < clipY0 || y >= clipY1) continue;
    // pitch is the signed byte distance between rows, so row is made signed before multiplying.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint32_t* target = frontRow(mainWindow, y);
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x < clipX0 || x >= clipX1 || !source[col]) continue;
      target[x] = blendWord(target[x], target[x], redOf(colour), greenOf(colour), blueOf(colour),
                            source[col]);
    }
  }
}

}  // namespace

GlyphRunBox measureGlyphRun(int glyphCount) {
  GlyphRunBox box;
  for (int i = 0; i < glyphCount && i < run.count; ++i) {
    if (!run.glyphs[i]) continue;
    FT_BBox b;
    FT_Glyph_Get_CBox(run.glyphs[i], FT_GLYPH_BBOX_PIXELS, &b);
    if (b.xMin >= b.xMax || b.yMin >= b.yMax) continue;  // nothing to draw (a space)
    const int x0 = static_cast<int>(b.xMin) + run.pens[i], x1 = static_cast<int>(b.xMax) + run.pens[i];
    const int y0 = static_cast<int>(b.yMin), y1 = static_cast<int>(b.yMax);
    // The first box replaces the default zeros, which would otherwise pull the origin into the
    // union. Boxes 2..10 at pen 0 and 1..9 at pen 12 give 2..21, a width of 19.
    if (box.empty) box = GlyphRunBox{x0, y0, x1, y1, false};
    box.xMin = std::min(box.xMin, x0), box.xMax = std::max(box.xMax, x1);
    box.yMin = std::min(box.yMin, y0), box.yMax = std::max(box.yMax, y1);
  }
  return box;
}

int layoutFontPreview(const char* path, FontPreviewLayout* layout) {
  if (!layout) return -1;
  int size = 0;
  FT_Face face = openAtPreviewSize(path, &size);
  if (!face) return -1;
  layout->size = size;
  // Pens and box are copied out here because releasing the run resets them. On failure the
  // caller's layout is left untouched.
  std::copy(run.pens, run.pens + PREVIEW_LENGTH, layout->pens);
  layout->box = measureGlyphRun(run.count);
  releaseRun();
  FT_Done_Face(face);
  return 0;
}

void renderFontPreview(const char* path, int boxX, int boxY, std::uint32_t colour) {
  if (!mainWindow || !mainWindow->frontBuffer) return;
  int size = 0;
  FT_Face face = openAtPreviewSize(path, &size);
  if (!face) return;
  const GlyphRunBox box = measureGlyphRun(run.count);
  const int originX = boxX + (PREVIEW_BOX_WIDTH - box.width()) / 2;
  // Glyph y grows upwards and screen y downwards, so the baseline lies yMax below the top of the
  // centred run. For yMin -8, yMax 26 and boxY 100 it is 100 + 23 + 26 = 149, leaving 23 rows free
  // above and below.
  const int originY = boxY + (PREVIEW_BOX_HEIGHT - box.height()) / 2 + box.yMax;
  const int clipX0 = std::max(0, boxX + FRAME_INSET_X);
  const int clipY0 = std::max(0, boxY + FRAME_INSET_Y);
  const int clipX1 = std::min(mainWindow->width, boxX + PREVIEW_BOX_WIDTH - FRAME_INSET_X);
  const int clipY1 = std::min(mainWindow->height, boxY + PREVIEW_BOX_HEIGHT - FRAME_INSET_Y);
  for (int i = 0; i < run.count; ++i) {
    // The last argument makes FreeType destroy the outline and put the bitmap glyph in its place,
    // so releaseRun still frees exactly one object per slot.
    if (!run.glyphs[i] || FT_Glyph_To_Bitmap(&run.glyphs[i], FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
      continue;  // this glyph is left out
    const auto* glyph = reinterpret_cast<FT_BitmapGlyph>(run.glyphs[i]);
    // The blending reads one coverage byte per pixel, which other pixel modes do not provide.
    if (glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    blendCoverage(glyph->bitmap, originX + run.pens[i] + glyph->left, originY - glyph->top, clipX0,
                  clipY0, clipX1, clipY1, colour);
  }
  invalidateRect(mainWindow, boxX, boxY, PREVIEW_BOX_WIDTH, PREVIEW_BOX_HEIGHT);
  releaseRun();
  FT_Done_Face(face);
}
