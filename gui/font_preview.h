#pragma once
// The font chooser's preview: "ABC abc 123" laid out by the outline font
// engine at the largest size of 36, 24, 16, ... pixels (each two thirds of
// the one before, down to 1 pixel) whose run is narrower than 340 and lower
// than 64 pixels, with the face's kerning, drawn centred in the preview box.
#include <cstdint>

constexpr int PREVIEW_LENGTH = 11;  // characters of the preview text
constexpr int PREVIEW_BOX_WIDTH = 356, PREVIEW_BOX_HEIGHT = 80;

// A run's pixel box, y growing upwards from the baseline.
struct GlyphRunBox {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
  int width() const { return empty ? 0 : xMax - xMin; }
  int height() const { return empty ? 0 : yMax - yMin; }
};

struct FontPreviewLayout {
  int size = 0;                  // pixels
  int pens[PREVIEW_LENGTH] = {};  // each glyph's pen position
  GlyphRunBox box;
};

// The layout of the font file at its preview size; 0, or -1 when the font
// cannot be opened or scaled.
int layoutFontPreview(const char* path, FontPreviewLayout* layout);
// The union of the loaded glyphs' pixel boxes, each moved by its pen
// position (no glyph with a box: an empty box). Valid while a preview is
// being laid out.
GlyphRunBox measureGlyphRun(int glyphCount);
// Lays the font out and draws it into the main window's preview box at
// (boxX, boxY), clipped to the area inside the box's frame; a glyph whose
// bitmap cannot be made is left out.
void renderFontPreview(const char* path, int boxX, int boxY, std::uint32_t colour);
