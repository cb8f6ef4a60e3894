#pragma once
// Text of the widget kit: fonts, measuring, and drawing anti-aliased glyphs
// into a window's front buffer, into RGB control images and into the RGBA
// thumbnail scratch image, with the wrapped text of message boxes and lists.
//
// Glyphs come from the outline font engine (FreeType) as 65-level coverage
// maps turned into 0-255; a character's cell is its black box, its origin
// relative to the pen and baseline, and its advance.
#include <cstdint>

struct OutlineFace;  // the engine's face of one font, owned by the font record
struct FT_LibraryRec_;

// The program's one instance of the outline font engine (FreeType's
// FT_Library), started on first use; null when it cannot start.
FT_LibraryRec_* fontEngine();

constexpr int FONT_MODE_OUTLINE = 0x40;
constexpr int FONT_FACE_NAME_LENGTH = 32;

// What a font is made from: a negative height is a character height in
// pixels; weight 700 is bold.
struct FontDescription {
  std::int32_t height = 0;
  std::int32_t weight = 400;
  char16_t faceName[FONT_FACE_NAME_LENGTH] = {};
};

struct GuiFont {
  const std::uint8_t* sheet = nullptr;  // bitmap fonts only; none of the program's
  std::int32_t glyphWidth = 0;
  std::int32_t height = 0;
  std::int32_t sheetStride = 0;
  std::int32_t ascent = 0;
  std::int32_t mode = FONT_MODE_OUTLINE;
  std::uint32_t color = 0xFFFFFF;  // 0x00RRGGBB
  std::int32_t spacing = 0;
  std::uint8_t widthTable[224] = {};
  OutlineFace* fontHandle = nullptr;
};

extern GuiFont smallFont;
extern GuiFont textFont;
extern GuiFont titleFont;

struct GuiWindow;

// The font file a face name and weight load ("" when none is found).
const char* fontFileForFace(const char16_t* faceName, int weight);
// Creates the font's outline face; 0, or -1 (the font then draws nothing and
// measures 0) when the face cannot be found or loaded.
int createFont(const FontDescription& description, GuiFont* font);
// The same from a font file (tests and tools).
int createFontFromFile(const char* path, int pixelHeight, GuiFont* font);
void destroyFont(GuiFont* font);
void setFontColor(GuiFont* font, std::uint32_t color);

int textLength(const char16_t* text);
int textWidth(const GuiFont* font, const char16_t* text);
int textWidthN(const GuiFont* font, const char16_t* text, int n);
// The font's line height in pixels (for the kit's text fields).
int fontHeight(const GuiFont* font);

// (x, y) is the top-left of the line. Glyphs are cut at the buffer's edges;
// nothing is invalidated.
void drawText(const GuiFont* font, GuiWindow* window, const char16_t* text, int x, int y);
void drawTextN(const GuiFont* font, GuiWindow* window, const char16_t* text, int n, int x, int y);
// Into an RGB image of imageWidth x imageHeight pixels. The colour's bytes go
// in their stored order (blue first), as the control images expect.
void drawTextToImage(const GuiFont* font, std::uint8_t* image, int imageWidth, int imageHeight,
                     const char16_t* text, int x, int y);

// The thumbnail caption: the text and the scratch image (4 bytes a pixel,
// THUMBNAIL_ROW_PIXELS a row, `rows` rows) set by their owners.
constexpr int THUMBNAIL_ROW_PIXELS = 160;
struct ThumbnailTarget {
  const char16_t* text = nullptr;
  std::uint8_t* image = nullptr;
  int rows = 0;
};
extern ThumbnailTarget thumbnailTarget;
void renderTextToThumbnail();

// Word wrap: lines break at spaces, "-" and newlines; with breakAnywhere a
// line breaks before the character that makes it too wide.
constexpr int MESSAGE_WRAP_WIDTH = 295;
struct WrappedLine {
  int start = 0;   // first character
  int length = 0;  // characters shown
  int next = 0;    // first character of the following line
  bool last = true;
};
// The line from start: its characters stay narrower than width.
WrappedLine nextWrappedLine(const GuiFont* font, const char16_t* text, int start, int width,
                            bool breakAnywhere);
int wrappedLineCount(const GuiFont* font, const char16_t* text, int width, bool breakAnywhere);
int lineHeight(const GuiFont* font);
// The height of the text wrapped as the message box draws it in textFont.
int wrappedTextHeight(const char16_t* text);
void drawWrappedText(const char16_t* text, const GuiFont* font, int x, int y, int width,
                     int heightLimit, bool breakAnywhere);
