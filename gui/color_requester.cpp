/*
 * Runs the colour dialog. showColorRequester loads the caller's bytes into colorState, builds the
 * panel and handles events until Ok or Cancel. The knob and field callbacks store their change in
 * colorState, bring the two colour models into step and call drawColorField, which repaints field,
 * preview and knobs from that state. running points at the dialog on showColorRequester's stack
 * and switches the drawing on, so it is set before the first drawColorField and put back before
 * the dialog closes.
 */
#include "gui/color_requester.h"

#include "gui/blit.h"
#include "gui/color_model.h"
#include "gui/color_requester_rows.h"
#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Outlives the dialog: a requester opened on a grey starts with the hue last used.
ColorRequesterState colorState;

namespace {

// Places inside the box.
constexpr int FIELD_X = 15, FIELD_Y = 41, FIELD_SIZE = 141;
constexpr int PREVIEW_X = 20, PREVIEW_Y = 221, PREVIEW_WIDTH = 93, PREVIEW_HEIGHT = 24;
constexpr int CHECKER = 6, CHECKER_GREY = 128;
// These follow from the field's own numbers and must move with them: 15 + 38 = 53, 41 + 38 = 79,
// and 101 - 38 + 1 = 64 pixels.
constexpr int SQUARE_X = 53, SQUARE_Y = 79, SQUARE_SIZE = 64;
// Inside the field.
constexpr int SQUARE_FIRST = 38, SQUARE_LAST = 101;
constexpr double RING_CENTRE = 70.5, RING_INNER = 48.0, RING_OUTER = 64.0;
constexpr double MARKER_RADIUS = 55.0;
constexpr int MARKER_SIZE = 11, MARKER_STRIDE = 12;
// The preview's frame: the skin's left cap, middle and right cap (RGBA,
// the frame in their top rows).
constexpr int FRAME_CAP = 16;
constexpr int FRAME_LEFT = 470, FRAME_MIDDLE = 471, FRAME_RIGHT = 472;
constexpr double PI = 3.14159265358979323846;

GuiDialog* running = nullptr;

int extraHeight() { return (colorState.mode & COLOR_MODE_TRANSPARENCY) ? TRANSPARENCY_EXTRA : 0; }

void updateAfterChange() {
  if (mainWindow) updateWindowNow(mainWindow);
}

void drawPreviewFrame(int x, int y) {
  auto* frame = static_cast<std::uint8_t*>(alignedAlloc(PREVIEW_WIDTH * PREVIEW_HEIGHT * 4));
  if (!frame) return;  // the preview goes without its frame
  const std::uint8_t* left = skinPiece(FRAME_LEFT);
  const std::uint8_t* middle = skinPiece(FRAME_MIDDLE);
  const std::uint8_t* right = skinPiece(FRAME_RIGHT);
  for (int row = 0; row < PREVIEW_HEIGHT; ++row)
    for (int col = 0; col < PREVIEW_WIDTH; ++col) {
      // Columns 16 to 76 repeat the middle piece, of which one pixel per row is read; column 77
      // starts the right cap at its own column 0.
      const std::uint8_t* source =
          col < FRAME_CAP ? left + (row * FRAME_CAP + col) * 4
          : col >= PREVIEW_WIDTH - FRAME_CAP
              ? right + (row * FRAME_CAP + col - (PREVIEW_WIDTH - FRAME_CAP)) * 4
              : middle + row * 4;
      std::memcpy(frame + (row * PREVIEW_WIDTH + col) * 4, source, 4);
    }
  drawImage(nullptr, frame, mainWindow, x, y, PREVIEW_WIDTH, PREVIEW_HEIGHT, BLIT_RGBA);
  alignedFree(frame);
}

void drawPreview(const GuiDialog& dialog) {
  const int x = dialog.x + PREVIEW_X, y = dialog.y + PREVIEW_Y + extraHeight();
  const ColorRequesterState& s = colorState;
  if (s.mode & COLOR_MODE_TRANSPARENCY) {
    // 93 pixels take 16 checks across, the last cut to 93 - 90 = 3 pixels. The checks go into the
    // background first because the blend after the loop mixes the colour with what the background
    // holds.
    for (int row = 0; row * CHECKER < PREVIEW_HEIGHT; ++row)
      for (int col = 0; col * CHECKER < PREVIEW_WIDTH; ++col) {
        const int grey = (row + col) % 2 == 0 ? CHECKER_GREY : 0;
        const int w = std::min(CHECKER, PREVIEW_WIDTH - col * CHECKER);
        const int h = std::min(CHECKER, PREVIEW_HEIGHT - row * CHECKER);
        blendRectIntoBackground(mainWindow, x + col * CHECKER, y + row * CHECKER, w, h, grey, grey,
                                grey, 255);
      }
    blendRectOverBackground(mainWindow, x, y, PREVIEW_WIDTH, PREVIEW_HEIGHT, s.red, s.green, s.blue,
                            s.alpha);
  } else {
    fillRect(mainWindow, x, y, PREVIEW_WIDTH, PREVIEW_HEIGHT, s.red, s.green, s.blue);
  }
  drawPreviewFrame(x, y);
}

void drawSquare(const GuiDialog& dialog) {
  auto* square = static_cast<std::uint8_t*>(alignedAlloc(SQUARE_SIZE * SQUARE_SIZE * 3));
  if (!square) return;
  for (int row = 0; row < SQUARE_SIZE; ++row)
    for (int col = 0; col < SQUARE_SIZE; ++col) {
      // Saturation falls from 255 at the left to 3 at the right, and value likewise from top to
      // bottom. setFromSquare inverts this, so the two formulas must change together.
      const RgbColor c = rgbFromHsv(colorState.hue, 255 - 4 * col, 255 - 4 * row);
      std::uint8_t* p = square + (row * SQUARE_SIZE + col) * 3;
      p[0] = static_cast<std::uint8_t>(c.red);
      p[1] = static_cast<std::uint8_t>(c.green);
      p[2] = static_cast<std::uint8_t>(c.blue);
    }
  drawImage(nullptr, square, mainWindow, dialog.x + SQUARE_X, dialog.y + SQUARE_Y, SQUARE_SIZE,
            SQUARE_SIZE, BLIT_RGB);
  alignedFree(square);
}

void drawMarker(int piece, int mask, int x, int y) {
  drawImage(skinPiece(mask), skinPiece(piece), mainWindow, x, y, MARKER_STRIDE, MARKER_SIZE, BLIT_RGB);
}

void drawMarkers(const GuiDialog& dialog) {
  const ColorRequesterState& s = colorState;
  // The offsets put the marker's sixth pixel on the point: for saturation 255 the marker starts at
  // x 48, and 48 + 5 = 53 is the square's first column.
  drawMarker(SKIN_SQUARE_MARKER, SKIN_SQUARE_MARKER_MASK, dialog.x + 48 + (255 - s.saturation) / 4,
             dialog.y + 74 + (255 - s.value) / 4);
  // Hue 0 is at the top, where the angle is -90 degrees; as y grows downwards, rising hues run
  // clockwise. Hue 0 puts the marker at y 36 + 15 = 51, again 5 above its point, 41 + 15 = 56.
  const double a = (s.hue - 90) * PI / 180.0;
  drawMarker(SKIN_RING_MARKER, SKIN_RING_MARKER_MASK,
             dialog.x + 10 + static_cast<int>(MARKER_RADIUS * std::cos(a) + RING_CENTRE),
             dialog.y + 36 + static_cast<int>(MARKER_RADIUS * std::sin(a) + RING_CENTRE));
}

void showKnobValues() {
  const ColorRequesterState& s = colorState;
  // The order has to match the ids counted up from CR_KNOB_FIRST and CR_VALUE_FIRST. Alpha comes
  // last so that the loop can stop before it when transparency is off.
  const int values[] = {s.red, s.green, s.blue, s.hue, s.saturation, s.value, s.alpha};
  const int knobs = (s.mode & COLOR_MODE_TRANSPARENCY) ? COLOR_KNOBS + 1 : COLOR_KNOBS;
  for (int i = 0; i < knobs; ++i) {
    setControlValue(CR_KNOB_FIRST + i, running->panel, values[i]);
    drawControlNumber(CR_VALUE_FIRST + i, values[i]);
  }
}

void setFromSquare(int dx, int dy) {
  // A drag that leaves the square changes nothing until it comes back; the values are not clamped
  // to the edge.
  if (!insideColorSquare(dx, dy)) return;
  colorState.saturation = 407 - 4 * dx;
  colorState.value = 407 - 4 * dy;
  hsvToRgb(colorState.value, colorState.saturation);
  drawColorField();
  updateAfterChange();
}

void setFromRing(int dx, int dy) {
  const int hue = ringHueAt(dx, dy);
  if (hue < 0) return;
  colorState.hue = hue;
  hsvToRgb(colorState.value, colorState.saturation);
  drawColorField();
  updateAfterChange();
}

void followField(int dx, int dy) {
  if (colorState.target == TARGET_SQUARE) setFromSquare(dx, dy);
  else setFromRing(dx, dy);
}

}  // namespace

void hsvToRgb(int value, int saturation) {
  const RgbColor c = rgbFromHsv(colorState.hue, saturation, value);
  colorState.red = c.red;
  colorState.green = c.green;
  colorState.blue = c.blue;
}

void rgbToHsv(int red, int green, int blue) {
  const HsvColor c = hsvFromRgb(red, green, blue, colorState.hue);
  colorState.hue = c.hue;
  colorState.saturation = c.saturation;
  colorState.value = c.value;
}

// The RGB knobs recompute HSV, and the HSV knobs RGB, before the redraw, because drawColorField
// sets the knobs of both models from colorState.
void onColorRedChanged(GuiControl*, int, int value) {
  colorState.red = value;
  rgbToHsv(colorState.red, colorState.green, colorState.blue);
  drawColorField();
}
void onColorGreenChanged(GuiControl*, int, int value) {
  colorState.green = value;
  rgbToHsv(colorState.red, colorState.green, colorState.blue);
  drawColorField();
}
void onColorBlueChanged(GuiControl*, int, int value) {
  colorState.blue = value;
  rgbToHsv(colorState.red, colorState.green, colorState.blue);
  drawColorField();
}
void onColorHueChanged(GuiControl*, int, int value) {
  colorState.hue = value;
  hsvToRgb(colorState.value, colorState.saturation);
  drawColorField();
}
void onColorSaturationChanged(GuiControl*, int, int value) {
  colorState.saturation = value;
  hsvToRgb(colorState.value, colorState.saturation);
  drawColorField();
}
void onColorValueChanged(GuiControl*, int, int value) {
  colorState.value = value;
  hsvToRgb(colorState.value, colorState.saturation);
  drawColorField();
}
void onColorAlphaChanged(GuiControl*, int, int value) {
  colorState.alpha = value;
  rgbToHsv(colorState.red, colorState.green, colorState.blue);
  drawColorField();
}

bool insideColorSquare(int dx, int dy) {
  return dx >= SQUARE_FIRST && dx <= SQUARE_LAST && dy >= SQUARE_FIRST && dy <= SQUARE_LAST;
}

int ringHueAt(double dx, double dy) {
  const double c = dx - RING_CENTRE, y = dy - RING_CENTRE;
  const double r = std::sqrt(c * c + y * y);
  // Past this test r is at least 48, so c / r cannot divide by zero. The square's farthest corner
  // is about 46 from the centre, so square and ring do not overlap.
  if (!(r >= RING_INNER && r < RING_OUTER)) return -1;
  double g = std::asin(c / r) * 180.0 / PI;
  // asin only tells left from right, so the sign of y picks the upper or lower half. Point (70,
  // 15) has c = -0.5, y = -55.5 and g about -0.5, giving hue 359; (70, 126) has y = 55.5 and gives
  // 180.
  if (g >= 0 && y >= 0) g = 180.0 - g;
  else if (g < 0) g = y <= 0 ? g + 360.0 : 180.0 - g;
  return static_cast<int>(g);
}

void drawColorField() {
  if (!running || !mainWindow) return;
  const GuiDialog& dialog = *running;
  // The field image goes first because it paints over the old markers; the markers go last so that
  // the square does not cover the one on it.
  drawImage(nullptr, skinPiece(SKIN_COLOR_FIELD), mainWindow, dialog.x + FIELD_X, dialog.y + FIELD_Y,
            FIELD_SIZE, FIELD_SIZE, BLIT_RGB);
  drawPreview(dialog);
  drawSquare(dialog);
  drawMarkers(dialog);
  showKnobValues();
}

void pressColorField(GuiControl*, int, int, int mouseX, int mouseY, int fieldX, int fieldY, int) {
  const int dx = mouseX - fieldX, dy = mouseY - fieldY;
  // A press outside both parts selects the ring: nothing changes yet, but a drag that then enters
  // the ring sets the hue.
  colorState.target = insideColorSquare(dx, dy) ? TARGET_SQUARE : TARGET_RING;
  followField(dx, dy);
}

void dragColorField(GuiControl*, int, int, int mouseX, int mouseY, int fieldX, int fieldY, int) {
  followField(mouseX - fieldX, mouseY - fieldY);
}

int showColorRequester(int mode, std::uint8_t* colour, int windowWidth, int windowHeight) {
  if (!colour || !mainWindow) return -1;
  ColorRequesterState& s = colorState;
  s.mode = mode;
  const int extra = extraHeight();
  GuiDialog dialog;
  openDialog(dialog);
  s.blue = colour[0], s.green = colour[1], s.red = colour[2];
  if (extra) s.alpha = colour[3];
  centreDialogBox(dialog, windowWidth, windowHeight, COLOR_REQUESTER_WIDTH,
                  COLOR_REQUESTER_HEIGHT + extra);
  if (createDialogPanel(dialog, COLOR_REQUESTER_CAPACITY) != 0) return -1;
  // The outer pointers are replaced only once the panel exists, so the early returns leave them as
  // they were.
  GuiDialog* outer = running;
  GuiPanel* outerPanel = colorRequesterPanel;
  running = &dialog;
  colorRequesterPanel = dialog.panel;
  addDialogRows(dialog, colorRequesterRows, COLOR_REQUESTER_ROW_COUNT);
  if (extra) {
    addDialogRows(dialog, colorTransparencyRows, COLOR_TRANSPARENCY_ROW_COUNT);
    for (const int id : {CR_OK, CR_CANCEL}) {
      const int index = findControl(dialog.panel, id);
      if (index >= 0) dialog.panel->controls[index].y += extra;
    }
  }

  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 338, 172 + extra);
  drawDialogPanel(dialog, 10, 217 + extra, 338, 32);
  rgbToHsv(s.red, s.green, s.blue);
  drawColorField();
  drawDialogRowTexts(dialog, colorRequesterRows, COLOR_REQUESTER_ROW_COUNT);
  if (extra) drawDialogRowTexts(dialog, colorTransparencyRows, COLOR_TRANSPARENCY_ROW_COUNT);
  showDialogControls(dialog);

  // -1 means still open here, so the loop ends only with 0 or 1. The caller's bytes are written on
  // Ok alone; until then changes live in colorState.
  int result = -1;
  while (result == -1) {
    const GuiEvent event = waitDialogEvent(dialog);
    if (isButtonRelease(dialog, event, CR_OK)) {
      colour[0] = static_cast<std::uint8_t>(s.blue);
      colour[1] = static_cast<std::uint8_t>(s.green);
      colour[2] = static_cast<std::uint8_t>(s.red);
      if (extra) colour[3] = static_cast<std::uint8_t>(s.alpha);
      result = 0;
    } else if (isButtonRelease(dialog, event, CR_CANCEL)) {
      result = 1;
    } else if (event.code == EVENT_LEFT_RELEASE) {
      const int id = dialogControlId(dialog, event.control);
      if (!stepDialogKnob(dialog, colorRequesterRows, COLOR_REQUESTER_ROW_COUNT, id) && extra)
        stepDialogKnob(dialog, colorTransparencyRows, COLOR_TRANSPARENCY_ROW_COUNT, id);
    }
  }
  // running points at the local dialog, which is gone after the return, so the outer one must be
  // current again by then.
  running = outer;
  colorRequesterPanel = outerPanel;
  closeDialog(dialog);
  return result;
}
