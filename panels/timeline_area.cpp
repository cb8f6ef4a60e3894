/*
 * Lays out, shows and paints the controls below the preview, in one form for the route editor and
 * another for the camera editor. drawTimelineArea is the full redraw: it paints the frames, lets
 * the form of the current mode place and fill its controls, and then has refreshToolbarStates
 * settle what is enabled and ticked. Both forms share one panel, so each must also hide what the
 * other shows. The thumbnail strip keeps its scroll state in the control STRIP_BAR itself, and the
 * scrolling functions read and change it there. Positions derive from mainLayout and values from
 * projectHeader, so both have to be current before a redraw.
 */
#include "panels/timeline_area.h"

#include <algorithm>
#include <initializer_list>

#include "app/command_dispatch.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/shell_state.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "panels/main_window_layout.h"
#include "platform/text_format.h"

namespace panels {

namespace {

// ---- controls of the timeline area
enum : int {
  // The numbers matter as well as the names: visibleRange and the loop in refreshToolbarStates
  // walk runs such as 200 to 209, 222 to 225, 229 to 235 and 390 to 396 with both ends included.
  // An id moved into or out of a run changes what is shown or enabled with it.
  SHOW_ROUTE = 200, SHOW_OBJECTS = 201, SHOW_HEAD_OBJECT = 202, SHOW_TEXTS = 203,
  FIRST_POINT = 204, PREVIOUS_STOPOVER = 205, PREVIOUS_POINT = 206, NEXT_POINT = 207, NEXT_STOPOVER = 208,
  LAST_POINT = 209,
  END_POINTS = 213, ANGULAR = 214, STOPOVER_POINT = 216, STRIP_BAR = 218, STRIP_FRAME = 219,
  NORTH_UP = 220, MARKER_KNOB = 222, MARKER_DOWN = 223, MARKER_UP = 224, ANGULAR_LAYOUT = 225,
  BASE_POINT = 227, ZOOM_KNOB = 229, ZOOM_DOWN = 230, ZOOM_UP = 231, VIEW_SWITCH = 232,
  CAMERA_PERPENDICULAR = 233, CAMERA_HORIZONTAL = 234, OBJECTS_ON_TIMELINE = 235,
  CAMERA_POINT_PLACE = 390, RECALCULATE = 391, SET_CAMERA = 392, COPY_CAMERA = 393, PASTE_CAMERA = 394,
  NEW_CAMERA_POINT = 395, DELETE_CAMERA_POINT = 396,
  PLAY_HEAD = 400, UNDO = 464, MARKER_LABEL = 1200,
  ROUTE_CHOICE = 151,
};
constexpr int SHOW_TOGGLES[] = {SHOW_ROUTE, SHOW_OBJECTS, SHOW_HEAD_OBJECT, SHOW_TEXTS};
constexpr int ROUTE_BUTTONS[] = {153, 151, 157, 156, 154, 152, 155};
// The order is shared with two other tables, the x offsets in drawCameraTimeline and the on flags
// in updateCameraPointButtons, which are matched to it by index. RECALCULATE is not among them
// although its id lies in the same run; it is placed separately from the right end.
constexpr int CAMERA_POINT_BUTTONS[] = {CAMERA_POINT_PLACE, SET_CAMERA, COPY_CAMERA, PASTE_CAMERA, NEW_CAMERA_POINT,
                                        DELETE_CAMERA_POINT};

// ---- geometry
constexpr int BAR_X = 8, BAR_Y = 4, BAR_WIDTH_LESS = 91, BAR_HEIGHT = 8;
constexpr int BAR_FRAME_X = 4, BAR_FRAME_WIDTH_LESS = 83;
constexpr int GROUP_HEIGHT = 105, GROUP_Y = 20;
constexpr int OVER_MAP = 179;  // the toggles' row above the overview map's reference y
// The width taken off is twice the left margin, which leaves 10 pixels free on both sides of the
// strip.
constexpr int STRIP_LEFT = 10, STRIP_NARROWER = 20, STRIP_FRAME_Y = 25, STRIP_FRAME_HEIGHT = 114;
constexpr int STRIP_BAR_Y = 143, CAMERA_BUTTON_Y = 166;
constexpr int ICON_X = 10, ZOOM_ICON_Y = 22, MARKER_ICON_Y = 58;
constexpr int ICON_CELL_WIDTH = 36, ICON_CELL_HEIGHT = 33, ICON_WIDTH = 28, ICON_HEIGHT = 32;
constexpr int ZOOM_ICON_PIECE = 260, MARKER_ICON_PIECE = 269;  // the zoom and route faces of the skin
constexpr int TEXT_PERCENT = 394;
constexpr int TEXT_FIRST_POINT = 649, TEXT_PREVIOUS_POINT = 650, TEXT_NEXT_POINT = 651, TEXT_LAST_POINT = 656;
constexpr int TEXT_PREVIOUS_CAMERA_POINT = 654, TEXT_NEXT_CAMERA_POINT = 655;

bool cameraEditor() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }

void visible(std::initializer_list<int> ids, int value) {
  for (int id : ids) setControlVisible(mainPanel, id, value);
}
// Both ends are included, and ids between them are reached even where the caller does not name
// them: 390 to 396 also covers RECALCULATE.
void visibleRange(int first, int last, int value) {
  for (int id = first; id <= last; ++id) setControlVisible(mainPanel, id, value);
}
void disabled(std::initializer_list<int> ids, int value) {
  for (int id : ids) setControlDisabled(mainPanel, id, value);
}
// Paints a control as its state shows it (nothing for a hidden one).
void draw(std::initializer_list<int> ids) {
  if (!mainWindow) return;
  for (int id : ids) {
    const int index = findControl(mainPanel, id);
    if (index >= 0) drawControl(index, mainWindow, mainPanel->controls);
  }
}
void checked(int id, bool on) { setControlChecked(id, on ? 1 : 0); }

void drawValueLabel(int id, const char16_t* text) {
  drawControlLabel(&textFont, mainPanel, id, text, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
}

void groupFrame(int x, int y, int width, int height) {
  drawGroupFrame(x, y, width, height, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
}

// The strip bar's range: a cell for every camera point, or the one cell of
// the static camera, which never scrolls.
int stripScrollTotal(int stripWidth) {
  return projectHeader.cameraMode == CAMERA_STATIC ? stripWidth : slotPointCount(CAMERA_SLOT) * THUMBNAIL_PITCH;
}

// The frame round the preview and the bar's background.
void drawFrames() {
  const MainLayout& m = mainLayout;
  // The frame stands 8 pixels clear of the preview above and below, hence the height plus 16, and
  // 4 pixels inside the editor's width on either side.
  drawPanelFrame(mainWindow, m.toolbarX + 4, m.previewY - 8, m.editorWidth - 8, m.previewHeight + 16,
                 valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  const ProgressBarStyle& s = timelineBarStyle;
  drawNineSliceSolid(mainWindow, m.timelineX + BAR_FRAME_X, m.timelineY, m.timelineWidth - BAR_FRAME_WIDTH_LESS,
                     BAR_HEIGHT + 8, s.cornerSize, s.emptyColor[0], s.emptyColor[1], s.emptyColor[2], FRAME_BOTH,
                     s.framePieces);
}

// The toggles and buttons over the overview map, in both modes.
void placeOverMapRow() {
  const MainLayout& m = mainLayout;
  // The row hangs on the side panel and the overview map, not on the timeline's own origin, so it
  // moves with the map when the layout changes.
  const int y = m.overviewMapY - OVER_MAP;
  const struct {
    int id, dx;
  } row[] = {{NORTH_UP, 130}, {CAMERA_PERPENDICULAR, 158}, {CAMERA_HORIZONTAL, 186}, {SHOW_ROUTE, 223},
             {SHOW_HEAD_OBJECT, 251}, {SHOW_OBJECTS, 279}, {SHOW_TEXTS, 307}};
  for (const auto& r : row) setControlPos(r.id, m.sidePanelX + r.dx, y);
}

void drawKnobIcon(int piece, int y) {
  const MainLayout& m = mainLayout;
  // A skin without this piece leaves the icon out. Otherwise the icon is centred in its cell: (36
  // - 28) / 2 moves it 4 pixels right, and (33 - 32) / 2 is 0 in whole numbers.
  if (const std::uint8_t* icon = skinPiece(piece))
    drawImage(nullptr, icon, mainWindow, m.timelineX + ICON_X + (ICON_CELL_WIDTH - ICON_WIDTH) / 2,
              m.timelineY + y + (ICON_CELL_HEIGHT - ICON_HEIGHT) / 2, ICON_WIDTH, ICON_HEIGHT, BLIT_RGBA);
}

// Positions, visibility and values are set before draw is called, because a control is painted
// from the state it has at that moment. The frame clamp takes the larger of the total and 0 as its
// upper bound, since std::clamp needs bounds in order even if the total were negative.
void drawEditorTimeline() {
  const MainLayout& m = mainLayout;
  ProjectHeader& h = projectHeader;
  // One animation length: the bar counts the frames the drag and the
  // recorders count, and a play head in the closing stop frames stays.
  currentFrame = std::clamp(currentFrame, 0, std::max(totalFrameCount(), 0));
  updatePlayHead();

  groupFrame(m.timelineX + 4, m.timelineY + GROUP_Y, 216, GROUP_HEIGHT);
  groupFrame(m.timelineX + 226, m.timelineY + GROUP_Y, 210, GROUP_HEIGHT);
  // The third frame is tied to the right end, where it stops 4 pixels short: -232 + 228 = -4. The
  // first two are tied to the left.
  groupFrame(m.timelineX + m.timelineWidth - 232, m.timelineY + GROUP_Y, 228, GROUP_HEIGHT);

  placeOverMapRow();
  const int tx = m.timelineX, ty = m.timelineY;
  setControlPos(VIEW_SWITCH, tx + 10, ty + 96);
  setControlPos(OBJECTS_ON_TIMELINE, tx + 184, ty + 96);
  setControlPos(STOPOVER_POINT, m.toolbarX + 232, ty + 60);
  setControlPos(ANGULAR, m.toolbarX + 268, ty + 60);
  const int end = tx + m.timelineWidth;
  const int navigation[] = {FIRST_POINT, PREVIOUS_STOPOVER, PREVIOUS_POINT, NEXT_POINT, NEXT_STOPOVER, LAST_POINT};
  // Six buttons 36 pixels apart, counted from the right end: the first at end - 226, the last at
  // end - 226 + 180 = end - 46. They therefore stay inside the right-hand frame at any timeline
  // width.
  for (int i = 0; i < 6; ++i) setControlPos(navigation[i], end - 226 + 36 * i, ty + 24);
  setControlPos(MARKER_KNOB, tx + 64, ty + 63);
  setControlPos(MARKER_DOWN, tx + 46, ty + 63);
  setControlPos(MARKER_UP, tx + 144, ty + 63);
  setControlPos(MARKER_LABEL, tx + 162, ty + 63);
  setControlPos(ZOOM_KNOB, tx + 64, ty + 27);
  setControlPos(ZOOM_DOWN, tx + 46, ty + 27);
  setControlPos(ZOOM_UP, tx + 144, ty + 27);
  setControlPos(ZOOM_LABEL_ID, tx + 162, ty + 27);
  setControlPos(BASE_POINT, m.toolbarX + 313, ty + 60);
  setControlPos(ANGULAR_LAYOUT, m.toolbarX + 349, ty + 60);
  setControlPos(END_POINTS, m.toolbarX + 394, ty + 60);

  // The counterpart of the block in drawCameraTimeline. A control added to one form has to be
  // hidden in the other, or it stays on screen after a change of mode.
  visibleRange(SHOW_ROUTE, LAST_POINT, 1);
  visible({END_POINTS, ANGULAR, STOPOVER_POINT, NORTH_UP}, 1);
  visibleRange(MARKER_KNOB, ANGULAR_LAYOUT, 1);
  visible({BASE_POINT}, 1);
  visibleRange(ZOOM_KNOB, OBJECTS_ON_TIMELINE, 1);
  visible({STRIP_BAR, STRIP_FRAME}, 0);
  visibleRange(CAMERA_POINT_PLACE, DELETE_CAMERA_POINT, 0);

  checked(SHOW_ROUTE, h.showRouteCourse != 0);
  checked(SHOW_OBJECTS, h.showObjects != 0);
  checked(SHOW_HEAD_OBJECT, h.showHeadObject != 0);
  checked(SHOW_TEXTS, h.showTexts != 0);
  setControlValue(MARKER_KNOB, mainPanel, h.routeMarkerScale);
  checked(ANGULAR_LAYOUT, nextPointSmooth() != 1);
  checked(BASE_POINT, nextPointIsBase() != 0);

  draw({FIRST_POINT, PREVIOUS_STOPOVER, PREVIOUS_POINT, NEXT_POINT, NEXT_STOPOVER, LAST_POINT, END_POINTS,
        STOPOVER_POINT, ANGULAR, NORTH_UP, CAMERA_PERPENDICULAR, CAMERA_HORIZONTAL, MARKER_KNOB, MARKER_DOWN,
        MARKER_UP, ZOOM_DOWN, ZOOM_UP, ANGULAR_LAYOUT, BASE_POINT, VIEW_SWITCH});
  setControlDisabled(mainPanel, OBJECTS_ON_TIMELINE, h.viewSwitch == 1 ? 1 : 0);
  drawKnobIcon(ZOOM_ICON_PIECE, ZOOM_ICON_Y);
  drawKnobIcon(MARKER_ICON_PIECE, MARKER_ICON_Y);
  // Only a first state: refreshToolbarStates runs after this function in drawTimelineArea and
  // disables the toggles again if there is no usable current route.
  disabled({SHOW_ROUTE, SHOW_OBJECTS, SHOW_HEAD_OBJECT, SHOW_TEXTS}, 0);

  char16_t text[LABEL_TEXT_UNITS];
  formatText(text, LABEL_TEXT_UNITS, uiText(TEXT_PERCENT), {int(h.routeMarkerScale)});
  drawValueLabel(MARKER_LABEL, text);
  // Knob 229 and its label from the editor camera's range.
  showZoomForRange(h.editorViewpoint[2]);
}

void drawCameraTimeline() {
  const MainLayout& m = mainLayout;
  const int tx = m.timelineX, ty = m.timelineY;
  groupFrame(tx + 4, ty + GROUP_Y, m.timelineWidth - 8, 138);
  groupFrame(tx + 4, ty + 162, m.editorWidth - 8, 40);
  initGlobalTracks();

  placeOverMapRow();
  // The navigation buttons are tied to the editor's width here, while the strip and its frame
  // below use the timeline's width.
  const int right = tx + m.editorWidth;
  setControlPos(RECALCULATE, right - 296, ty + CAMERA_BUTTON_Y);
  setControlPos(FIRST_POINT, right - 152, ty + CAMERA_BUTTON_Y);
  setControlPos(PREVIOUS_POINT, right - 116, ty + CAMERA_BUTTON_Y);
  setControlPos(NEXT_POINT, right - 80, ty + CAMERA_BUTTON_Y);
  setControlPos(LAST_POINT, right - 44, ty + CAMERA_BUTTON_Y);

  const int stripWidth = m.timelineWidth - STRIP_NARROWER;
  // The bar is configured anew at each redraw, so its present scroll position is read and handed
  // back in; otherwise the strip would lose its place. The width is passed twice, as the visible
  // part of the range and as the width of the bar on screen.
  configureStripScrollBar(stripScrollTotal(stripWidth), stripWidth, tx + STRIP_LEFT, ty + STRIP_BAR_Y, stripWidth,
                          getScrollPosition(mainPanel, STRIP_BAR));
  setControlRect(STRIP_FRAME, tx + STRIP_LEFT, ty + STRIP_FRAME_Y, stripWidth, STRIP_FRAME_HEIGHT);
  const int buttonX[] = {10, 100, 154, 190, 244, 280};
  // Button i of CAMERA_POINT_BUTTONS takes offset i, so both tables must keep the same length and
  // order.
  for (int i = 0; i < 6; ++i) setControlPos(CAMERA_POINT_BUTTONS[i], tx + buttonX[i], ty + CAMERA_BUTTON_Y);

  // Scrolling comes first, so that the strip is drawn with the cell of the current camera point
  // already in view.
  scrollThumbnailStripToCurrent();
  drawThumbnailStrip(1);
  // A redraw brings the play head to the current camera point.
  currentFrame = std::max(framesToCurrentCameraPoint(), 0);
  // Follows the assignment to currentFrame, in which a negative frame count has been raised to 0.
  updatePlayHead();

  visibleRange(SHOW_ROUTE, SHOW_TEXTS, 1);
  visible({FIRST_POINT, PREVIOUS_POINT, NEXT_POINT, LAST_POINT, NORTH_UP, CAMERA_PERPENDICULAR, CAMERA_HORIZONTAL,
           STRIP_BAR, STRIP_FRAME},
          1);
  visibleRange(CAMERA_POINT_PLACE, DELETE_CAMERA_POINT, 1);
  visible({VIEW_SWITCH, OBJECTS_ON_TIMELINE, PREVIOUS_STOPOVER, NEXT_STOPOVER, END_POINTS, ANGULAR, STOPOVER_POINT},
          0);
  visibleRange(MARKER_KNOB, ANGULAR_LAYOUT, 0);
  visible({BASE_POINT}, 0);
  visibleRange(ZOOM_KNOB, ZOOM_UP, 0);

  draw({STRIP_BAR, FIRST_POINT, PREVIOUS_POINT, NEXT_POINT, LAST_POINT, RECALCULATE, CAMERA_POINT_PLACE, SET_CAMERA,
        COPY_CAMERA, PASTE_CAMERA, NEW_CAMERA_POINT, DELETE_CAMERA_POINT, SHOW_ROUTE, SHOW_OBJECTS,
        SHOW_HEAD_OBJECT, SHOW_TEXTS});
  disabled({SHOW_ROUTE, SHOW_OBJECTS, SHOW_HEAD_OBJECT, SHOW_TEXTS}, 1);
  draw({NORTH_UP, CAMERA_PERPENDICULAR, CAMERA_HORIZONTAL});
}

// The current point of the current route, or null when the index names
// no point of the route.
const RoutePoint* currentRoutePoint(int route, int* index) {
  *index = projectHeader.currentPoint[route];
  if (*index < 0 || *index >= slotPointCount(route)) return nullptr;
  return routePoints[route][*index];
}

bool currentRouteExists() {
  const int route = projectHeader.currentRoute;
  // The range test has to stand first, as it keeps an index such as -1 from reaching routeEnabled.
  // A route that is in range but not enabled counts as missing.
  return route >= 0 && route < ROUTE_COUNT && projectHeader.routeEnabled[route] != 0;
}

}  // namespace

void drawTimelineArea() {
  if (!mainPanel || !mainWindow) return;
  setControlVisible(mainPanel, PLAY_HEAD, 1);
  drawFrames();
  const bool camera = cameraEditor();
  if (camera)
    drawCameraTimeline();
  else
    drawEditorTimeline();
  // Runs after either form has been drawn, so its enabled states and ticks replace the provisional
  // ones set there.
  refreshToolbarStates();
  for (int id : ROUTE_BUTTONS) setControlVisible(mainPanel, id, camera ? 0 : 1);
  if (!camera)
    for (int id : ROUTE_BUTTONS) draw({id});
  setChoiceValue(ROUTE_CHOICE, mainPanel, projectHeader.currentRoute);
}

// Can be called without a full redraw and needs only the panel. It leaves by one of three ways,
// for no usable route, for the camera editor and for the route editor; what stands before the
// first of them applies in every case.
void refreshToolbarStates() {
  if (!mainPanel) return;
  setControlDisabled(mainPanel, UNDO, undoCount == 0 ? 1 : 0);
  checked(END_POINTS, endPointsOn() != 0);
  const bool camera = cameraEditor();
  setControlTooltip(FIRST_POINT, TEXT_FIRST_POINT);
  setControlTooltip(PREVIOUS_POINT, camera ? TEXT_PREVIOUS_CAMERA_POINT : TEXT_PREVIOUS_POINT);
  setControlTooltip(NEXT_POINT, camera ? TEXT_NEXT_CAMERA_POINT : TEXT_NEXT_POINT);
  setControlTooltip(LAST_POINT, TEXT_LAST_POINT);
  if (camera) placeMainWindowControls();

  // Tested before the camera mode, so without a usable route the navigation goes off in the camera
  // editor too. Only NORTH_UP is enabled, and the ticks for the current point keep their last
  // state because the function returns here.
  if (!currentRouteExists()) {
    disabled({SHOW_ROUTE, SHOW_OBJECTS, SHOW_HEAD_OBJECT, SHOW_TEXTS, END_POINTS, STOPOVER_POINT, ANGULAR}, 1);
    disabled({FIRST_POINT, PREVIOUS_STOPOVER, PREVIOUS_POINT, NEXT_POINT, NEXT_STOPOVER, LAST_POINT}, 1);
    disabled({NORTH_UP}, 0);
    disabled({MARKER_KNOB, MARKER_DOWN, MARKER_UP, ANGULAR_LAYOUT, BASE_POINT}, 1);
    return;
  }
  if (camera) {
    disabled({SHOW_ROUTE, SHOW_OBJECTS, SHOW_HEAD_OBJECT, SHOW_TEXTS}, 1);
    // A static camera has no sequence of points to step through, so the four navigation buttons
    // are off in that mode.
    disabled({FIRST_POINT, PREVIOUS_POINT, NEXT_POINT, LAST_POINT}, projectHeader.cameraMode == CAMERA_STATIC ? 1 : 0);
    disabled({NORTH_UP, MARKER_KNOB, MARKER_DOWN, MARKER_UP, ZOOM_KNOB, ZOOM_DOWN, ZOOM_UP}, 0);
    return;
  }
  for (int id = SHOW_ROUTE; id <= LAST_POINT; ++id) setControlDisabled(mainPanel, id, 0);
  disabled({ANGULAR, NORTH_UP, MARKER_KNOB, MARKER_DOWN, MARKER_UP, ZOOM_KNOB, ZOOM_DOWN, ZOOM_UP, ANGULAR_LAYOUT,
            BASE_POINT, END_POINTS},
           0);
  int index = 0;
  const RoutePoint* point = currentRoutePoint(projectHeader.currentRoute, &index);
  // A null point leaves both ticks off, as the test for it keeps the fields from being read.
  // STOPOVER_POINT is ticked for type 1, ANGULAR for a cornerPoint of 0.
  checked(STOPOVER_POINT, point && point->type == 1);
  checked(ANGULAR, point && point->cornerPoint == 0);
  checked(BASE_POINT, nextPointIsBase() != 0);
  checked(ANGULAR_LAYOUT, nextPointSmooth() == 0);
  // No point to convert: the first point, or an index the route has not.
  setControlDisabled(mainPanel, STOPOVER_POINT, !point || index == 0 ? 1 : 0);
}

// Moves the strip only as far as needed to show the current cell whole, and not at all if it
// already is. With a pitch of 100 and 450 pixels visible, say, cell 6 starts at 600; from position
// 0 the strip goes to 600 - 450 + 100 = 250, which puts the cell's end at the right edge.
void scrollThumbnailStripToCurrent() {
  if (!mainPanel) return;
  if (projectHeader.cameraMode == CAMERA_STATIC) {
    setScrollPosition(STRIP_BAR, mainPanel, 0);
    return;
  }
  const int position = getScrollPosition(mainPanel, STRIP_BAR);
  const int count = slotPointCount(CAMERA_SLOT);
  // An index of -1 counts as 0. The inner max keeps the clamp's bounds in order for a count below
  // 0.
  const int index = std::clamp(projectHeader.currentPoint[CAMERA_SLOT], 0, std::max(count, 0));
  const int x = index * THUMBNAIL_PITCH;
  const int visibleWidth = mainLayout.timelineWidth - STRIP_NARROWER;
  if (x < position)
    setScrollPosition(STRIP_BAR, mainPanel, x);
  else if (x - position + THUMBNAIL_PITCH > visibleWidth)
    setScrollPosition(STRIP_BAR, mainPanel, std::max(0, x - visibleWidth + THUMBNAIL_PITCH));
}

void updateCameraPointButtons(int busy) {
  if (!mainPanel) return;
  // Enabled (1) or disabled (0) for 390, 392, 393, 394, 395, 396.
  const bool b = busy != 0;
  // Everything starts disabled, and each camera mode names just the buttons it allows, in the
  // order of CAMERA_POINT_BUTTONS.
  bool on[6] = {};
  switch (projectHeader.cameraMode) {
    case CAMERA_STATIC: on[0] = on[1] = true; break;
    case CAMERA_SIMPLE: on[1] = true; break;
    case CAMERA_MANUAL:
      // While busy, only setting and deleting are held back in this mode. Pasting depends on the
      // clipboard alone, and placing, copying and adding stay possible.
      on[0] = true;
      on[1] = !b;
      on[2] = true;
      on[3] = clipboardHoldsCamera == 1;
      on[4] = true;
      on[5] = !b;
      break;
    default: on[1] = !b; break;
  }
  // The table says what is enabled, while setControlDisabled takes the opposite, hence the swapped
  // 0 and 1.
  for (int i = 0; i < 6; ++i) setControlDisabled(mainPanel, CAMERA_POINT_BUTTONS[i], on[i] ? 0 : 1);
}

// Not a plain read: it first brings the bar's range up to date and may repaint the bar. For this
// control, minimum holds the scroll position, maximum the whole length and value the visible
// width.
int thumbnailStripScrollPosition() {
  if (!mainPanel) return 0;
  const int index = findControl(mainPanel, STRIP_BAR);
  if (index < 0) return 0;
  GuiControl& bar = mainPanel->controls[index];
  // Camera points made or deleted since the last layout (new, delete, undo,
  // a changed camera-point choice) change the bar's range with them, so that
  // every cell can be scrolled to and the position stays inside the strip.
  const int total = stripScrollTotal(bar.value);
  if (bar.kind == KIND_SCROLL_BAR && bar.maximum != total) {
    configureStripScrollBar(total, bar.value, bar.x, bar.y, bar.width, bar.minimum);
    if (bar.visible && mainWindow) setScrollPosition(STRIP_BAR, mainPanel, bar.minimum);
  }
  // Read from the control again, as the new configuration above may have changed the position.
  return bar.minimum;
}

// When it returns false the three outputs are left unset, so the result has to be tested first.
// The width is that of the whole timeline, 20 pixels more than the strip itself.
bool thumbnailStripOrigin(int* x, int* y, int* controlWidth) {
  if (!mainWindow) return false;
  *x = mainLayout.timelineX;
  *y = mainLayout.timelineY;
  *controlWidth = mainLayout.timelineWidth;
  return true;
}

}  // namespace panels
