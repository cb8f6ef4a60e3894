/*
 * Paints controls into a window's front buffer from the state images, masks and fade values in
 * their records. drawControl drops hidden controls and picks a painter by kind and disabled flag;
 * the image painters share paintPixels, which clips and blends, and supply only the colour of a
 * pixel. Captions and numbers are separate calls that clear a control's rectangle before aligning
 * text in it. installDrawingHooks passes painters, text metrics and skin images to guiHost.
 */
#include "gui/control_paint.h"

#include "gui/blit.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/label_record.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/text_format.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstring>

GuiPanel* colorRequesterPanel = nullptr;

namespace {

constexpr int SCROLL_FRAME_CORNER = 14;
// A divisor, not a bit count: disabled text mixes seven parts background with one part text
// colour, and those weights must add up to this value.
constexpr int TEXT_SHIFT_DISABLED = 8;

// Knobs are told apart before this test in drawControl; an enabled control of another kind that
// gets false here is not painted.
bool fadesBetweenImages(int kind) {
  switch (kind) {
    case KIND_BUTTON: case KIND_TOGGLE: case KIND_RADIO: case KIND_CHOICE: case KIND_MODE_TAB:
    // Kinds the program never makes share the rule.
    case KIND_DRAG_BAR: case KIND_IMAGE_GRID: case KIND_CLICK_AREA: case KIND_HOVER_AREA:
    case KIND_MOUSE_LOOK:
      return true;
    default:
      return false;
  }
}

// The two images to fade between and the weight of the second.
struct FadePair {
  const std::uint8_t* first;
  const std::uint8_t* second;
  int weight;
};

// Fade 0-100 runs from the first image to the second and 101-200 from the second to the third;
// checked controls use images 3-5. A checked control at fade 150 gives images 4 and 5 at weight
// 50. Fade 100 shows the middle image alone, so the change of pair causes no jump.
FadePair choosePair(const GuiControl& c) {
  const int base = c.checked ? 3 : 0;
  const int t = std::clamp(c.fade, 0, 200);
  if (t <= 100) return {c.images[base], c.images[base + 1], t};
  return {c.images[base + 1], c.images[base + 2], t - 100};
}

// Offset of the selected entry in a choice's image stack, in pixels; -1 when
// the entry lies outside the stack.
std::ptrdiff_t entryOffset(const GuiControl& c) {
  // groupIndex is the number of columns here; the floor of 1 keeps the division below from
  // dividing by zero.
  const int columns = std::max(1, c.groupIndex);
  if (c.selected < 0 || c.selected >= std::max(1, c.groupSize)) return -1;
  if (c.entryTexts) return 0;  // its images show the selected entry alone
  const int row = c.selected / columns, column = c.selected - row * columns;
  // Counted in pixels, which callers multiply by 3 for bytes. With 3 columns of 20 x 10 entries,
  // entry 4 is row 1, column 1: (10 * 3 * 1 + 1) * 20 = 620, a full row of entries (600) plus one
  // entry's width.
  return (static_cast<std::ptrdiff_t>(c.height) * columns * row + column) * c.width;
}

// Entries of a choice lie side by side in its image, so stepping down one line crosses all
// columns, not just the control's width.
int rowStride(const GuiControl& c) {
  return c.kind == KIND_CHOICE ? std::max(1, c.groupIndex) * c.width : c.width;
}

void invalidateControl(GuiWindow* window, const GuiControl& c) {
  invalidateRect(window, c.x, c.y, c.width, c.height);
}

// Writes colour(k, pixel index) over every pixel of the control's rectangle,
// opaque or blended by the mask byte at the same place.
template <typename Colour>
void paintPixels(GuiWindow* window, const GuiControl& c, const std::uint8_t* mask,
                 std::ptrdiff_t offset, int stride, Colour colour) {
  // Only the loop bounds are clipped; image positions still count from c.x and c.y. A control at x
  // -3 therefore starts with its image column 3 at window column 0.
  ClipSpan s = clipToWindow(window, c.x, c.y, c.width, c.height);
  for (int y = s.y0; y < s.y1; ++y) {
    std::uint32_t* dst = frontRow(window, y);
    for (int x = s.x0; x < s.x1; ++x) {
      // The same index serves image and mask, offset included, so the mask of a knob strip or an
      // entry stack must cover the whole strip or stack, not one frame.
      const std::ptrdiff_t i = offset + static_cast<std::ptrdiff_t>(y - c.y) * stride + (x - c.x);
      int rgb[3];
      colour(i, rgb);
      if (mask) dst[x] = blendWord(dst[x], dst[x], rgb[0], rgb[1], rgb[2], mask[i]);
      else dst[x] = packRgb(rgb[0], rgb[1], rgb[2]);
    }
  }
}

void paintCrossFaded(GuiWindow* window, const GuiControl& c) {
  const FadePair pair = choosePair(c);
  // A missing image leaves the window as it was, with nothing marked for repaint.
  if (!pair.first || !pair.second) return;
  const std::ptrdiff_t offset = c.kind == KIND_CHOICE ? entryOffset(c) : 0;
  if (offset < 0) return;
  const std::uint8_t* mask = c.kind == KIND_MODE_TAB ? nullptr : c.mask;
  paintPixels(window, c, mask, offset, rowStride(c), [&](std::ptrdiff_t i, int rgb[3]) {
    for (int k = 0; k < 3; ++k) rgb[k] = crossFade(pair.first[3 * i + k], pair.second[3 * i + k], pair.weight);
  });
  invalidateControl(window, c);
}

// The fade is ignored, so a control disabled while hovered or pressed still shows its resting
// image.
void paintDisabled(GuiWindow* window, const GuiControl& c) {
  // The first image of the pair: normal or checked normal; a knob's top frame.
  const std::uint8_t* image = c.kind == KIND_ROTARY ? c.images[0] : c.images[c.checked ? 3 : 0];
  if (!image) return;
  const std::ptrdiff_t offset = c.kind == KIND_CHOICE ? entryOffset(c) : 0;
  if (offset < 0) return;
  const std::uint8_t* mask = c.kind == KIND_MODE_TAB ? nullptr : c.mask;
  paintPixels(window, c, mask, offset, rowStride(c), [&](std::ptrdiff_t i, int rgb[3]) {
    for (int k = 0; k < 3; ++k) rgb[k] = disabledGrey(image[3 * i + k]);
  });
  invalidateControl(window, c);
}

void paintKnob(GuiWindow* window, const GuiControl& c) {
  const std::uint8_t* strip = c.checked ? c.images[2] : c.images[0];
  // A knob needs its mask, whereas the other image painters treat a null mask as opaque.
  if (!strip || !c.mask) return;
  // knobFrame drops the sign and counts back from the last frame: with 8 frames, value 9 gives 7 -
  // 1 = 6, and for 2 x 1 frames the offset is 6 * 2 = 12 pixels.
  const std::ptrdiff_t offset =
      static_cast<std::ptrdiff_t>(knobFrame(c.value, c.frameSize)) * c.width * c.height;
  paintPixels(window, c, c.mask, offset, c.width, [&](std::ptrdiff_t i, int rgb[3]) {
    for (int k = 0; k < 3; ++k) rgb[k] = strip[3 * i + k];
  });
  invalidateControl(window, c);
}

// Each pixel is clipped by itself because the thumb is not drawn through paintPixels. Halving
// darkens the colour before the blend and leaves alpha alone: 255 becomes 127.
void blendAt(GuiWindow* window, int x, int y, const std::uint8_t* rgb, int alpha, bool halve) {
  if (x < 0 || y < 0 || x >= window->width || y >= window->height) return;
  std::uint32_t& d = frontRow(window, y)[x];
  const int div = halve ? 2 : 1;
  d = blendWord(d, d, rgb[0] / div, rgb[1] / div, rgb[2] / div, alpha);
}

void paintScrollBar(GuiWindow* window, const GuiControl& c) {
  const bool disabled = c.flags & FLAG_DISABLED;
  const bool horizontal = isHorizontal(c.orientation);
  if (!horizontal && !isVertical(c.orientation)) return;
  if (!disabled && (c.orientation == 0 || c.orientation == 1)) {
    const std::uint8_t* pieces[FRAME_PIECE_COUNT];
    for (int i = 0; i < FRAME_PIECE_COUNT; ++i) pieces[i] = skinPiece(SKIN_SCROLL_FRAME + i);
    // Orientation 0 gets a margin of 5 pixels left and right, 8 above and 10 below; orientation 1
    // swaps the axes, with 8 left, 10 right and 5 above and below.
    if (c.orientation == 0)
      drawNineSliceSolid(window, c.x - 5, c.y - 8, c.width + 10, c.height + 18, SCROLL_FRAME_CORNER,
                         frameCentreColor[0], frameCentreColor[1], frameCentreColor[2], FRAME_BOTH,
                         pieces);
    else
      drawNineSliceSolid(window, c.x - 8, c.y - 5, c.width + 18, c.height + 10, SCROLL_FRAME_CORNER,
                         frameCentreColor[0], frameCentreColor[1], frameCentreColor[2], FRAME_BOTH,
                         pieces);
  }
  const int cap = c.frameSize;
  const int length = horizontal ? c.width : c.height;
  // Only the length is worked out here. The place is read from c.thumbOffset, so
  // computeScrollThumb must have run since the position or size last changed.
  const int thumb = scrollThumbLength(length, scrollTotal(c), c.value, cap);
  const std::uint8_t *start = c.images[0], *middle = c.images[1], *end = c.images[2];
  const std::uint8_t *startMask = c.images[3], *middleMask = c.images[4], *endMask = c.images[5];
  // The frame may already be painted by now, so the bar is still marked for repaint.
  if (!start || !middle || !end || !startMask || !middleMask || !endMask) {
    invalidateControl(window, c);
    return;
  }
  const int across = horizontal ? c.height : c.width;
  for (int r = 0; r < across; ++r) {
    for (int k = 0; k < thumb; ++k) {
      // Along the bar: k; across it: r.
      const std::uint8_t* rgb;
      int alpha;
      if (k < cap) {
        // A horizontal cap image is cap pixels wide, a vertical one as wide as the bar. For cap
        // 12, bar thickness 16, k 5 and r 2, the index is 2 * 12 + 5 = 29 or 5 * 16 + 2 = 82.
        const int i = horizontal ? r * cap + k : k * across + r;
        rgb = start + 3 * i;
        alpha = startMask[i];
      } else if (k >= thumb - cap) {
        const int kk = k - (thumb - cap);
        const int i = horizontal ? r * cap + kk : kk * across + r;
        rgb = end + 3 * i;
        alpha = endMask[i];
      } else {
        // The middle image is a single slice across the bar, repeated for each step along it.
        rgb = middle + 3 * r;
        alpha = middleMask[r];
      }
      const int along = c.thumbOffset + k;
      if (horizontal) blendAt(window, c.x + along, c.y + r, rgb, alpha, disabled);
      else blendAt(window, c.x + r, c.y + along, rgb, alpha, disabled);
    }
  }
  invalidateControl(window, c);
}

void paintTextField(int index, GuiWindow* window, GuiControl* controls) {
  GuiControl& c = controls[index];
  const int f = c.frameSize;
  const int bg = c.backgroundColor;
  // The frame goes first, since its solid centre would cover the text.
  drawNineSliceSolid(window, c.x - f, c.y - f + 2, c.width + f, c.height + f, f, redOf(bg),
                     greenOf(bg), blueOf(bg), FRAME_FRONT, c.frameImages);
  drawTextFieldText(index, window, controls, c.font);
}

// The x of a text of the given width aligned in the rectangle by the flags;
// false when no alignment flag is set.
bool alignedX(int flags, int x, int width, int textW, int* out) {
  // Left wins over centre and centre over right if several flags are set. For x 100, width 80 and
  // a text 31 wide, centre gives 100 + 40 - 15 = 125 and right gives 149.
  if (flags & FLAG_ALIGN_LEFT) *out = x;
  else if (flags & FLAG_ALIGN_CENTRE) *out = x + width / 2 - textW / 2;
  else if (flags & FLAG_ALIGN_RIGHT) *out = x + width - textW;
  else return false;
  return true;
}

void drawAlignedText(const GuiControl& c, const char16_t* text, GuiFont* font) {
  // Recorded ahead of the early return, so a label counts as drawn even without a font or an
  // alignment flag.
  recordDrawnLabel(c);
  int x = 0;
  if (!font || !alignedX(c.flags, c.x, c.width, textWidth(font, text), &x)) return;
  drawText(font, mainWindow, text, x, c.y + (c.height - font->height) / 2);
}

GuiControl* controlIn(GuiPanel* panel, int id) {
  const int index = findControl(panel, id);
  return index < 0 ? nullptr : &panel->controls[index];
}

void copyBackground(GuiWindow* window, const GuiControl& c) {
  ClipSpan s = clipToWindow(window, c.x, c.y, c.width, c.height);
  for (int row = s.y0; row < s.y1; ++row)
    std::copy(backgroundRow(window, row) + s.x0, backgroundRow(window, row) + s.x1,
              frontRow(window, row) + s.x0);
  invalidateControl(window, c);
}

}  // namespace

int scrollThumbLength(int length, int total, int visible, int cap) {
  // The product is taken in 64 bits so that a long track times a large visible count cannot
  // overflow. An empty list fills the track.
  int thumb = total > 0 ? static_cast<int>(static_cast<long long>(length) * visible / total) : length;
  // Two caps and one middle pixel are the least that paintScrollBar can lay out: a track of 100
  // showing 1 of 1000 with cap 12 gives 0, raised to 25.
  if (thumb < 2 * cap + 1) thumb = 2 * cap + 1;
  else if (thumb > length) thumb = length;
  return thumb;
}

void drawControl(int index, GuiWindow* window, GuiControl* controls) {
  if (!window || !controls) return;
  GuiControl& c = controls[index];
  if (c.visible != 1) return;
  switch (c.kind) {
    case KIND_SCROLL_BAR: paintScrollBar(window, c); return;
    case KIND_TEXT_FIELD: paintTextField(index, window, controls); return;
    // These kinds have no face of their own; label text comes from drawControlLabel or
    // drawControlText.
    case KIND_FRAME: case KIND_HOT_AREA: case KIND_DRAG_AREA: case KIND_LABEL: case KIND_CODED_AREA:
      return;
    default: break;
  }
  // Must precede both branches below, because the disabled and the fading painter each read the
  // choice's images.
  if (c.kind == KIND_CHOICE) pictureSelectedEntry(c);
  if (c.flags & FLAG_DISABLED) paintDisabled(window, c);
  else if (c.kind == KIND_ROTARY) paintKnob(window, c);
  else if (fadesBetweenImages(c.kind)) paintCrossFaded(window, c);
}

// Controls are painted in array order, so a later one covers an earlier one where they overlap.
void drawPanel(GuiPanel* panel) {
  if (!panel) return;
  for (int i = 0; i < panel->count; ++i) drawControl(i, mainWindow, panel->controls);
}

void drawHoverOutline(int index, GuiWindow* window, GuiControl* controls) {
  if (!window || !controls || !window->frontBuffer || !window->background) return;
  const GuiControl& c = controls[index];
  const int e = std::clamp(c.fade, 0, 100);
  const std::uint8_t* o = window->outlineColor;
  auto put = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= window->width || y >= window->height) return;
    // Mixing starts from the background rather than the front buffer, so repeated draws do not
    // pile up and fade 0 puts the plain background back.
    const std::uint32_t b = backgroundRow(window, y)[x];
    std::uint32_t& d = frontRow(window, y)[x];
    d = (d & 0xFF000000u) | packRgb(crossFade(redOf(b), o[0], e), crossFade(greenOf(b), o[1], e),
                                    crossFade(blueOf(b), o[2], e));
  };
  // The outline lies one pixel outside the control: a 3 x 2 control at (20, 20) is ringed from
  // (19, 19) to (23, 22), and its inside is untouched.
  const int top = c.y - 1, bottom = c.y + c.height;
  for (int y = top; y <= bottom; ++y) {
    if (y == top || y == bottom) {
      for (int x = c.x - 1; x <= c.x + c.width; ++x) put(x, y);
    } else {
      put(c.x - 1, y);
      put(c.x + c.width, y);
    }
  }
  invalidateRect(window, c.x - 1, c.y - 1, c.width + 2, c.height + 2);
}

void drawControlLabel(GuiFont* font, GuiPanel* panel, int id, const char16_t* text, int red,
                      int green, int blue) {
  GuiControl* c = controlIn(panel, id);
  if (!c || !mainWindow) return;
  fillRect(mainWindow, c->x, c->y, c->width, c->height, red, green, blue);
  drawAlignedText(*c, text, font);
}

void drawControlText(GuiPanel* panel, int id, const char16_t* text, GuiFont* font) {
  GuiControl* c = controlIn(panel, id);
  if (!c || !mainWindow) return;
  // Restoring the background first removes the previous text, which would otherwise show through
  // the new one.
  copyBackground(mainWindow, *c);
  drawAlignedText(*c, text, font);
}

void drawControlNumber(int id, int number) {
  GuiControl* c = controlIn(colorRequesterPanel, id);
  if (!c || !mainWindow) return;
  // The longest int, -2147483648, takes 11 characters and a terminator.
  char16_t digits[16];
  formatText(digits, 16, u"%d", {number});
  copyBackground(mainWindow, *c);
  drawAlignedText(*c, digits, &smallFont);
}

void drawTextFieldText(int index, GuiWindow* window, GuiControl* controls, GuiFont* font) {
  if (!window || !controls) return;
  GuiControl& c = controls[index];
  const int f = c.frameSize;
  const int bg = c.backgroundColor;
  fillRect(window, c.x + f, c.y + f, c.width - 2 * f, c.height - 2 * f, redOf(bg), greenOf(bg),
           blueOf(bg));
  if (!c.text || !font) return;
  const int room = c.width - 2 * f;
  const int length = static_cast<int>(u16nlen(c.text, static_cast<std::size_t>(std::max(0, c.maxLength))));
  // For a text field, minimum holds the first visible character and maximum the caret. The
  // reference writes scrolling back into the control, so the view stays put between draws.
  int& first = c.minimum;
  const int cursor = std::clamp(c.maximum, 0, length);
  if (first > length || first < 0) first = 0;
  if (cursor < first) first = cursor;
  int shown = length - first;
  if (textWidthN(font, c.text + first, length - first) > room) {
    // Scrolls one character at a time until the caret falls within the shown run, which may
    // include one character crossing the edge. With room 80, characters 10 wide and the caret at
    // 36 of 36, each run is 9 long, so first stops at 27. The loop ends at the latest when first
    // reaches the caret.
    for (;;) {
      int n = 0, w = 0;
      while (first + n < length) {
        w += textWidthN(font, c.text + first + n, 1);
        ++n;
        if (w > room) break;
      }
      if (cursor >= first && cursor <= first + n) {
        shown = n;
        break;
      }
      first = cursor < first ? cursor : first + 1;
    }
  }
  // The font is shared with other text, so its colour is borrowed for this draw and given back at
  // the end.
  const std::uint32_t saved = font->color;
  const std::uint32_t tc = static_cast<std::uint32_t>(c.textColor);
  if (c.flags & FLAG_DISABLED) {
    font->color = packRgb((7 * redOf(bg) + redOf(tc)) / TEXT_SHIFT_DISABLED,
                          (7 * greenOf(bg) + greenOf(tc)) / TEXT_SHIFT_DISABLED,
                          (7 * blueOf(bg) + blueOf(tc)) / TEXT_SHIFT_DISABLED);
  } else {
    font->color = tc & 0xFFFFFF;
  }
  const int textW = textWidthN(font, c.text + first, shown);
  int x = 0;
  bool aligned = true;
  if (c.flags & FLAG_ALIGN_LEFT) x = c.x;
  else if (c.flags & FLAG_ALIGN_CENTRE) x = c.x + room / 2 - textW / 2;
  else if (c.flags & FLAG_ALIGN_RIGHT) x = c.x + c.width - 2 * f - textW;
  else aligned = false;
  if (aligned) drawTextN(font, window, c.text + first, shown, x, c.y + (c.height - font->height) / 2);
  font->color = saved;
}

void installDrawingHooks() {
  guiHost.drawControl = drawControl;
  guiHost.drawHoverOutline = drawHoverOutline;
  guiHost.restoreControlBackground = restoreControlBackground;
  guiHost.invertColumn = invertColumn;
  guiHost.drawNineSlice = drawNineSlice;
  guiHost.textWidthN = textWidthN;
  guiHost.fontHeight = fontHeight;
  // guiHost keeps the pointers skinPiece returns at this call; it does not ask again by itself.
  guiHost.knobStrip = skinPiece(SKIN_KNOB_STRIP);
  guiHost.knobActiveStrip = skinPiece(SKIN_KNOB_ACTIVE_STRIP);
  guiHost.knobMask = skinPiece(SKIN_KNOB_MASK);
  // Pieces are found by adding i to a base id, so each set must stay consecutive and in the order
  // the frame painters expect.
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) {
    guiHost.choiceFrame[i] = skinPiece(SKIN_LIST_FRAME + i);
    guiHost.textFieldFrame[i] = skinPiece(SKIN_SOLID_FRAME + i);
  }
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i)
    guiHost.stripScrollImages[i] = skinPiece(SKIN_STRIP_SCROLL + i);
}
