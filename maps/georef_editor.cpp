// The georeferencing editor.
//
// Sections: the layout; drawing the canvas; the mouse; the controls; the
// editor's run.
#include "maps/georef_editor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>

#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_interactions.h"
#include "gui/gui_panel.h"
#include "gui/raster.h"
#include "gui/ui_text.h"
#include "panels/value_text.h"
#include "maps/dialog_controls.h"
#include "maps/georef_canvas.h"
#include "maps/georef_geometry.h"
#include "platform/text_format.h"

// These four options live outside the session, so a choice made in one run of the editor is still
// set in the next. The area is a percentage from 0 to 100.
int georefAlphaArea = 20;
int georefAlphaEdge = 0;
int georefBoundaries = 0;
int georefCityNames = 0;

namespace {

// ---------------------------------------------------------------- the layout

constexpr int CONTROL_CAPACITY = 50;
// What the box needs beside and below the canvas. The canvas size is the main window's less these
// margins, and the box height adds its margin back.
constexpr int CANVAS_MARGIN_WIDTH = 36, CANVAS_MARGIN_HEIGHT = 220;
constexpr int CANVAS_X = 16, CANVAS_Y = 47;
// In percent; it belongs to the session, so each run starts from it again.
constexpr int START_OPACITY = 50;
constexpr int COORDINATE_LENGTH = 30;

// The four field ids must stay consecutive and in this order: coordinateText turns them into
// indices 0 to 3 by subtracting WEST_FIELD. Ids from 200 on are labels, with the fixed captions
// using the gaps.
enum GeorefControl {
  OK_ID = 100,
  CANCEL_ID = 101,
  TITLE_ID = 102,
  WEST_FIELD = 103,
  EAST_FIELD = 104,
  NORTH_FIELD = 105,
  SOUTH_FIELD = 106,
  CANVAS_ID = 107,
  ZOOM_IN = 108,
  ZOOM_OUT = 109,
  OPACITY_KNOB = 110,
  OPACITY_LESS = 111,
  OPACITY_MORE = 112,
  BOUNDARIES_TOGGLE = 113,
  ALPHA_EDGE_TOGGLE = 114,
  ALPHA_AREA_KNOB = 115,
  ALPHA_AREA_LESS = 116,
  ALPHA_AREA_MORE = 117,
  CITY_NAMES_TOGGLE = 118,
  LEVEL_LABEL = 201,
  ALPHA_AREA_VALUE = 204,
  OPACITY_VALUE = 206,
};

// Numbers for uiText. TEXT_PERCENT and TEXT_MAP_LEVEL are used as format strings that take one
// number.
enum GeorefText {
  TEXT_OK = 55,
  TEXT_CANCEL = 56,
  TEXT_PERCENT = 394,
  TEXT_MAP_LEVEL = 397,
  TEXT_TITLE = 465,
};

// Where a row's place is measured from: the box's left edge, its middle or
// its right edge, and the top, the first, second or third option row (r1 =
// canvas height + 63, then 28 apart), the canvas's bottom or the box's
// bottom.
enum Across { FROM_LEFT, FROM_MIDDLE, FROM_RIGHT };
// BELOW_CANVAS adds the canvas height to y but not the canvas's own start at 47, so the north
// field's 71 puts it 24 pixels under the canvas.
enum Down { FROM_TOP, ROW_1, ROW_2, ROW_3, BELOW_CANVAS, FROM_BOTTOM };

// A positive x or y means inwards for FROM_RIGHT and FROM_BOTTOM, where it is subtracted;
// elsewhere it is added. The result is relative to the box, not the window.
struct Place {
  Across across;
  int x;
  Down down;
  int y;
};

// A text that is drawn once when the editor opens and does not change afterwards.
struct Caption {
  int id;
  Place place;
  int width, textId;
};
constexpr int CAPTION_HEIGHT = 24;
constexpr Caption CAPTIONS[] = {
    {200, {FROM_LEFT, 20, ROW_1, 0}, 110, 499},     // "Transparency"
    {205, {FROM_LEFT, 20, ROW_2, 0}, 110, 496},     // "City names"
    {202, {FROM_LEFT, 20, ROW_3, 0}, 110, 495},     // "Boundaries"
    {208, {FROM_RIGHT, 320, ROW_1, 0}, 110, 481},   // "Map zoom"
    {203, {FROM_RIGHT, 320, ROW_2, 0}, 110, 497},   // "Alpha edge"
    {207, {FROM_RIGHT, 320, ROW_3, 0}, 110, 498},   // "Alpha area"
};

// The value labels beside the knobs and the level.
struct ValueLabel {
  // These ids are written again through writeValueLabel whenever the value they show changes.
  int id;
  Place place;
  int width, height;
};
constexpr ValueLabel VALUE_LABELS[] = {
    {OPACITY_VALUE, {FROM_LEFT, 260, ROW_1, 0}, 50, 20},
    {LEVEL_LABEL, {FROM_RIGHT, 130, ROW_1, 0}, 100, 24},
    {ALPHA_AREA_VALUE, {FROM_RIGHT, 80, ROW_3, 0}, 50, 24},
};

struct Field {
  int id;
  Place place;
};
constexpr int FIELD_WIDTH = 110, FIELD_HEIGHT = 16;
constexpr Field FIELDS[] = {
    {NORTH_FIELD, {FROM_MIDDLE, -53, BELOW_CANVAS, 71}},
    {WEST_FIELD, {FROM_MIDDLE, -138, BELOW_CANVAS, 99}},
    {EAST_FIELD, {FROM_MIDDLE, 32, BELOW_CANVAS, 99}},
    {SOUTH_FIELD, {FROM_MIDDLE, -53, BELOW_CANVAS, 127}},
};

// Small buttons: the steps of the knobs (the skin's step arrows, 18 x 24)
// and the zoom (28 x 24).
struct SmallButton {
  // The flag stepArrow decides how faces is read: as a skin number for addDialogSkinButton, or as
  // a set of faces for addFaceButton.
  int id;
  Place place;
  int width, faces;
  bool stepArrow;
};
constexpr int SKIN_STEP_LEFT = 540, SKIN_STEP_RIGHT = 543;
constexpr int SMALL_BUTTON_HEIGHT = 24;
constexpr SmallButton SMALL_BUTTONS[] = {
    {OPACITY_LESS, {FROM_LEFT, 140, ROW_1, 0}, 18, SKIN_STEP_LEFT, true},
    {OPACITY_MORE, {FROM_LEFT, 238, ROW_1, 0}, 18, SKIN_STEP_RIGHT, true},
    {ZOOM_OUT, {FROM_RIGHT, 200, ROW_1, 0}, 28, FACES_ZOOM_OUT, false},
    {ZOOM_IN, {FROM_RIGHT, 172, ROW_1, 0}, 28, FACES_ZOOM_IN, false},
    {ALPHA_AREA_LESS, {FROM_RIGHT, 200, ROW_3, 0}, 18, SKIN_STEP_LEFT, true},
    {ALPHA_AREA_MORE, {FROM_RIGHT, 102, ROW_3, 0}, 18, SKIN_STEP_RIGHT, true},
};

struct Toggle {
  int id;
  Place place;
  // Points at one of the global options; it gives the toggle's first state and receives each
  // change.
  int* option;
};
const Toggle TOGGLES[] = {
    {CITY_NAMES_TOGGLE, {FROM_LEFT, 140, ROW_2, 0}, &georefCityNames},
    {BOUNDARIES_TOGGLE, {FROM_LEFT, 140, ROW_3, 0}, &georefBoundaries},
    {ALPHA_EDGE_TOGGLE, {FROM_RIGHT, 200, ROW_2, 0}, &georefAlphaEdge},
};
constexpr int TOGGLE_WIDTH = 28, TOGGLE_HEIGHT = 24;

// The knob starts where its left arrow ends: 140 + 18 = 158, and from the right edge 200 - 18 =
// 182. Both knobs have 80 pixels before the right arrow.
constexpr Place OPACITY_KNOB_PLACE = {FROM_LEFT, 158, ROW_1, 0};
constexpr Place ALPHA_AREA_KNOB_PLACE = {FROM_RIGHT, 182, ROW_3, 0};
constexpr Place OK_PLACE = {FROM_RIGHT, 208, FROM_BOTTOM, 48};
constexpr Place CANCEL_PLACE = {FROM_RIGHT, 114, FROM_BOTTOM, 48};

// The group boxes: three of 320 x 92 around the option rows, one behind Ok
// and Cancel.
constexpr Place OPTION_BOXES[] = {{FROM_LEFT, 8, ROW_1, -4}, {FROM_MIDDLE, -162, ROW_1, -4}, {FROM_RIGHT, 332, ROW_1, -4}};
// The boxes start 4 above the first row, so 92 leaves 8 pixels below the third row's 24-high
// controls.
constexpr int OPTION_BOX_WIDTH = 320, OPTION_BOX_HEIGHT = 92;
constexpr Place BUTTON_BOX = {FROM_RIGHT, 213, FROM_BOTTOM, 54};
constexpr int BUTTON_BOX_WIDTH = 204, BUTTON_BOX_HEIGHT = 36;

// ---------------------------------------------------------------- the session

enum DragButton { DRAG_NONE, DRAG_LEFT, DRAG_RIGHT };

// All state of one run. The rectangle is kept twice, in degrees (rect) and in map pixels at the
// current level (pixels). Whoever changes one must derive the other: dragging goes from pixels to
// degrees, typing and zooming from degrees to pixels.
struct GeorefSession {
  GuiDialog dialog;
  GeorefView view;
  GeorefCanvas canvas;
  // Owns the memory that canvas.pixels points into, so it must live as long as canvas is used.
  std::unique_ptr<std::uint32_t[]> canvasPixels;
  GeorefTileCache tiles;
  SourceImage* image = nullptr;
  // Borrowed from the caller like the image, and must stay valid for the whole run.
  const std::uint8_t* alphaPlane = nullptr;
  GeoRectangle rect;
  PixelRect pixels;
  int opacity = START_OPACITY;
  int appliedEdge = -1;  // the alpha edge the image carries (edge, area), -1 none yet
  char16_t coordinates[4][COORDINATE_LENGTH + 1] = {};  // west, east, north, south
  DragButton button = DRAG_NONE;
  // The part of the rectangle the left press hit, from handleZone; with 0 a left drag does
  // nothing.
  int zone = 0;
  int pressX = 0, pressY = 0;
  GeorefPress press;
};
// The control callbacks get no pointer of the editor's own, so they reach their state through
// this. It is set only while showGeorefEditor runs.
GeorefSession* session = nullptr;

int canvasX() { return session->dialog.x + CANVAS_X; }
int canvasY() { return session->dialog.y + CANVAS_Y; }

int placeX(const Place& p) {
  const int dw = session->dialog.width;
  return p.across == FROM_LEFT ? p.x : p.across == FROM_MIDDLE ? dw / 2 + p.x : dw - p.x;
}

// With a canvas 580 high, r1 is 643 and the option rows lie at 643, 671 and 699.
int placeY(const Place& p) {
  const int r1 = session->view.canvasHeight + 63;
  switch (p.down) {
    case FROM_TOP: return p.y;
    case ROW_1: return r1 + p.y;
    case ROW_2: return r1 + 28 + p.y;
    case ROW_3: return r1 + 56 + p.y;
    case BELOW_CANVAS: return session->view.canvasHeight + p.y;
    case FROM_BOTTOM: return session->dialog.height - p.y;
  }
  return p.y;
}

int masks() { return (georefBoundaries ? MASK_BOUNDARIES : 0) | (georefCityNames ? MASK_CITY_NAMES : 0); }

// Valid for the four field ids only; another id would index outside the array.
char16_t* coordinateText(int field) { return session->coordinates[field - WEST_FIELD]; }

// ---------------------------------------------------------------- drawing the canvas

void showCanvas() {
  const GeorefCanvas& c = session->canvas;
  drawImage(nullptr, c.pixels, mainWindow, canvasX(), canvasY(), c.width, c.height, BLIT_BGRX);
}

// The image in its rectangle, with its alpha edge, over the canvas shown.
void drawImageOnCanvas() {
  GeorefSession& s = *session;
  // The alpha settings packed into one key: 0 without the edge, otherwise 1000 plus the area, so
  // an edge with area 0 still differs from no edge. While the edge is off, turning the area knob
  // leaves the key at 0 and the image's alpha is not computed again.
  const int edge = georefAlphaEdge ? 1000 + georefAlphaArea : 0;
  if (edge != s.appliedEdge) {
    applyAlphaEdge(*s.image, s.alphaPlane, georefAlphaEdge != 0, georefAlphaArea);
    s.appliedEdge = edge;
  }
  const PlacedImage placed = placeImageOnCanvas(*s.image, s.pixels, s.view);
  // Nothing to draw when the rectangle lies outside the canvas or memory ran out; the map and
  // outline still appear.
  if (!placed.pixels) return;
  // The percentage becomes a 0 to 255 strength: 50 gives 127.
  blendBottomUpImage(placed.pixels.get(), canvasX() + placed.x, canvasY() + placed.y, placed.width, placed.height,
                     BLIT_BGRX, s.opacity * 255 / 100);
}

// The rectangle's outline and its eight handles, inverted; a pixel of the
// outline is not inverted again by a handle.
void drawRectangleOutline() {
  const GeorefSession& s = *session;
  const PixelRect& p = s.pixels;
  const int x = static_cast<int>(std::floor(std::min(p.left, p.right))) - s.view.sx;
  const int y = static_cast<int>(std::floor(std::min(p.top, p.bottom))) - s.view.sy;
  const int w = static_cast<int>(std::fabs(p.right - p.left)) + 1;
  const int h = static_cast<int>(std::fabs(p.bottom - p.top)) + 1;
  const int cx = canvasX(), cy = canvasY();
  // The corners belong to the vertical sides and the horizontal ones start one pixel in, because
  // inverting a pixel twice would make it vanish. The width checks keep narrow rectangles from
  // getting lines of no or negative length.
  invertCanvasLine(x, y, cx, cy, 1, h);
  if (w > 2) invertCanvasLine(x + 1, y, cx, cy, w - 2, 1);
  if (w > 1) invertCanvasLine(x + w - 1, y, cx, cy, 1, h);
  if (w > 2) invertCanvasLine(x + 1, y + h - 1, cx, cy, w - 2, 1);
  auto onOutline = [&](int px, int py) {
    const bool side = (px == x || px == x + w - 1) && py >= y && py < y + h;
    const bool edge = (py == y || py == y + h - 1) && px >= x && px < x + w;
    return side || edge;
  };
  // Corner and middle positions on both axes make nine points; the loop leaves out the centre.
  // Each handle is a 3 x 3 block around its point.
  const int xs[3] = {x, x + (w - 1) / 2, x + w - 1}, ys[3] = {y, y + (h - 1) / 2, y + h - 1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int px = xs[i] + dx, py = ys[j] + dy;
          // Tested in canvas coordinates, before the canvas's place in the window is added, so
          // handles near the border don't mark the frame around it.
          if (px < 0 || py < 0 || px >= s.view.canvasWidth || py >= s.view.canvasHeight || onOutline(px, py)) continue;
          invertCanvasPixel(cx, cy, px, py);
        }
    }
  }
}

// The order matters: the map covers the old image and outline, the image blends over the clean
// map, and the outline inverts what is then there. Redrawing only a part would blend or invert
// twice.
void redrawGeorefCanvas() {
  showCanvas();
  drawImageOnCanvas();
  drawRectangleOutline();
  updateWindowNow(mainWindow);
}

// While panning: the canvas composed at the press, shifted by the scroll's
// change, over a plain fill where nothing is composed yet.
void drawPanPreview() {
  const GeorefSession& s = *session;
  const GeorefCanvas& c = s.canvas;
  fillRect(mainWindow, canvasX(), canvasY(), c.width, c.height, 64, 64, 255);
  // With a scroll of 300 at the press and 340 now, the old picture is drawn 40 pixels further
  // left. The clip rectangle keeps it inside the canvas.
  drawImageClipped(c.pixels, canvasX() + s.press.sx - s.view.sx, canvasY() + s.press.sy - s.view.sy, c.width, c.height,
                   BLIT_BGRX, canvasX(), canvasY(), c.width, c.height);
}

// Goes through every visible tile, so it is kept for a new level, a toggle, the end of a pan and
// the opening; other changes use redrawGeorefCanvas on the map already composed.
void composeAndRedraw() {
  assembleGeorefCanvas(session->tiles, session->view, session->canvas, masks());
  redrawGeorefCanvas();
}

// ---------------------------------------------------------------- the fields and labels

void writeValueLabel(int id, const char16_t* format, int value) {
  char16_t text[32];
  formatText(text, std::size(text), format, {value});
  drawControlText(session->dialog.panel, id, text, &smallFont);
}

void writeCoordinateFields() {
  GeorefSession& s = *session;
  formatLongitude(coordinateText(WEST_FIELD), COORDINATE_LENGTH + 1, s.rect.west);
  formatLongitude(coordinateText(EAST_FIELD), COORDINATE_LENGTH + 1, s.rect.east);
  formatLatitude(coordinateText(NORTH_FIELD), COORDINATE_LENGTH + 1, s.rect.north);
  formatLatitude(coordinateText(SOUTH_FIELD), COORDINATE_LENGTH + 1, s.rect.south);
  // The first call comes before the panel is created. It only fills the texts, which addControls
  // then hands to the fields.
  if (!s.dialog.panel) return;
  for (const Field& f : FIELDS) repaintDialogControl(s.dialog, f.id);
}

// After the rectangle changed in pixels: its degrees, the fields, the picture.
void rectangleMoved() {
  // The degrees come first because the fields are written from them, not from the pixels.
  edgesOf(session->pixels, session->view, &session->rect);
  writeCoordinateFields();
  redrawGeorefCanvas();
}

// ---------------------------------------------------------------- the mouse

void georefMouseDown(GuiControl*, int, int, int mouseX, int mouseY, int controlX, int controlY, int phase) {
  GeorefSession& s = *session;
  s.pressX = mouseX;
  s.pressY = mouseY;
  // Moves are worked out from this snapshot and the whole distance since the press, so rounding
  // doesn't add up over many small drags.
  s.press = pressOf(s.pixels, s.view);
  if (phase == PHASE_RIGHT) {
    s.button = DRAG_RIGHT;
    return;
  }
  s.button = DRAG_LEFT;
  // Mouse minus control gives the canvas pixel and the scroll turns it into a map pixel, the unit
  // of s.pixels. A press 100 pixels into a canvas scrolled by 300 is tested at 400.
  s.zone = handleZone(s.pixels, mouseX - controlX + s.view.sx, mouseY - controlY + s.view.sy);
}

void followMouse(int mouseX, int mouseY, bool released) {
  GeorefSession& s = *session;
  const int dx = mouseX - s.pressX, dy = mouseY - s.pressY;
  if (s.button == DRAG_RIGHT) {
    // Subtracted because the map follows the mouse: dragging right by 40 lowers the scroll by 40,
    // as far as the clamp allows.
    s.view.sx = clampScroll(s.press.sx - dx, s.view.mapWidth, s.view.canvasWidth);
    s.view.sy = clampScroll(s.press.sy - dy, s.view.mapHeight, s.view.canvasHeight);
    // Only the final scroll is worth composing; until then the picture from the press is shifted
    // about. The shift relies on the canvas staying unchanged while the button is down.
    if (released) {
      composeAndRedraw();
      return;
    }
    drawPanPreview();
    drawImageOnCanvas();
    drawRectangleOutline();
    updateWindowNow(mainWindow);
  } else if (s.button == DRAG_LEFT && s.zone != 0) {
    // Read at each move, so Ctrl can be pressed or let go in the middle of a drag.
    const bool keepAspect = (mainWindow->buttonState & STATE_CTRL) != 0;
    s.pixels = dragRectangle(s.press, s.zone, dx, dy, keepAspect, s.view);
    rectangleMoved();
  }
}

void georefMouseDrag(GuiControl*, int, int, int mouseX, int mouseY, int, int, int) { followMouse(mouseX, mouseY, false); }

void georefMouseUp(GuiControl*, int, int, int mouseX, int mouseY, int, int, int) {
  // The release counts as a last move and must be handled before the button is cleared, since
  // followMouse acts by it.
  followMouse(mouseX, mouseY, true);
  session->button = DRAG_NONE;
}

// ---------------------------------------------------------------- the controls

void onTransparencySlider(GuiControl*, int, int value) {
  // Opacity enters only when the image is blended, so neither its alpha nor the map has to be
  // computed again.
  session->opacity = std::clamp(value, 0, 100);
  redrawGeorefCanvas();
  writeValueLabel(OPACITY_VALUE, uiText(TEXT_PERCENT), session->opacity);
}

void onAlphaAreaSlider(GuiControl*, int, int value) {
  georefAlphaArea = std::clamp(value, 0, 100);
  // The new area changes the key in drawImageOnCanvas, which applies the alpha again if the edge
  // is on.
  redrawGeorefCanvas();
  writeValueLabel(ALPHA_AREA_VALUE, uiText(TEXT_PERCENT), georefAlphaArea);
}

// A step button: the knob one up or down, as if turned.
void stepKnob(int knob, int step, int value, RotaryValueCallback callback) {
  // At the ends a step has no effect: 100 + 1 stays 100 and 0 - 1 stays 0.
  const int next = std::clamp(value + step, 0, 100);
  GuiPanel* panel = session->dialog.panel;
  setControlValue(knob, panel, next);
  const int index = findControl(panel, knob);
  // The callback stores the value and redraws, just as for a turned knob. Both callbacks used here
  // ignore the control and the id, so the control pointer passed doesn't affect them.
  callback(index >= 0 ? panel->controls : nullptr, knob, next);
}

void zoom(int step) {
  GeorefSession& s = *session;
  // When the level can't change, nothing is redrawn.
  if (!zoomView(s.view, step)) return;
  // The degrees stay fixed while zooming. The pixels are taken from them at the new level, so this
  // must come after zoomView, and repeated zooming doesn't shift the rectangle.
  s.pixels = pixelRectOf(s.rect, s.view);
  writeValueLabel(LEVEL_LABEL, uiText(TEXT_MAP_LEVEL), s.view.z);
  composeAndRedraw();
}

void typedCoordinate(int field) {
  GeorefSession& s = *session;
  const char16_t* text = coordinateText(field);
  switch (field) {
    case WEST_FIELD: s.rect.west = parseLongitude(text); break;
    case EAST_FIELD: s.rect.east = parseLongitude(text); break;
    case NORTH_FIELD: s.rect.north = parseLatitude(text); break;
    case SOUTH_FIELD: s.rect.south = parseLatitude(text); break;
  }
  s.pixels = pixelRectOf(s.rect, s.view);
  // Writes all four fields back from the parsed numbers, so the typed text is replaced by the
  // standard form of what was understood.
  writeCoordinateFields();
  redrawGeorefCanvas();
}

// OK and cancel are also the values showGeorefEditor returns, so their numbers matter to its
// callers.
enum Outcome { KEEP_GOING = -1, OUTCOME_OK = 0, OUTCOME_CANCEL = 1 };

// Handles one released control, by its id. Anything but Ok and Cancel is carried out here and
// keeps the loop running.
Outcome onRelease(int id, const GuiControl& control) {
  GeorefSession& s = *session;
  switch (id) {
    case OK_ID: return OUTCOME_OK;
    case CANCEL_ID: return OUTCOME_CANCEL;
    case OPACITY_LESS:
    case OPACITY_MORE:
      stepKnob(OPACITY_KNOB, id == OPACITY_LESS ? -1 : 1, s.opacity, onTransparencySlider);
      break;
    case ALPHA_AREA_LESS:
    case ALPHA_AREA_MORE:
      stepKnob(ALPHA_AREA_KNOB, id == ALPHA_AREA_LESS ? -1 : 1, georefAlphaArea, onAlphaAreaSlider);
      break;
    case ZOOM_IN:
    case ZOOM_OUT:
      zoom(id == ZOOM_IN ? 1 : -1);
      break;
    case WEST_FIELD:
    case EAST_FIELD:
    case NORTH_FIELD:
    case SOUTH_FIELD:
      typedCoordinate(id);
      break;
    default:
      // An id that is no toggle falls through without effect. For a toggle the control already
      // carries its new state, which is copied to the option before the redraw reads it.
      for (const Toggle& t : TOGGLES) {
        if (t.id != id) continue;
        *t.option = control.checked ? 1 : 0;
        // The two mask toggles need the map composed again, while the alpha edge is picked up by
        // the redraw that follows.
        composeAndRedraw();
      }
      break;
  }
  return KEEP_GOING;
}

// ---------------------------------------------------------------- the editor's run

void addControls() {
  GuiDialog& d = session->dialog;
  const GeorefView& v = session->view;
  // Functions that take the panel get window coordinates, hence canvasX() here and d.x added
  // below; those that take the dialog get places relative to the box.
  addHotArea(d.panel, canvasX(), canvasY(), v.canvasWidth, v.canvasHeight, CANVAS_ID, georefMouseDrag,
             georefMouseDown, georefMouseUp);
  setControlVisible(d.panel, CANVAS_ID, 1);
  addDialogLabel(d, 20, 5, 262, 24, FLAG_ALIGN_LEFT, TITLE_ID);
  for (const Caption& c : CAPTIONS)
    addDialogLabel(d, placeX(c.place), placeY(c.place), c.width, CAPTION_HEIGHT, FLAG_ALIGN_LEFT, c.id);
  for (const ValueLabel& l : VALUE_LABELS)
    addDialogLabel(d, placeX(l.place), placeY(l.place), l.width, l.height, FLAG_ALIGN_LEFT, l.id);
  addRotaryControl(d.panel, d.x + placeX(OPACITY_KNOB_PLACE), d.y + placeY(OPACITY_KNOB_PLACE), OPACITY_KNOB, 0, 100,
                   session->opacity, onTransparencySlider);
  setControlVisible(d.panel, OPACITY_KNOB, 1);
  addRotaryControl(d.panel, d.x + placeX(ALPHA_AREA_KNOB_PLACE), d.y + placeY(ALPHA_AREA_KNOB_PLACE), ALPHA_AREA_KNOB,
                   0, 100, georefAlphaArea, onAlphaAreaSlider);
  setControlVisible(d.panel, ALPHA_AREA_KNOB, 1);
  for (const SmallButton& b : SMALL_BUTTONS) {
    if (b.stepArrow) addDialogSkinButton(d, placeX(b.place), placeY(b.place), b.width, SMALL_BUTTON_HEIGHT, b.id, b.faces);
    else addFaceButton(d, placeX(b.place), placeY(b.place), b.width, SMALL_BUTTON_HEIGHT, b.id, b.faces);
  }
  for (const Toggle& t : TOGGLES)
    addCheckToggle(d, placeX(t.place), placeY(t.place), TOGGLE_WIDTH, TOGGLE_HEIGHT, t.id, *t.option ? 1 : 0);
  for (const Field& f : FIELDS) {
    // The field works on the session's own text buffer, which typedCoordinate later parses. The
    // length passed leaves out the terminator, for which the buffer has one more unit.
    addTextField(d.panel, d.x + placeX(f.place), d.y + placeY(f.place), FIELD_WIDTH, FIELD_HEIGHT, FLAG_ALIGN_LEFT,
                 f.id, coordinateText(f.id), COORDINATE_LENGTH, &smallFont, static_cast<int>(listFrameColour()));
    setControlVisible(d.panel, f.id, 1);
  }
  addDialogButton(d, placeX(OK_PLACE), placeY(OK_PLACE), OK_ID, uiText(TEXT_OK));
  addDialogButton(d, placeX(CANCEL_PLACE), placeY(CANCEL_PLACE), CANCEL_ID, uiText(TEXT_CANCEL));
}

void drawFramesAndTexts() {
  GuiDialog& d = session->dialog;
  const GeorefView& v = session->view;
  // Frames go first, as the texts are drawn on top of them. The labels must exist by now because
  // texts are placed by control id.
  drawDialogBoxFrame(d);
  drawDialogPanel(d, CANVAS_X - 8, CANVAS_Y - 8, v.canvasWidth + 16, v.canvasHeight + 16);
  for (const Place& p : OPTION_BOXES) drawDialogPanel(d, placeX(p), placeY(p), OPTION_BOX_WIDTH, OPTION_BOX_HEIGHT);
  drawDialogPanel(d, placeX(BUTTON_BOX), placeY(BUTTON_BOX), BUTTON_BOX_WIDTH, BUTTON_BOX_HEIGHT);
  drawDialogTitle(d, TITLE_ID, uiText(TEXT_TITLE));
  for (const Caption& c : CAPTIONS) drawControlText(d.panel, c.id, uiText(c.textId), &smallFont);
  writeValueLabel(OPACITY_VALUE, uiText(TEXT_PERCENT), session->opacity);
  writeValueLabel(LEVEL_LABEL, uiText(TEXT_MAP_LEVEL), v.z);
  writeValueLabel(ALPHA_AREA_VALUE, uiText(TEXT_PERCENT), georefAlphaArea);
}

int runEditor(GeorefSession& s) {
  Outcome outcome = KEEP_GOING;
  while (outcome == KEEP_GOING) {
    const GuiEvent event = waitDialogEvent(s.dialog);
    // An event names its control by index in the panel, not by id, and may name none. The range
    // check has to precede the access to the array.
    if (event.code != EVENT_LEFT_RELEASE || event.control < 0 || event.control >= s.dialog.panel->count) continue;
    const GuiControl& c = s.dialog.panel->controls[event.control];
    outcome = onRelease(c.id, c);
  }
  return outcome;
}

}  // namespace

// Runs the editor until Ok or Cancel, with the canvas sized to the main window. It returns 0 for
// Ok; 1 means Cancel or that the editor couldn't open. The caller's rectangle is written only on
// Ok, but the image's alpha bytes are changed as soon as it is drawn.
int showGeorefEditor(GeoRectangle* rect, SourceImage& image, const std::uint8_t* alphaPlane, int mainWidth,
                     int mainHeight, int keepRect) {
  GeorefSession s;
  // Remembered so that a run started inside another gives the outer one its session back.
  GeorefSession* const outer = session;
  session = &s;
  s.image = &image;
  s.alphaPlane = alphaPlane;
  // Without keepRect the caller's rectangle is not read, and a start rectangle is made from the
  // image's size.
  s.rect = keepRect ? *rect : georefStartRectangle(image.width, image.height);
  s.view.canvasWidth = mainWidth - CANVAS_MARGIN_WIDTH;
  s.view.canvasHeight = mainHeight - CANVAS_MARGIN_HEIGHT;
  s.pixels = pixelRectOf(s.rect, s.view);
  writeCoordinateFields();
  openDialog(s.dialog);
  const int width = std::min(s.view.canvasWidth + CANVAS_MARGIN_WIDTH, dialogAreaWidth(mainWidth));
  centreDialogBox(s.dialog, mainWidth, mainHeight, width, s.view.canvasHeight + CANVAS_MARGIN_HEIGHT);
  // Replaces the centred height by the window's top. It must happen before controls are added,
  // since their places are computed from the dialog's position.
  s.dialog.y = 0;
  const int canvasWidth = s.view.canvasWidth, canvasHeight = s.view.canvasHeight;
  // A main window smaller than the margins gives a negative size, which would become a huge number
  // in std::size_t; a width of 30 gives -6.
  if (canvasWidth > 0 && canvasHeight > 0)
    s.canvasPixels.reset(new (std::nothrow) std::uint32_t[std::size_t(canvasWidth) * canvasHeight]);
  if (!s.canvasPixels) {  // no room for a canvas, or no memory
    closeDialog(s.dialog);
    session = outer;
    return 1;
  }
  s.canvas = GeorefCanvas{s.canvasPixels.get(), canvasWidth, canvasHeight};
  if (createDialogPanel(s.dialog, CONTROL_CAPACITY) != 0) {
    session = outer;
    return 1;
  }
  // The size is also published in two globals for the length of the run and put back afterwards,
  // for the same reason as the session.
  const int savedWidth = georefCanvasWidth, savedHeight = georefCanvasHeight;
  georefCanvasWidth = canvasWidth;
  georefCanvasHeight = canvasHeight;
  // Controls first, then frames and texts, then the controls shown, and the map last, because it
  // draws the image and outline straight onto the window.
  addControls();
  drawFramesAndTexts();
  showDialogControls(s.dialog);
  composeAndRedraw();
  const int result = runEditor(s);
  // Built from the pixel rectangle and the image's size, not copied from s.rect, so the result
  // needn't equal the degrees in the fields exactly.
  if (result == OUTCOME_OK) *rect = okRectangle(s.pixels, s.view, image.width, image.height);
  georefCanvasWidth = savedWidth;
  georefCanvasHeight = savedHeight;
  closeDialog(s.dialog);
  // Must be reset before s goes out of scope, or the pointer would refer to a dead object.
  session = outer;
  return result;
}
