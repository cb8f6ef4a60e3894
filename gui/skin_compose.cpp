// The composers: state images of buttons, toggles, colour swatches, tabs,
// the view switch, label buttons and selectors, built from skin pieces and
// a text label, and the functions that free them.
#include "gui/gui_font.h"
#include "gui/gui_interactions.h"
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

// Where a selector's entry label goes: shortened to the open list's room
// (looks 2-5) and further to the closed control's, beside its arrow (looks
// 0 and 1). The place look draws every label whole at a fixed x.
struct EntryLabel {
  const char16_t* text = nullptr;
  int openLength = 0, openX = 0, closedLength = 0, closedX = 0;
};

EntryLabel entryLabel(const GuiControl& c, const char16_t* text, int length, bool placeLook) {
  if (placeLook) return {text, length, PLACE_LABEL_X, length, PLACE_LABEL_X};
  const int w = c.width;
  EntryLabel label;
  label.text = text;
  label.openLength = shortenTo(text, length, w - 14 < 20 ? w : w - 14);
  label.openX = w / 2 - textWidthN(&smallFont, text, label.openLength) / 2;
  label.closedLength = shortenTo(text, label.openLength, w - 40 < 20 ? w : w - 40);
  label.closedX = (w - 26) / 2 - textWidthN(&smallFont, text, label.closedLength) / 2;
  return label;
}

// Look 0-5 of entry j in a stack of `rows` rows of entries of the control's
// size: the label pieces (looks 0-2) or the checked-entry pieces (3-5), the
// arrow end on the closed looks 0 and 1, and the label.
void composeEntryLook(const GuiControl& c, int look, const EntryLabel& label, std::uint8_t* stack,
                      int rows, int j) {
  const int w = c.width, h = c.height;
  const std::uint8_t* pieces[3];
  if (look < 3) labelPieces(look, pieces);
  else checkedEntryPieces(look - 3, pieces);
  std::uint8_t* out = stack + pixelCount(c) * j * 3;
  composeFrom(out, c, 3, pieces);
  const std::uint8_t* arrow = look == 0   ? skinPiece(SKIN_SELECTOR_ARROW)
                              : look == 1 ? skinPiece(SKIN_SELECTOR_ARROW_HOVER)
                                          : nullptr;
  if (arrow && w >= ARROW_WIDTH)
    for (int r = 0; r < std::min(h, 32); ++r)
      std::memcpy(out + (static_cast<std::ptrdiff_t>(r) * w + w - ARROW_WIDTH) * 3,
                  arrow + r * ARROW_WIDTH * 3, ARROW_WIDTH * 3);
  const bool closed = look < 2;
  const int y = (h - smallFont.height - 5) / 2 + j * h;
  drawLabel(stack, w, rows, label.text, closed ? label.closedLength : label.openLength,
            closed ? label.closedX : label.openX, y, look == 3 ? CHECKED_ENTRY_TEXT : labelColour(0));
}

// The label of entry e of a text-keeping selector; empty outside its texts.
EntryLabel keptLabel(const GuiControl& c, int e) {
  const ChoiceEntryTexts& t = *c.entryTexts;
  if (e < 0 || e >= t.count) return entryLabel(c, t.text, 0, t.placeLook != 0);
  return entryLabel(c, t.text + t.starts[e], t.starts[e + 1] - t.starts[e], t.placeLook != 0);
}

// A copy of count "|"-joined labels with the start of each; null when memory
// is short.
ChoiceEntryTexts* copyEntryTexts(const char16_t* labels, int count, bool placeLook) {
  std::size_t characters = 0;
  const char16_t* label = labels;
  for (int j = 0; j < count; ++j) {
    const int length = labelLength(label);
    characters += static_cast<std::size_t>(length);
    label += length;
    if (label && *label == LABEL_SEPARATOR) ++label;
  }
  const std::size_t startsBytes = (static_cast<std::size_t>(count) + 1) * sizeof(std::int32_t);
  const std::size_t bytes = sizeof(ChoiceEntryTexts) + startsBytes + characters * sizeof(char16_t);
  auto* block = static_cast<std::uint8_t*>(alignedAlloc(static_cast<std::ptrdiff_t>(bytes)));
  if (!block) return nullptr;
  auto* t = reinterpret_cast<ChoiceEntryTexts*>(block);
  auto* starts = reinterpret_cast<std::int32_t*>(block + sizeof(ChoiceEntryTexts));
  auto* text = reinterpret_cast<char16_t*>(block + sizeof(ChoiceEntryTexts) + startsBytes);
  t->count = count;
  t->pictured = -1;
  t->placeLook = placeLook ? 1 : 0;
  t->starts = starts;
  t->text = text;
  std::int32_t at = 0;
  label = labels;
  for (int j = 0; j < count; ++j) {
    const int length = labelLength(label);
    starts[j] = at;
    if (length > 0) std::memcpy(text + at, label, static_cast<std::size_t>(length) * sizeof(char16_t));
    at += length;
    label += length;
    if (label && *label == LABEL_SEPARATOR) ++label;
  }
  starts[count] = at;
  return t;
}

// A selector too long to drop down: its texts, one entry's images and mask.
int textKeepingImages(GuiControl& c, const char16_t* labels, int entryCount, bool placeLook) {
  ChoiceEntryTexts* texts = copyEntryTexts(labels, entryCount, placeLook);
  if (!texts) return -1;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  std::uint8_t* mask = nullptr;
  if (!ownImages(c, 0, 5, pixelCount(c) * 3, images) || !(mask = ownImage(c.mask, pixelCount(c)))) {
    alignedFree(texts);
    return -1;
  }
  freeChoiceEntryTexts(c);
  c.entryTexts = texts;
  const std::uint8_t* pieces[3];
  labelPieces(3, pieces);
  composeFrom(mask, c, 1, pieces);
  pictureSelectedEntry(c);
  return 0;
}

// A slot that still shows a skin piece is emptied without freeing: the
// piece is not the control's.
void freeSlot(const std::uint8_t*& slot) {
  if (slot && skinPieceBytesFrom(slot) == 0) alignedFree(const_cast<std::uint8_t*>(slot));
  slot = nullptr;
}

// The entry pictures of a selector, every entry's when its list can drop
// down in the main window; `placeLook` draws every label unshortened at a
// fixed x.
int choiceImages(GuiControl* c, const char16_t* labels, int entryCount, bool placeLook) {
  if (!c || entryCount <= 0) return -1;
  if (!dropDownFits(*c, entryCount, mainWindow)) return textKeepingImages(*c, labels, entryCount, placeLook);
  if (c->entryTexts) {  // its images hold one entry: the stack needs new ones
    freeChoiceEntryTexts(*c);
    for (auto& slot : c->images) freeSlot(slot);
    freeSlot(c->mask);
  }
  const std::ptrdiff_t entryPixels = pixelCount(*c);
  std::uint8_t* images[STATE_IMAGE_COUNT];
  std::uint8_t* mask = nullptr;
  if (!ownImages(*c, 0, 5, entryPixels * entryCount * 3, images) ||
      !(mask = ownImage(c->mask, entryPixels * entryCount)))
    return -1;
  const int totalRows = c->height * entryCount;
  const std::uint8_t* pieces[3];
  labelPieces(3, pieces);
  const char16_t* label = labels;
  for (int j = 0; j < entryCount; ++j) {
    const int length = labelLength(label);
    const EntryLabel placed = entryLabel(*c, label, length, placeLook);
    for (int i = 0; i < STATE_IMAGE_COUNT; ++i) composeEntryLook(*c, i, placed, images[i], totalRows, j);
    composeFrom(mask + entryPixels * j, *c, 1, pieces);
    label += length;
    if (label && *label == LABEL_SEPARATOR) ++label;
  }
  return 0;
}

}  // namespace

const std::uint8_t* choiceEntryImage(const GuiControl& c, int entry, int look, std::uint8_t* scratch) {
  if (entry < 0 || look < 0 || look >= STATE_IMAGE_COUNT) return nullptr;
  if (!c.entryTexts) return c.images[look] ? c.images[look] + pixelCount(c) * entry * 3 : nullptr;
  if (!scratch) return nullptr;
  std::memset(scratch, 0, static_cast<std::size_t>(pixelCount(c)) * 3);
  composeEntryLook(c, look, keptLabel(c, entry), scratch, c.height, 0);
  return scratch;
}

void pictureSelectedEntry(GuiControl& c) {
  if (!c.entryTexts || c.kind != KIND_CHOICE || c.entryTexts->pictured == c.selected) return;
  for (const std::uint8_t* image : c.images)
    if (!image) return;
  const EntryLabel label = keptLabel(c, c.selected);
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) {
    // Images of a text-keeping selector are its own (textKeepingImages).
    auto* out = const_cast<std::uint8_t*>(c.images[i]);
    std::memset(out, 0, static_cast<std::size_t>(pixelCount(c)) * 3);
    composeEntryLook(c, i, label, out, c.height, 0);
  }
  c.entryTexts->pictured = c.selected;
}

void freeChoiceEntryTexts(GuiControl& c) {
  alignedFree(c.entryTexts);
  c.entryTexts = nullptr;
}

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
  freeChoiceEntryTexts(*c);
}

void freeAllControlImages(int id, GuiPanel* panel) {
  GuiControl* c = controlIn(panel, id);
  if (!c) return;
  for (auto& slot : c->images) freeSlot(slot);
  freeSlot(c->mask);
  freeChoiceEntryTexts(*c);
  if (c->valueTable) alignedFree(c->valueTable);
  c->valueTable = nullptr;
}

void freeMainControlImages(int id) {
  GuiControl* c = controlIn(mainPanel, id);
  if (!c) return;
  for (auto& slot : c->images) freeSlot(slot);
  freeSlot(c->mask);
  freeChoiceEntryTexts(*c);
}
