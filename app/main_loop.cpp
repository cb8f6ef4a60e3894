/*
 * Waits for window events and runs one pass for each wait until quitRequested is 1. A pass moves
 * the camera first, then adopts a changed window size, hands the event to its handler and, unless
 * the window is minimised, reads the camera back and refreshes the preview. Handlers that change
 * the view set previewUpToDate to 0 and leave the drawing to the end of the pass. The mouse
 * handlers work together through shared drag state: a press sets it, moves and timer ticks act on
 * it, and a release clears it.
 */
#include "app/main_loop.h"

#include <algorithm>
#include <cstring>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/project_commands.h"
#include "app/route_lines.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "app/window_title.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_editing.h"
#include "engine/preferences_file.h"
#include "engine/project_file.h"
#include "engine/route_timing.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "gui/blit.h"
#include "gui/dialog_adapters.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/modal_layer.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"
#include "platform/ui_lock.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

MainLoopState loopState;

namespace {

// ---------------------------------------------------------------- constants

constexpr int EDITOR_MODE_OBJECTS = 1, EDITOR_MODE_TEXTS = 2;
constexpr int OBJECTS_PAGE_FREE_OBJECTS = 2;  // the objects sub-page of free objects
constexpr int TEXTS_PAGE_FREE_TEXTS = 1;      // the texts sub-page of free texts
constexpr int TEXTS_PAGE_STOPOVER_TEXTS = 0;
constexpr int CAMERA_MODE_AUTOMATIC = 0, CAMERA_MODE_SIMPLE = 3;
constexpr int RIGHT_BUTTON = 3;
constexpr int UNDO_CAMERA_DRAG = 4;
constexpr int SIMPLE_MAP_MODE = 1;

constexpr int MIN_CLIENT_WIDTH = 1024, MIN_DUAL_CLIENT_WIDTH = 2048, MIN_CLIENT_HEIGHT = 720;

// The bottom bar's tooltip strip and its picture.
constexpr int TOOLTIP_STRIP_X = 349, TOOLTIP_STRIP_Y = -4, TOOLTIP_STRIP_WIDTH_LESS = 565, TOOLTIP_STRIP_HEIGHT = 42;
constexpr int BAR_PICTURE_ROW = 379, BAR_PICTURE_WIDTH = 269, BAR_PICTURE_HEIGHT = 38, BAR_PICTURE_CENTRE_LESS = 834;
constexpr int TOOLTIP_TEXT_X = 354, TOOLTIP_TEXT_Y = 12;
// The player bar's scrub area starts this far into the player display.
constexpr int PLAYER_BAR_INSET = 14;

// ---------------------------------------------------------------- helpers

bool minimised() { return guiWindowMinimised(); }
bool inCameraTab() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }
bool cameraViewShown() { return projectHeader.viewSwitch != 0; }
bool anyDrag() { return leftDragActive != 0 || rightDragActive != 0; }
// Null as long as there is no scene manager, so callers test the result before they use it.
MRV::ViewInput* viewInput() { return sceneManager ? sceneManager->viewInput : nullptr; }

// Preview positions: from the preview's top-left for the manipulator, with y
// counted from its bottom row for the picks.
int previewLocalX(int x) { return x - mainLayout.previewX; }
int previewLocalY(int y) { return y - mainLayout.previewY; }
// The preview's top row gives previewHeight - 1 and its bottom row 0. With previewY 42 and a
// height of 367, y 42 becomes 366 and y 408 becomes 0. Mixing this up with previewLocalY would
// mirror a pick vertically.
int previewPickY(int y) { return mainLayout.previewY + mainLayout.previewHeight - 1 - y; }

void repaintUnlessMinimised() {
  if (!minimised()) updateWindowNow(mainWindow);
}

// The frames the flight's route positions are counted in.
int flightFrameScale() {
  // In time mode 0 a route other than the camera slot is counted against the project's frameCount;
  // otherwise the fade, travel and stop frames are added. The sum is formed in 64 bits and
  // clamped, so large parts cannot overflow an int.
  if (projectHeader.timeMode == 0 && projectHeader.currentRoute != CAMERA_SLOT) return projectHeader.frameCount;
  return clampToInt(std::int64_t(routeFadeFrames()) + routeTravelFrames() + routeStopFrames());
}

// The flight's viewpoint after elapsed of its milliseconds.
CameraViewpoint blend(const CameraViewpoint& a, const CameraViewpoint& b, std::uint32_t elapsed) {
  // Weighted mean of the two viewpoints: a quarter of the way through, each value is 3/4 of a and
  // 1/4 of b. elapsed must be below CAMERA_FLIGHT_MS, which advanceCameraFlight checks before it
  // calls, so that rest stays positive.
  const double e = elapsed, rest = double(CAMERA_FLIGHT_MS - elapsed);
  auto mix = [e, rest](double from, double to) { return (to * e + from * rest) / CAMERA_FLIGHT_MS; };
  return {mix(a.latitude, b.latitude), mix(a.longitude, b.longitude), mix(a.range, b.range),
          mix(a.heading, b.heading),   mix(a.pitch, b.pitch),         mix(a.roll, b.roll)};
}

void showFlightPosition(double position) {
  const int frames = flightFrameScale();
  if (frames <= 0) return;  // nothing to count in: the play head stays
  // position runs in route units up to ROUTE_UNITS_END, so half of that with 3,000 frames gives
  // frame 1,500. The result is truncated and held at 0 or above.
  currentFrame = std::max(0, truncToInt(position * frames / ROUTE_UNITS_END));
  updatePlayHead();
  previewUpToDate = 0;
  const bool asOutput = cameraViewShown() || inCameraTab();
  // Raised for this one refresh and lowered right after it, so later refreshes do not inherit it.
  if (asOutput) exactFrameEvaluation = 1;
  refreshPreview();
  if (asOutput) exactFrameEvaluation = 0;
}

// ---------------------------------------------------------------- the bottom bar

void redrawTooltipStrip() {
  // The strip starts 4 pixels above the bar and is 42 high, so it ends level with the bar's 38
  // pixels. At a layout width of 1,024 it is 459 wide.
  const MainLayout& m = mainLayout;
  drawShadedStrip(m.bottomBarX + TOOLTIP_STRIP_X, m.bottomBarY + TOOLTIP_STRIP_Y, m.layoutWidth - TOOLTIP_STRIP_WIDTH_LESS,
                  TOOLTIP_STRIP_HEIGHT);
}

void clearTooltip(const GuiEvent& event) {
  // Timer ticks and empty waits leave the tooltip standing, since they say nothing about the
  // mouse. Any other event erases it; as this runs before dispatchEvent, a mouse move over a
  // control with a tooltip can draw it again in the same pass.
  if (loopState.tooltipShown != 1 || event.code == EVENT_TIMER || event.code == EVENT_NONE) return;
  loopState.tooltipShown = 0;
  redrawTooltipStrip();
  const MainLayout& m = mainLayout;
  if (const std::uint8_t* picture = skinPiece(BAR_PICTURE_ROW))
    drawImage(nullptr, picture, mainWindow, m.bottomBarX + TOOLTIP_STRIP_X + (m.layoutWidth - BAR_PICTURE_CENTRE_LESS) / 2,
              m.bottomBarY - 1, BAR_PICTURE_WIDTH, BAR_PICTURE_HEIGHT, BLIT_RGB);
}

void showTooltip(const GuiEvent& event) {
  // event.control indexes mainPanel's controls and is negative when there is none, so it is
  // checked at both ends before use. No tooltip appears during a drag.
  if (anyDrag() || event.control < 0 || !mainPanel || event.control >= mainPanel->count) return;
  const int text = mainPanel->controls[event.control].tooltip;
  if (text == -1 || preferences.quickHelp != 1) return;
  loopState.tooltipShown = 1;
  redrawTooltipStrip();
  drawText(&smallFont, mainWindow, uiText(text), mainLayout.bottomBarX + TOOLTIP_TEXT_X,
           mainLayout.bottomBarY + TOOLTIP_TEXT_Y);
}

// ---------------------------------------------------------------- events

void scrubPlayerBar(const GuiEvent& event) {
  if (playerBarDragging != 1 || !(preferences.viewFlags & VIEW_DUAL_MONITOR)) return;
  // A repeated event at the same position would show the same frame again, so it is dropped.
  if (event.mouseX == loopState.lastPlayerMouseX && event.mouseY == loopState.lastPlayerMouseY) return;
  loopState.lastPlayerMouseX = event.mouseX;
  loopState.lastPlayerMouseY = event.mouseY;
  const int width = playerDisplay.width;
  if (width <= 0) return;
  const int p = std::clamp(event.mouseX - playerDisplay.x - PLAYER_BAR_INSET, 0, width - 1);
  // p stays within 0 and width - 1, so the frame stays below the total. With a display 1,280 wide
  // and 3,000 frames, p 640 gives frame 1,500 and the last p, 1,279, gives 2,997. The product is
  // formed in 64 bits because frames times pixels can pass the int range.
  const int frame = int(std::int64_t(totalFrameCount()) * p / width);
  {
    // Held while the frame and the progress are drawn, and released at the end of this block,
    // before the window is repainted.
    UiLockGuard lock;
    showPlayerFrame(frame, 0);
    drawPlayerProgress();
  }
  repaintUnlessMinimised();
}

// The object under the mouse that the page lets the user hover: free
// objects on the free-object page, free texts on the free-text page.
MRV::Object* hoverableObjectAt(int x, int y) {
  MRV::ViewInput* input = viewInput();
  if (!input) return nullptr;
  MRV::Object* object = input->pickObject(previewLocalX(x), previewPickY(y));
  if (!object) return nullptr;
  const int mode = projectHeader.editorMode;
  // The picked kind has to match the open sub-page. Anything else falls through to null, which
  // makes onMouseMove take the current hover away.
  if (mode == EDITOR_MODE_OBJECTS && objectsSubPage() == OBJECTS_PAGE_FREE_OBJECTS &&
      selectPickedItem(object, 0) == PICKED_FREE_OBJECT)
    return object;
  if (mode == EDITOR_MODE_TEXTS && textsSubPage() == TEXTS_PAGE_FREE_TEXTS &&
      selectPickedItem(object, 0) == PICKED_FREE_TEXT)
    return object;
  return nullptr;
}

void onMouseMove(const GuiEvent& event) {
  scrubPlayerBar(event);
  const int x = event.mouseX, y = event.mouseY;
  MRV::ViewInput* input = viewInput();
  // Leaving the preview clears the hover once; hoverCleared then keeps further moves outside from
  // doing it again. While a button drags, the other branch runs wherever the mouse is, so a drag
  // goes on past the preview's edge.
  if (!anyDrag() && !inPreview(x, y)) {
    if (loopState.hoverCleared == 0) {
      loopState.hoverCleared = 1;
      if (input) MRV::hoverObject(*input, nullptr);
    }
  } else {
    if (input) MRV::hoverObject(*input, anyDrag() ? nullptr : hoverableObjectAt(x, y));
    const bool cameraFixed = inCameraTab() && projectHeader.cameraMode == CAMERA_MODE_AUTOMATIC;
    if (rightDragActive) {
      if (input && !cameraFixed) input->mouseMotion(previewLocalX(x), previewLocalY(y));
    } else if (leftDragActive) {
      // A left drag either moves an item, with y counted from the bottom, or steers the view, with
      // y counted from the top. In the camera tab, the automatic mode blocks both buttons, while
      // the simple mode blocks just the left one.
      if (leftDragMovesItem()) {
        dragRoutePoint(previewLocalX(x), previewPickY(y));
      } else if (input && !(inCameraTab() && (projectHeader.cameraMode == CAMERA_MODE_AUTOMATIC ||
                                              projectHeader.cameraMode == CAMERA_MODE_SIMPLE))) {
        input->mouseMotion(previewLocalX(x), previewLocalY(y));
      }
    }
    previewUpToDate = 0;
    loopState.hoverCleared = 0;
  }
  showTooltip(event);
}


void onClose() {
  WindowSystem* system = windowSystem();
  if (minimised() && system) {
    system->showWindow(mainWindow->hwnd, SHOW_NORMAL);
    guiViewFlags() &= ~VIEW_MINIMISED;
  }
  confirmQuit();
  // The window stays: its size changes count again.
  if (quitRequested != 1) windowClosing = 0;
}

void onTimer(const GuiEvent& event) {
  updateWindowTitle();
  // The backup is written on the tick that finds the countdown below zero, not on the one that
  // reaches zero. Reset to 2, it would go 1, 0, -1 and write on the fourth tick.
  if (loopState.autosaveCountdown < 0) {
    loopState.autosaveCountdown = AUTOSAVE_COUNTDOWN;
    writeProjectBackup();
  } else {
    --loopState.autosaveCountdown;
  }
  // A mouse held still outside the preview sends no moves, so the timer goes on dragging the point
  // from there.
  if (leftDragActive == 1 && !inPreview(event.mouseX, event.mouseY) && leftDragMovesItem()) {
    dragRoutePoint(previewLocalX(event.mouseX), previewPickY(event.mouseY));
    previewUpToDate = 0;
  }
  // Outside player mode each tick marks the preview stale, so the refresh at the end of the pass
  // draws it again even when nothing was clicked.
  if (!previewPlayerMode) previewUpToDate = 0;
  repaintUnlessMinimised();
}

// A right click on the current point of the current route deletes it; on
// anything else the right drag turns the globe.
void rightPressOnPoints(const GuiEvent& event, MRV::ViewInput& input) {
  int index = -1;
  MRV::Itinerary* hit = input.pickControlPoint(previewLocalX(event.mouseX), previewPickY(event.mouseY), &index);
  pickedPointIndex = index;
  // A press on any point of the current route ends in this branch, but just the current point is
  // deleted. Another point only leaves its index in pickedPointIndex, and no button press reaches
  // the view.
  if (hit && hit == currentRouteObject() && !cameraViewShown() && !inCameraTab()) {
    if (index == projectHeader.currentPoint[projectHeader.currentRoute])
      deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT);
    return;
  }
  // Reset because leftDragMovesItem takes an index above -1 as a point to move.
  pickedPointIndex = -1;
  // Recorded before the press is passed on, so the step holds the state from before the drag.
  if (inCameraTab()) recordUndoStep(UNDO_CAMERA_DRAG);
  input.mouseButtonPress(previewLocalX(event.mouseX), previewLocalY(event.mouseY), RIGHT_BUTTON);
}

// On the object and text pages a right press picks a free object or text
// to move; elsewhere it turns the globe.
void rightPressOnItems(const GuiEvent& event, MRV::ViewInput& input) {
  MRV::Object* object = input.pickObject(previewLocalX(event.mouseX), previewPickY(event.mouseY));
  // Cleared before the pick is judged. An object left from an earlier press would make
  // leftDragMovesItem report an item to move.
  draggedObject = nullptr;
  draggedItemKind = 0;
  if (objectsSubPage() == OBJECTS_PAGE_FREE_OBJECTS) {
    if (selectPickedItem(object, 1) == PICKED_FREE_OBJECT) draggedItemKind = PICKED_FREE_OBJECT;
  } else if (textsSubPage() == TEXTS_PAGE_STOPOVER_TEXTS) {
    if (selectPickedItem(object, 1) == PICKED_FREE_TEXT) draggedItemKind = PICKED_FREE_TEXT;
  }
  if (draggedItemKind != 0) {
    draggedObject = object;
    MRV::selectObject(input, object);
    return;
  }
  input.mouseButtonPress(previewLocalX(event.mouseX), previewLocalY(event.mouseY), RIGHT_BUTTON);
}

void onRightPress(const GuiEvent& event) {
  if (!inPreview(event.mouseX, event.mouseY)) return;
  rightDragActive = 1;
  // Ends a running flight; otherwise advanceCameraFlight would set the camera again in the
  // following passes and work against the drag.
  cameraFlight.active = 0;
  if (MRV::ViewInput* input = viewInput()) {
    const int mode = projectHeader.editorMode;
    if (mode == EDITOR_MODE_OBJECTS || mode == EDITOR_MODE_TEXTS) rightPressOnItems(event, *input);
    else rightPressOnPoints(event, *input);
  }
  previewUpToDate = 0;
}

void onRightRelease(const GuiEvent& event) {
  // Disarmed on any right release, even when the press was outside the preview. The rest is for a
  // drag that onRightPress began, and it runs wherever the mouse is let go, so the view is not
  // left with a button held.
  pointDragArmed = 0;
  if (rightDragActive != 1) return;
  if (MRV::ViewInput* input = viewInput())
    input->mouseButtonRelease(previewLocalX(event.mouseX), previewLocalY(event.mouseY), RIGHT_BUTTON);
  rightDragActive = 0;
  draggedObject = nullptr;
  draggedItemKind = 0;
  previewUpToDate = 0;
}

void onWheel(const GuiEvent& event) {
  const int modifiers = mainWindow->buttonState & (STATE_SHIFT | STATE_CTRL | STATE_ALT);
  // The wheel is ignored while Shift, Ctrl or Alt is down, and in the automatic camera mode.
  if (modifiers != 0 || (inCameraTab() && projectHeader.cameraMode == CAMERA_MODE_AUTOMATIC)) return;
  if (MRV::ViewInput* input = viewInput()) input->mouseScroll(event.key);
  previewUpToDate = 0;
}

void dispatchEvent(const GuiEvent& event) {
  switch (event.code) {
    case EVENT_MOUSE_MOVE: onMouseMove(event); break;
    case EVENT_LEFT_PRESS: dispatchLeftPress(event); break;
    case EVENT_LEFT_RELEASE: dispatchLeftRelease(event); break;
    case EVENT_CLOSE: onClose(); break;
    case EVENT_KEY_DOWN: dispatchKeyDown(event); break;
    case EVENT_TIMER: onTimer(event); break;
    case EVENT_RIGHT_PRESS: onRightPress(event); break;
    case EVENT_RIGHT_RELEASE: onRightRelease(event); break;
    case EVENT_CHARACTER: dispatchCharacter(event); break;
    case EVENT_WHEEL: onWheel(event); break;
    default: break;
  }
}

}  // namespace

// ---------------------------------------------------------------- the steps

bool inPreview(int x, int y) {
  const MainLayout& m = mainLayout;
  // The right and bottom edges are outside: with previewX 10 and a width of 654, x runs from 10 to
  // 663. This keeps previewPickY within 0 and previewHeight - 1.
  return x >= m.previewX && x < m.previewX + m.previewWidth && y >= m.previewY && y < m.previewY + m.previewHeight;
}

// Tells a drag that moves something from one that steers the view. The camera tab always steers;
// then a dragged object decides, and after it a picked point. The route is checked against
// SLOT_COUNT before it indexes currentPoint.
bool leftDragMovesItem() {
  if (inCameraTab()) return false;
  if (draggedObject) return true;
  const int route = projectHeader.currentRoute;
  const int mode = projectHeader.editorMode;
  return route >= 0 && route < SLOT_COUNT && projectHeader.currentPoint[route] > -1 && pickedPointIndex > -1 &&
         mode != EDITOR_MODE_OBJECTS && mode != EDITOR_MODE_TEXTS;
}

void readBackCamera() {
  if (previewPlayerMode) return;
  CameraViewpoint view;
  if (!inCameraTab()) {
    if (!getCameraViewpoint(&view)) return;
    storeEditorViewpoint(view);
    showZoomForRange(view.range);
    drawOverviewMap();
    return;
  }
  // The camera tab shows the values of the camera slot, so without a point in that slot there is
  // nothing to read back.
  if (slotPointCount(CAMERA_SLOT) < 1 || !getCameraViewpoint(&view)) return;
  drawOverviewMap();
  // Saved first, because viewpointToCameraValues fills the same array and unwrapLongitude needs
  // the value from before.
  const double previousLongitude = cameraValues[0];
  viewpointToCameraValues(view, cameraValues);
  cameraValues[0] = unwrapLongitude(previousLongitude, view.longitude);
  showCameraValues();
}

void continueFlyIn() {
  // Counted in passes, not in time: a counter of 3 sets the camera to its own present viewpoint in
  // the next three passes and redraws the preview each time.
  if (flyInCounter <= 0) return;
  --flyInCounter;
  CameraViewpoint view;
  if (getCameraViewpoint(&view)) setCameraViewpoint(view);
  previewUpToDate = 0;
}

void keepCameraInMapBounds() {
  if (projectHeader.mapMode != SIMPLE_MAP_MODE) return;
  CameraViewpoint view;
  if (!getCameraViewpoint(&view)) return;
  // Bounds: lower longitude, lower latitude, upper longitude, upper latitude.
  const double* bounds = projectHeader.ownMapExtent;
  // Only a copy is bounded, so the exact comparisons below are enough to see whether anything
  // changed. With an upper latitude of 50, a camera at 52 is kept at 50, while one at 49 leaves
  // the function without touching the flight.
  CameraViewpoint kept = view;
  if (kept.latitude < bounds[1]) kept.latitude = bounds[1];
  else if (kept.latitude > bounds[3]) kept.latitude = bounds[3];
  if (kept.longitude < bounds[0]) kept.longitude = bounds[0];
  else if (kept.longitude > bounds[2]) kept.longitude = bounds[2];
  if (kept.range > SIMPLE_MAP_MAX_RANGE) kept.range = SIMPLE_MAP_MAX_RANGE;
  if (kept.latitude == view.latitude && kept.longitude == view.longitude && kept.range == view.range) return;
  if (cameraFlight.active != 1) {
    // Started a whole flight ago, the flight ends in this pass: the camera is
    // put back at once, and the play head stays where it is.
    cameraFlight.active = 1;
    cameraFlight.wholeTarget = 0;
    cameraFlight.turn = TURN_NONE;
    // The flight takes heading, pitch, roll and range from this start, since wholeTarget is 0;
    // latitude and longitude come from the target set below.
    viewpointToArray(view, cameraFlight.start);
    cameraFlight.startTime = shellClock() - CAMERA_FLIGHT_MS;
    cameraFlight.frameRouteTime = cameraFlight.pointRouteTime = 0.0;
  }
  cameraFlight.targetLatitude = kept.latitude;
  cameraFlight.targetLongitude = kept.longitude;
  // The flight's range follows its start; the bound holds it there too.
  cameraFlight.start[2] = std::min(cameraFlight.start[2], SIMPLE_MAP_MAX_RANGE);
}

void advanceCameraFlight() {
  if (cameraFlight.active != 1) {
    // What shaped the last flight is not handed to the next one, which may be
    // started by setting only its place.
    cameraFlight.wholeTarget = 0;
    cameraFlight.turn = TURN_NONE;
    return;
  }
  const std::uint32_t elapsed = shellClock() - cameraFlight.startTime;
  const CameraViewpoint start = viewpointFromArray(cameraFlight.start);
  // Without wholeTarget, range and angles stay as they were at the start and just the place moves.
  // turn then brings one angle to 0 by the end of the flight.
  CameraViewpoint target = cameraFlight.wholeTarget ? viewpointFromArray(cameraFlight.target) : start;
  target.latitude = cameraFlight.targetLatitude;
  target.longitude = cameraFlight.targetLongitude;
  if (cameraFlight.turn == TURN_HEADING) target.heading = 0.0;
  if (cameraFlight.turn == TURN_PITCH) target.pitch = 0.0;
  if (cameraFlight.turn == TURN_ROLL) target.roll = 0.0;
  const double from = cameraFlight.frameRouteTime, to = cameraFlight.pointRouteTime;
  // The defaults are the flight's end, so the last pass lands exactly on the target however late
  // it comes. Before that both are mixed: from 100 to 200, halfway gives 150.
  CameraViewpoint now = target;
  double position = to;
  if (elapsed >= CAMERA_FLIGHT_MS) {
    cameraFlight.active = 0;
  } else {
    now = blend(start, target, elapsed);
    position = (from * (CAMERA_FLIGHT_MS - elapsed) + to * elapsed) / CAMERA_FLIGHT_MS;
  }
  setCameraViewpoint(now);
  if (!cameraViewShown()) storeEditorViewpoint(now);
  // Equal route times mean the flight has no stretch of route to show, so the play head is left
  // alone.
  if (from != to) showFlightPosition(position);
}

bool followWindowSize() {
  GuiWindow* w = mainWindow;
  if (!w) return false;
  // The outer size less the frame is the client size the window has now: 1,040 outside with a
  // 16-pixel frame matches a width of 1,024. relayoutRequested forces the work even when the sizes
  // agree.
  if (relayoutRequested != 1 && w->outerWidth - frameWidth == w->width && w->outerHeight - frameHeight == w->height)
    return false;
  relayoutMainWindow();
  // Read after the relayout, so the preferences get the size the window ended up with.
  preferences.windowRect[2] = w->width;
  preferences.windowRect[3] = w->height;
  return true;
}

void mainLoopPass() {
  GuiEvent event;
  waitGuiEvent(&event, mainWindow, mainPanel, WAIT_FOR_EVENT);
  continueFlyIn();
  // Has to come before advanceCameraFlight, which carries out the correction in the same pass. The
  // size is followed before the event is dispatched, so the handlers test the mouse against the
  // current layout.
  keepCameraInMapBounds();
  advanceCameraFlight();
  followWindowSize();
  clearTooltip(event);
  dispatchEvent(event);
  // A minimised window has had its event handled, but the camera is not read back and nothing is
  // painted.
  if (minimised()) return;
  readBackCamera();
  refreshPreview();
  updateWindowNow(mainWindow);
}

// The flag is tested between passes, so a pass that sets it still runs to its end.
void runMainLoop() {
  while (quitRequested != 1) mainLoopPass();
}
