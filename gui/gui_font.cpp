/*
 * Loads outline fonts through FreeType, measures and draws text with them, and breaks text into
 * lines. Text is drawn glyph by glyph: queryGlyph renders into the face's glyph slot,
 * fetchCoverage copies that slot out, and the drawing function blends or stores the copy in its
 * own pixel layout. Measuring uses the same pen step as drawing, so widths and wrapping agree with
 * what appears. The FreeType library is shared by all faces, while each GuiFont owns its face
 * until destroyFont.
 */
#include "gui/gui_font.h"

#include "gui/gui_window.h"
#include "gui/raster.h"
#include "platform/aligned_memory.h"
#include "platform/font_names.h"
#include "platform/utf16.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

GuiFont smallFont;
GuiFont textFont;
GuiFont titleFont;
ThumbnailTarget thumbnailTarget;

// Owned by one GuiFont through fontHandle: createFontFromFile allocates it and destroyFont
// releases the face before deleting it.
struct OutlineFace {
  FT_Face face = nullptr;
  int pixelHeight = 0;
};

namespace {

constexpr int BOLD_WEIGHT = 600;
constexpr int COVERAGE_LEVELS = 64;

// Initialises FreeType on first use and tries only once; after a failure each later call returns
// null, which makes createFontFromFile fail.
FT_Library fontLibrary() {
  static FT_Library library = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  return library;
}

// One glyph as the kit uses it: black box, origin against pen and baseline,
// advance, and a 0-255 coverage map of boxWidth x boxHeight bytes.
struct GlyphCell {
  int boxWidth = 0, boxHeight = 0;
  int originX = 0, originY = 0;
  int advance = 0;
};

// Leaves the rendered glyph in the face's single slot, which the next load overwrites.
// fetchCoverage must therefore run before another character of the same face is queried, even just
// to measure it.
bool queryGlyph(const GuiFont* font, char16_t ch, GlyphCell& cell) {
  if (!font || font->mode != FONT_MODE_OUTLINE || !font->fontHandle || !font->fontHandle->face)
    return false;
  FT_Face face = font->fontHandle->face;
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_GlyphSlot g = face->glyph;
  // A glyph without rows, such as a space, is accepted whatever its pixel mode, because its
  // advance is still needed.
  if (g->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && g->bitmap.rows > 0) return false;
  cell.boxWidth = static_cast<int>(g->bitmap.width);
  cell.boxHeight = static_cast<int>(g->bitmap.rows);
  cell.originX = g->bitmap_left;
  cell.originY = g->bitmap_top;
  // FreeType gives the advance in 64ths of a pixel; adding 32 rounds to the nearest. 416, or 6.5
  // pixels, becomes 7, and 415 becomes 6.
  cell.advance = static_cast<int>((g->advance.x + 32) >> 6);
  return true;
}

// The engine's 256 grey levels reduced to the 65 coverage levels, then spread
// to 0-255 with the top level as 255.
std::uint8_t coverageByte(std::uint8_t grey) {
  // Adding 127 rounds the division: grey 2 gives level 1 and byte 4, grey 128 gives level 32 and
  // byte 128. Level 64 needs its own case because 4 * 64 = 256 would wrap to 0 in a byte.
  const int level = (grey * COVERAGE_LEVELS + 127) / 255;
  return static_cast<std::uint8_t>(level == COVERAGE_LEVELS ? 255 : 4 * level);
}

// The glyph loaded last by queryGlyph as 0-255 coverage; nullptr when memory
// is short. The caller frees the buffer.
std::uint8_t* fetchCoverage(const GuiFont* font, const GlyphCell& cell) {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(cell.boxWidth) * cell.boxHeight;
  // Asks for at least one byte, so that an empty glyph is not mistaken for a failed allocation.
  auto* coverage = static_cast<std::uint8_t*>(alignedAlloc(std::max<std::ptrdiff_t>(size, 1)));
  if (!coverage) return nullptr;
  const FT_Bitmap& bitmap = font->fontHandle->face->glyph->bitmap;
  for (int r = 0; r < cell.boxHeight; ++r) {
    // Rows are found through the pitch, which may be larger than the width because of padding; the
    // copy is packed without it.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    for (int c = 0; c < cell.boxWidth; ++c)
      coverage[static_cast<std::ptrdiff_t>(r) * cell.boxWidth + c] = coverageByte(src[c]);
  }
  return coverage;
}

// Runs put(coverage, cell, pen) for every glyph of the first n characters;
// a failed query skips the character, a failed buffer only its pixels.
template <typename Put>
void forEachGlyph(const GuiFont* font, const char16_t* text, int n, Put put) {
  if (!text) return;
  int pen = 0;
  for (int i = 0; i < n && text[i]; ++i) {
    GlyphCell cell;
    if (!queryGlyph(font, text[i], cell)) continue;
    if (std::uint8_t* coverage = fetchCoverage(font, cell)) {
      put(coverage, cell, pen);
      alignedFree(coverage);
    }
    // Glyph boxes are drawn right at the pen, without their left offset, so the offset is taken
    // off the step as well. Advance 9 with originX 1 moves the pen by 8. characterWidth must use
    // the same formula, or measured and drawn text drift apart.
    pen += cell.advance - cell.originX;
  }
}

int characterWidth(const GuiFont* font, char16_t ch) {
  GlyphCell cell;
  return queryGlyph(font, ch, cell) ? cell.advance - cell.originX : 0;
}

struct FaceFiles {
  const char16_t* face;
  const char* regular;
  const char* bold;
};
// Face names must be in lower case here, since the lookup lowers only the name it is given.
const FaceFiles faceFiles[] = {
    {u"tahoma", "tahoma.ttf", "tahomabd.ttf"},
    {u"arial", "arial.ttf", "arialbd.ttf"},
    {u"times new roman", "times.ttf", "timesbd.ttf"},
    {u"verdana", "verdana.ttf", "verdanab.ttf"},
    {u"palatino linotype", "pala.ttf", "palab.ttf"},
};

}  // namespace

FT_LibraryRec_* fontEngine() { return fontLibrary(); }

// Weights from 600 up choose the bold file. A null or unlisted name falls back to the Tahoma
// files, so the result is never null.
const char* fontFileForFace(const char16_t* faceName, int weight) {
  // Zero-filled, and the copy stops one unit short of the end, so the name is terminated even when
  // it is cut.
  char16_t lower[FONT_FACE_NAME_LENGTH] = {};
  for (int i = 0; faceName && i < FONT_FACE_NAME_LENGTH - 1 && faceName[i]; ++i)
    lower[i] = lowerCaseUnit(faceName[i]);
  for (const FaceFiles& f : faceFiles)
    if (u16cmp(lower, f.face) == 0) return weight >= BOLD_WEIGHT ? f.bold : f.regular;
  return weight >= BOLD_WEIGHT ? "tahomabd.ttf" : "tahoma.ttf";
}

int createFontFromFile(const char* path, int pixelHeight, GuiFont* font) {
  if (!font || !path || !*path || pixelHeight <= 0 || !fontLibrary()) return -1;
  FT_Face face = nullptr;
  if (FT_New_Face(fontLibrary(), path, 0, &face) != 0) return -1;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
    FT_Done_Face(face);
    return -1;
  }
  // The old face is dropped only once the new one is open and sized, so a failed load leaves the
  // font usable as before. The font's mode is not touched, and queryGlyph needs it to be
  // FONT_MODE_OUTLINE.
  destroyFont(font);
  font->fontHandle = new OutlineFace{face, pixelHeight};
  font->height = pixelHeight;
  font->ascent = pixelHeight;
  return 0;
}

int createFont(const FontDescription& description, GuiFont* font) {
  if (!font) return -1;
  // Heights are expected to be negative: -13 asks for 13 pixels. Zero or a positive height ends in
  // -1 from createFontFromFile.
  const int pixels = -description.height;
  // Set before the load, so layout has a line height even if no file can be opened.
  font->height = pixels;
  font->ascent = pixels;
  const std::string file =
      resolveFontFile(fontFileForFace(description.faceName, description.weight), fontSearchRoots());
  return createFontFromFile(file.c_str(), pixels, font);
}

// Clearing the handle makes a second call harmless and makes queryGlyph refuse the font from then
// on.
void destroyFont(GuiFont* font) {
  if (!font || !font->fontHandle) return;
  if (font->fontHandle->face) FT_Done_Face(font->fontHandle->face);
  delete font->fontHandle;
  font->fontHandle = nullptr;
}

void setFontColor(GuiFont* font, std::uint32_t color) {
  if (font) font->color = color;
}

int textLength(const char16_t* text) { return static_cast<int>(u16len(text)); }

// Stops at the terminator as well as at n, so n may exceed the text. Characters that cannot be
// loaded count as 0, matching the drawing loop, which skips them.
int textWidthN(const GuiFont* font, const char16_t* text, int n) {
  if (!text) return 0;
  int width = 0;
  for (int i = 0; i < n && text[i]; ++i) width += characterWidth(font, text[i]);
  return width;
}

int textWidth(const GuiFont* font, const char16_t* text) {
  return textWidthN(font, text, textLength(text));
}

int fontHeight(const GuiFont* font) { return font ? font->height : 0; }

void drawTextN(const GuiFont* font, GuiWindow* window, const char16_t* text, int n, int x, int y) {
  if (!font || !window || !window->frontBuffer) return;
  const int c[3] = {redOf(font->color), greenOf(font->color), blueOf(font->color)};
  forEachGlyph(font, text, n, [&](const std::uint8_t* coverage, const GlyphCell& cell, int pen) {
    // The baseline lies three quarters of the height below y: for height 16 that is y + 12. The
    // two functions that draw into images use the ascent instead, which createFontFromFile sets to
    // the full height.
    const int top = y + (3 * font->height) / 4 - cell.originY;
    const int left = x + pen;
    for (int r = 0; r < cell.boxHeight; ++r) {
      const int py = top + r;
      if (py < 0 || py >= window->height) continue;
      std::uint32_t* row = frontRow(window, py);
      for (int k = 0; k < cell.boxWidth; ++k) {
        const int px = left + k;
        const int m = coverage[r * cell.boxWidth + k];
        if (m == 0 || px < 0 || px >= window->width) continue;
        const std::uint32_t old = row[px];
        // Keeps the top byte of the pixel and mixes the rest. Coverage ends at 255 but the divisor
        // is 256, so full white over black gives 255 * 255 / 256 = 254.
        row[px] = (old & 0xFF000000u) |
                  packRgb((m * c[0] + (256 - m) * redOf(old)) / 256,
                          (m * c[1] + (256 - m) * greenOf(old)) / 256,
                          (m * c[2] + (256 - m) * blueOf(old)) / 256);
      }
    }
  });
}

void drawText(const GuiFont* font, GuiWindow* window, const char16_t* text, int x, int y) {
  drawTextN(font, window, text, textLength(text), x, y);
}

void drawTextToImage(const GuiFont* font, std::uint8_t* image, int imageWidth, int imageHeight,
                     const char16_t* text, int x, int y) {
  if (!font || !image) return;
  // The colour's bytes as stored: blue, green, red.
  const int stored[3] = {blueOf(font->color), greenOf(font->color), redOf(font->color)};
  forEachGlyph(font, text, textLength(text), [&](const std::uint8_t* coverage, const GlyphCell& cell,
                                                 int pen) {
    const int top = y + font->ascent - cell.originY;
    for (int r = 0; r < cell.boxHeight; ++r) {
      const int py = top + r;
      if (py < 0 || py >= imageHeight) continue;
      for (int k = 0; k < cell.boxWidth; ++k) {
        const int px = x + pen + k;
        const int m = coverage[r * cell.boxWidth + k];
        if (m == 0 || px < 0 || px >= imageWidth) continue;
        // Three bytes per pixel, with rows following each other without padding.
        std::uint8_t* p = image + (static_cast<std::ptrdiff_t>(py) * imageWidth + px) * 3;
        for (int b = 0; b < 3; ++b) p[b] = static_cast<std::uint8_t>((m * stored[b] + (256 - m) * p[b]) / 256);
      }
    }
  });
}

void renderTextToThumbnail() {
  const GuiFont* font = &smallFont;
  ThumbnailTarget& t = thumbnailTarget;
  if (font->mode != FONT_MODE_OUTLINE || !t.image || !t.text) return;
  const std::uint8_t stored[3] = {static_cast<std::uint8_t>(blueOf(font->color)),
                                  static_cast<std::uint8_t>(greenOf(font->color)),
                                  static_cast<std::uint8_t>(redOf(font->color))};
  forEachGlyph(font, t.text, textLength(t.text), [&](const std::uint8_t* coverage,
                                                     const GlyphCell& cell, int pen) {
    const int top = font->ascent - cell.originY;
    for (int r = 0; r < cell.boxHeight; ++r) {
      const int py = top + r;
      if (py < 0 || py >= t.rows) continue;
      for (int k = 0; k < cell.boxWidth; ++k) {
        const int px = pen + k;
        if (px < 0 || px >= THUMBNAIL_ROW_PIXELS) continue;
        // Nothing is blended here: the plain colour goes into the first three bytes and the
        // coverage into the fourth. Zero coverage is written too, so each glyph box replaces what
        // was under it.
        std::uint8_t* p = t.image + (static_cast<std::ptrdiff_t>(py) * THUMBNAIL_ROW_PIXELS + px) * 4;
        p[0] = stored[0];
        p[1] = stored[1];
        p[2] = stored[2];
        p[3] = coverage[r * cell.boxWidth + k];
      }
    }
  });
}

// --- wrapped text -------------------------------------------------------------------

namespace {
bool isBreak(char16_t c) { return c == u'\n' || c == u' ' || c == u'-'; }
}  // namespace

// Finds one line from start. The length leaves out a dropped space or newline, so the next line
// must begin at next and not at start + length. The text must not be null.
WrappedLine nextWrappedLine(const GuiFont* font, const char16_t* text, int start, int width,
                            bool breakAnywhere) {
  WrappedLine line;
  line.start = start;
  int w = 0;
  for (int i = start;; ++i) {
    const char16_t ch = text[i];
    if (ch == 0) {
      line.length = i - start;
      line.next = i;
      line.last = true;
      return line;
    }
    if (ch == u'\n') {
      line.length = i - start;
      line.next = i + 1;
      line.last = false;
      return line;
    }
    w += characterWidth(font, ch);
    // A line is full once its width reaches the limit, not only when it passes it.
    if (w < width) continue;
    const char16_t after = text[i + 1];
    line.last = false;
    // The character that filled the line ends a word here, so it is kept although it may stick
    // out, and the spaces after it are skipped.
    if (after == 0 || after == u'\n' || after == u' ' || after == u'-') {
      line.length = i - start + 1;
      line.next = i + 1;
      if (after == u' ')
        while (text[line.next] == u' ') ++line.next;
      line.last = after == 0;
      return line;
    }
    int cut = -1;
    if (!breakAnywhere)
      for (int k = i; k >= start; --k)
        if (isBreak(text[k])) {
          cut = k;
          break;
        }
    // With every character 10 wide and a width of 50, "ab cdef" fills up at d; the search back
    // finds the space at 2, so the line is "ab" and the next starts at 3. In "ab-cdef" the line is
    // "ab-" and the next also starts at 3.
    if (cut >= 0) {
      // A hyphen stays at the end of its line; a space or newline is dropped.
      line.length = cut - start + (text[cut] == u'-' ? 1 : 0);
      line.next = cut + 1;
    } else {
      // Break anywhere, and a word wider than the line in word-wrap mode:
      // before the wide character, keeping at least one on the line.
      line.length = std::max(1, i - start);
      // At least one character is consumed even if it alone is wider than the line; otherwise next
      // would equal start and the callers would loop forever.
      line.next = start + line.length;
    }
    return line;
  }
}

// Null and empty text both count as one line, and a newline at the very end adds one more.
int wrappedLineCount(const GuiFont* font, const char16_t* text, int width, bool breakAnywhere) {
  if (!text) return 1;
  int lines = 1;
  for (WrappedLine line = nextWrappedLine(font, text, 0, width, breakAnywhere); !line.last;
       line = nextWrappedLine(font, text, line.next, width, breakAnywhere))
    ++lines;
  return lines;
}

// Adds a fifth of the height, rounded down, as spacing: 16 gives 19.
int lineHeight(const GuiFont* font) { return font ? font->height + font->height / 5 : 0; }

// Matches drawWrappedText only when that is called with textFont, the same width and word
// wrapping.
int wrappedTextHeight(const char16_t* text) {
  return wrappedLineCount(&textFont, text, MESSAGE_WRAP_WIDTH, false) * lineHeight(&textFont);
}

void drawWrappedText(const char16_t* text, const GuiFont* font, int x, int y, int width,
                     int heightLimit, bool breakAnywhere) {
  if (!text || !font) return;
  const int step = lineHeight(font);
  int drawn = 0;
  WrappedLine line = nextWrappedLine(font, text, 0, width, breakAnywhere);
  for (;;) {
    drawTextN(font, mainWindow, text + line.start, line.length, x, y + drawn * step);
    ++drawn;
    // Stops if one more line would pass the limit. With a step of 19 and a limit of 57, three
    // lines are drawn. The test comes after drawing, so the first line appears even when the limit
    // is smaller than a line.
    if (line.last || (drawn + 1) * step > heightLimit) return;
    line = nextWrappedLine(font, text, line.next, width, breakAnywhere);
  }
}
