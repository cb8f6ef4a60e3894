// The composers: state images of buttons, toggles, colour swatches, tabs,
// the view switch, label buttons and selectors, built from skin pieces and
// a text label, and the functions that free them.
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int SMALL_BUTTON_WIDTH = 28;
constexpr int CAP = 16;          // caps of label buttons and selectors
constexpr int ARROW_WIDTH = 27;  // the arrow end of a closed selector
constexpr int SWATCH_WIDTH = 37, SWATCH_ROWS = 24, CHECKER = 6, CHECKER_GREY = 128;
constexpr std::uint32_t CHECKED_ENTRY_TEXT = 0x202020;
constexpr int PLACE_LABEL_X = 10;
constexpr char16_t LABEL_SEPARATOR = u'|';

GuiControl* controlIn(GuiPanel* panel, int id) {
  const int index = findControl(panel, id);
  return index < 0 ? nullptr : &panel->controls[index];
}

// Bytes from image to the end of the skin piece buffer that holds it; 0 when
// the image lies in none. Piece buffers are shared by every control that
// shows the piece and live for the whole process.
std::size_t skinPieceBytesFrom(const std::uint8_t* image) {
  const auto at = reinterpret_cast<std::uintptr_t>(image);
  for (int row = 0; row < SKIN_PIECE_COUNT && skinPieces[row].destination; ++row) {
    const SkinPiece& p = skinPieces[row];
    const auto first = reinterpret_cast<std::uintptr_t>(p.destination);
    const std::size_t bytes =
        static_cast<std::size_t>(p.width) * p.height * skinPieceBytes(p.kind);
    if (at >= first && at - first < bytes) return bytes - (at - first);
  }
  return 0;
}

// The control's own image in a slot, where a composer may draw. An empty slot
// gets a new image; so does a slot that shows a skin piece, with the piece's
// pixels copied in, so that what a composer leaves undrawn looks as before
// while the piece itself stays untouched. Null when memory is short (the
// slot then stays as it was).
std::uint8_t* ownImage(const std::uint8_t*& slot, std::ptrdiff_t bytes) {
  const std::size_t shown = slot ? skinPieceBytesFrom(slot) : 0;
  if (slot && shown == 0) return const_cast<std::uint8_t*>(slot);  // handed over or composed earlier
  auto* image = static_cast<std::uint8_t*>(alignedAlloc(bytes));
  if (!image) return nullptr;
  std::memset(image, 0, static_cast<std::size_t>(bytes));
  if (slot) std::memcpy(image, slot, std::min(shown, static_cast<std::size_t>(bytes)));
  slot = image;
  return image;
}

// The control's own images[first..last] into out[first..last]; false when
// one cannot be allocated (the images allocated so far stay).
bool ownImages(GuiControl& c, int first, int last, std::ptrdiff_t bytes,
               std::uint8_t* out[STATE_IMAGE_COUNT]) {
  for (int i = first; i <= last; ++i)
    if (!(out[i] = ownImage(c.images[i], bytes))) return false;
  return true;
}

std::ptrdiff_t pixelCount(const GuiControl& c, int entries = 1) {
  return static_cast<std::ptrdiff_t>(c.width) * c.height * entries;
}

bool fitsPiece(const GuiControl& c, int row) {
  const SkinPiece& p = skinPieces[row];
  return c.width * c.height <= p.width * p.height;
}

// The three layers of a button state: base (alpha ignored), frame, face.
void composeLayers(std::uint8_t* out, const std::uint8_t* base, const std::uint8_t* frame,
                   const std::uint8_t* face, std::ptrdiff_t pixels) {
  for (std::ptrdiff_t i = 0; i < pixels; ++i, out += 3) {
    const std::uint8_t* b = base + 4 * i;
    const std::uint8_t* f = frame + 4 * i;
    const int fa = f[3];
    const int ca = face ? face[4 * i + 3] : 0;
    for (int k = 0; k < 3; ++k) {
      const int inner = (b[k] * (255 - fa) + f[k] * fa) / 255;
      const int top = face ? face[4 * i + k] : 0;
      out[k] = static_cast<std::uint8_t>((top * ca + inner * (255 - ca)) / 255);
    }
  }
}

int baseRow(int width, int style, bool toggle) {
  const int first = width == SMALL_BUTTON_WIDTH ? SKIN_BASE28_STYLE1 : SKIN_BASE36_STYLE1;
  if (style == 1) return first;
  if (style == 2 && !toggle) return first + 1;
  if (style == 4) return first + 2;
  return first + 3;
}

int frameRow(int width) {
  return width == SMALL_BUTTON_WIDTH ? SKIN_FRAME28_NORMAL : SKIN_FRAME36_NORMAL;
}

// A left cap, the middle column repeated and a right cap, row by row, for
// `rows` rows; bytes a pixel 3 (RGB) or 1 (mask). Written at the given row
// of an image `width` pixels wide.
void composeCapped(std::uint8_t* out, int width, int rows, int bytes, const std::uint8_t* left,
                   const std::uint8_t* middle, const std::uint8_t* right) {
  if (!left || !middle || !right) return;
  for (int r = 0; r < rows; ++r) {
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(r) * width * bytes;
    const int leftCols = std::min(CAP, width);
    std::memcpy(row, left + r * CAP * bytes, static_cast<std::size_t>(leftCols) * bytes);
    for (int x = CAP; x < width - CAP; ++x) std::memcpy(row + x * bytes, middle + r * bytes, bytes);
    if (width >= 2 * CAP)
      std::memcpy(row + (width - CAP) * bytes, right + r * CAP * bytes, static_cast<std::size_t>(CAP) * bytes);
  }
}

// The label pieces of a state: 0 normal, 1 hover, 2 pressed, 3 mask.
void labelPieces(int state, const std::uint8_t* out[3]) {
  out[0] = skinPiece(SKIN_LABEL_NORMAL_LEFT + state);
  out[1] = skinPiece(SKIN_LABEL_NORMAL_MIDDLE + state);
  out[2] = skinPiece(SKIN_LABEL_NORMAL_RIGHT + state);
}
void checkedEntryPieces(int k, const std::uint8_t* out[3]) {
  out[0] = skinPiece(SKIN_ENTRY_CHECKED_LEFT + k);
  out[1] = skinPiece(SKIN_ENTRY_CHECKED_MIDDLE + k);
  out[2] = skinPiece(SKIN_ENTRY_CHECKED_RIGHT + k);
}
void composeFrom(std::uint8_t* out, const GuiControl& c, int bytes, const std::uint8_t* const p[3]) {
  composeCapped(out, c.width, std::min(c.height, 32), bytes, p[0], p[1], p[2]);
}

std::uint32_t labelColour(int which) {
  const std::uint8_t* p = labelTextColors + 3 * which;
  return packRgb(p[0], p[1], p[2]);
}

// Draws a label into an RGB image `times` times in the colour, restoring the
// font's colour afterwards.
void drawLabel(std::uint8_t* image, int width, int height, const char16_t* text, int n, int x,
               int y, std::uint32_t colour, int times = 1) {
  char16_t buffer[256];
  n = std::min(n, 255);
  std::memcpy(buffer, text, static_cast<std::size_t>(n) * sizeof(char16_t));
  buffer[n] = 0;
  const std::uint32_t saved = smallFont.color;
  smallFont.color = colour;
  for (int i = 0; i < times; ++i) drawTextToImage(&smallFont, image, width, height, buffer, x, y);
  smallFont.color = saved;
}

int labelLength(const char16_t* text) {
  int n = 0;
  while (text && text[n] && text[n] != LABEL_SEPARATOR) ++n;
  return n;
}

// Characters kept of a label so that it is no wider than the limit.
int shortenTo(const char16_t* text, int n, int limit) {
  while (n > 0 && textWidthN(&smallFont, text, n) > limit) --n;
  return n;
}

int tabImages(int id, const char16_t* label, int firstRow, int yOffset) {
  GuiControl* c = controlIn(mainPanel, id);
  if (!c) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  if (!ownImages(*c, 0, 5, pixelCount(*c) * 3, images)) return -1;
  const SkinPiece rows[3] = {skinPieces[firstRow], skinPieces[firstRow + 1], skinPieces[firstRow + 2]};
  const int n = labelLength(label);
  const int x = c->width / 2 - textWidthN(&smallFont, label, n) / 2;
  const int y = (c->height - smallFont.height - yOffset) / 2;
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) {
    const SkinPiece& p = rows[std::min(i, 2)];
    std::uint8_t* out = images[i];
    std::memset(out, 0, static_cast<std::size_t>(pixelCount(*c)) * 3);
    for (int r = 0; r < std::min(c->height, p.height); ++r)
      std::memcpy(out + static_cast<std::ptrdiff_t>(r) * c->width * 3,
                  p.destination + static_cast<std::ptrdiff_t>(r) * p.width * 3,
                  static_cast<std::size_t>(std::min(c->width, p.width)) * 3);
    drawLabel(out, c->width, c->height, label, n, x, y, labelColour(i < 3 ? 0 : 1), i % 3 + 1);
  }
  return 0;
}

}  // namespace

int buildButtonImages(int id, GuiPanel* panel, const std::uint8_t* face1,
                      const std::uint8_t* face2, const std::uint8_t* face3, int style) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return -1;
  const int base = baseRow(c->width, style, false), frame = frameRow(c->width);
  if (!fitsPiece(*c, base)) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  if (!ownImages(*c, 0, 2, pixelCount(*c) * 3, images)) return -1;
  const std::uint8_t* faces[3] = {face1, face2, face3};
  for (int i = 0; i < 3; ++i)
    composeLayers(images[i], skinPiece(base), skinPiece(frame + i), faces[i], pixelCount(*c));
  return 0;
}

int buildToggleImages(GuiPanel* panel, int id, const std::uint8_t* const faces[6], int style) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return -1;
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i)
    if (!c->images[i]) return -1;
  const int base = baseRow(c->width, style, true), frame = frameRow(c->width);
  if (!fitsPiece(*c, base)) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  if (!ownImages(*c, 0, 5, pixelCount(*c) * 3, images)) return -1;
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i)
    composeLayers(images[i], skinPiece(base), skinPiece(frame + i % 3),
                  faces ? faces[i] : nullptr, pixelCount(*c));
  return 0;
}

void paintColorSwatch(int id, GuiPanel* panel, std::uint32_t color, int flags) {
  GuiControl* c = controlIn(panel, id);
  if (!c || !c->images[0] || !c->images[1] || !c->images[2]) return;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  if (!ownImages(*c, 0, 2, pixelCount(*c) * 3, images)) return;
  const int alpha = color >> 24, red = redOf(color), green = greenOf(color), blue = blueOf(color);
  const int cols = std::min(SWATCH_WIDTH, c->width), rows = std::min(SWATCH_ROWS, c->height);
  const std::uint8_t* frame = skinPiece(SKIN_SWATCH_FRAME);
  for (int i = 0; i < 3; ++i) {
    std::uint8_t* out = images[i];
    const std::uint8_t* face = skinPiece(SKIN_SWATCH_NORMAL + i);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        std::uint8_t* p = out + (static_cast<std::ptrdiff_t>(y) * c->width + x) * 3;
        if (flags & 1) {
          const int grey = ((x / CHECKER + y / CHECKER) & 1) ? CHECKER_GREY : 0;
          p[0] = blendChannel(red, grey, alpha);
          p[1] = blendChannel(green, grey, alpha);
          p[2] = blendChannel(blue, grey, alpha);
        } else {
          p[0] = static_cast<std::uint8_t>(red);
          p[1] = static_cast<std::uint8_t>(green);
          p[2] = static_cast<std::uint8_t>(blue);
        }
        for (const std::uint8_t* layer : {face, frame}) {
          if (!layer) continue;
          const std::uint8_t* l = layer + (static_cast<std::ptrdiff_t>(y) * SWATCH_WIDTH + x) * 4;
          for (int k = 0; k < 3; ++k) p[k] = blendChannel(l[k], p[k], l[3]);
        }
      }
  }
}

int buildSubTabImages(int id, const char16_t* label) {
  return tabImages(id, label, SKIN_SUB_TAB_NORMAL, 1);
}

int buildModeTabImages(int id, const char16_t* label) {
  return tabImages(id, label, SKIN_MODE_TAB_NORMAL, 5);
}

int setButtonLabel(int id, GuiPanel* panel, const char16_t* label) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  std::uint8_t* mask = nullptr;
  if (!ownImages(*c, 0, 2, pixelCount(*c) * 3, images) || !(mask = ownImage(c->mask, pixelCount(*c))))
    return -1;
  const std::uint8_t* pieces[3];
  const int n = labelLength(label);
  const int x = c->width / 2 - textWidthN(&smallFont, label, n) / 2;
  const int y = (c->height - smallFont.height - 5) / 2;
  for (int i = 0; i < 3; ++i) {
    labelPieces(i, pieces);
    composeFrom(images[i], *c, 3, pieces);
    drawLabel(images[i], c->width, c->height, label, n, x, y, labelColour(0));
  }
  labelPieces(3, pieces);
  composeFrom(mask, *c, 1, pieces);
  return 0;
}

int buildViewSwitchImages(const char16_t* firstLabel, const char16_t* secondLabel) {
  GuiControl* c = controlIn(mainPanel, VIEW_SWITCH_ID);
  if (!c) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  std::uint8_t* ownMask = nullptr;
  if (!ownImages(*c, 0, 5, pixelCount(*c) * 3, images) ||
      !(ownMask = ownImage(c->mask, pixelCount(*c))))
    return -1;
  const std::uint8_t* hover[3];
  const std::uint8_t* pressed[3];
  const std::uint8_t* mask[3];
  labelPieces(1, hover);
  labelPieces(2, pressed);
  labelPieces(3, mask);
  const std::uint8_t* secondHover[3] = {skinPiece(SKIN_SWITCH_SECOND_HOVER_LEFT),
                                        skinPiece(SKIN_SWITCH_SECOND_HOVER_MIDDLE),
                                        skinPiece(SKIN_SWITCH_SECOND_HOVER_RIGHT)};
  const std::uint8_t* second[3] = {skinPiece(SKIN_SWITCH_SECOND_LEFT),
                                   skinPiece(SKIN_SWITCH_SECOND_MIDDLE),
                                   skinPiece(SKIN_SWITCH_SECOND_RIGHT)};
  const std::uint8_t* const* looks[STATE_IMAGE_COUNT] = {hover, pressed, pressed, secondHover, second, second};
  const int y = (c->height - smallFont.height - 5) / 2;
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) {
    composeFrom(images[i], *c, 3, looks[i]);
    const char16_t* label = i < 3 ? firstLabel : secondLabel;
    const int n = labelLength(label);
    drawLabel(images[i], c->width, c->height, label, n,
              c->width / 2 - textWidthN(&smallFont, label, n) / 2, y, labelColour(0));
  }
  composeFrom(ownMask, *c, 1, mask);
  smallFont.color = labelColour(0);
  return 0;
}

namespace {

// The entry pictures of a selector; `place` draws every label unshortened at
// a fixed x.
int choiceImages(GuiControl* c, const char16_t* labels, int entryCount, bool place) {
  if (!c || entryCount <= 0) return -1;
  const std::ptrdiff_t entryPixels = pixelCount(*c);
  std::uint8_t* images[STATE_IMAGE_COUNT];
  std::uint8_t* mask = nullptr;
  if (!ownImages(*c, 0, 5, entryPixels * entryCount * 3, images) ||
      !(mask = ownImage(c->mask, entryPixels * entryCount)))
    return -1;
  const int w = c->width, h = c->height, totalRows = h * entryCount;
  const std::uint8_t* pieces[3];
  const std::uint8_t* arrows[2] = {skinPiece(SKIN_SELECTOR_ARROW), skinPiece(SKIN_SELECTOR_ARROW_HOVER)};
  const std::uint32_t saved = smallFont.color;
  const char16_t* label = labels;
  for (int j = 0; j < entryCount; ++j) {
    const std::ptrdiff_t at = entryPixels * j;
    for (int i = 0; i < STATE_IMAGE_COUNT; ++i) {
      if (i < 3) labelPieces(i, pieces);
      else checkedEntryPieces(i - 3, pieces);
      std::uint8_t* out = images[i] + at * 3;
      composeFrom(out, *c, 3, pieces);
      if (i < 2 && arrows[i] && w >= ARROW_WIDTH)
        for (int r = 0; r < std::min(h, 32); ++r)
          std::memcpy(out + (static_cast<std::ptrdiff_t>(r) * w + w - ARROW_WIDTH) * 3,
                      arrows[i] + r * ARROW_WIDTH * 3, ARROW_WIDTH * 3);
    }
    labelPieces(3, pieces);
    composeFrom(mask + at, *c, 1, pieces);

    const int length = labelLength(label);
    const int y = (h - smallFont.height - 5) / 2 + j * h;
    if (place) {
      for (int i : {0, 1, 2, 4, 5})
        drawLabel(images[i], w, totalRows, label, length, PLACE_LABEL_X, y, labelColour(0));
      drawLabel(images[3], w, totalRows, label, length, PLACE_LABEL_X, y, CHECKED_ENTRY_TEXT);
    } else {
      const int openLimit = w - 14 < 20 ? w : w - 14;
      int n = shortenTo(label, length, openLimit);
      int x = w / 2 - textWidthN(&smallFont, label, n) / 2;
      for (int i : {2, 4, 5}) drawLabel(images[i], w, totalRows, label, n, x, y, labelColour(0));
      drawLabel(images[3], w, totalRows, label, n, x, y, CHECKED_ENTRY_TEXT);
      const int closedLimit = w - 40 < 20 ? w : w - 40;
      n = shortenTo(label, n, closedLimit);
      x = (w - 26) / 2 - textWidthN(&smallFont, label, n) / 2;
      for (int i : {0, 1}) drawLabel(images[i], w, totalRows, label, n, x, y, labelColour(0));
    }
    label += length;
    if (*label == LABEL_SEPARATOR) ++label;
  }
  smallFont.color = saved;
  return 0;
}

// A slot that still shows a skin piece is emptied without freeing: the
// piece is not the control's.
void freeSlot(const std::uint8_t*& slot) {
  if (slot && skinPieceBytesFrom(slot) == 0) alignedFree(const_cast<std::uint8_t*>(slot));
  slot = nullptr;
}

}  // namespace

int buildChoiceImages(int id, GuiPanel* panel, const char16_t* labels, int entryCount) {
  return choiceImages(controlIn(panel, id), labels, entryCount, false);
}

int buildPlaceChoiceImages(int id, const char16_t* labels, int entryCount) {
  return choiceImages(controlIn(placeSearchPanel, id), labels, entryCount, true);
}

void freeControlImages(int id, GuiPanel* panel) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return;
  for (int i = 0; i < 3; ++i) freeSlot(c->images[i]);
  freeSlot(c->mask);
}

void freeAllControlImages(int id, GuiPanel* panel) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return;
  for (auto& slot : c->images) freeSlot(slot);
  freeSlot(c->mask);
  if (c->valueTable) alignedFree(c->valueTable);
  c->valueTable = nullptr;
}

void freeMainControlImages(int id) {
  GuiControl* c = controlIn(mainPanel, id);
  if (!c) return;
  for (auto& slot : c->images) freeSlot(slot);
  freeSlot(c->mask);
}
