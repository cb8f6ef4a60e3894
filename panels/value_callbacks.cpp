/*
 * Turns input on the knobs, the timeline bar, the overview map and the thumbnail strip into stored
 * values, redrawn labels and a fresh preview. installValueCallbacks() puts the handlers into
 * panelsHooks; a knob then arrives at knobValueCallback(), which finds the knob's two table rows
 * and picks a handler by the row's steps. A handler typically finds the stored value, records an
 * undo step where the knob has one, writes, formats and draws the label, and renders. The handlers
 * share projectHeader, cameraValues, currentFrame and the previewUpToDate flag, so a value has to
 * be stored before the drawing that reads it.
 */
#include "panels/value_callbacks.h"

#include <algorithm>
#include <cmath>

#include "app/arrow_values.h"
#include "app/camera_viewpoint.h"
#include "app/current_items.h"
#include "app/effect_blocks.h"
#include "app/export_hooks.h"
#include "app/line_art_commands.h"
#include "app/main_control_table.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/shell_state.h"
#include "app/value_labels.h"
#include "app/zoom_knob.h"
#include "app/command_dispatch.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "panels/knob_callback_rows.h"
#include "panels/knob_labels.h"
#include "panels/overview_map.h"
#include "panels/value_text.h"

namespace panels {
namespace {

constexpr int SIMPLE_MAP_MODE = 1;
constexpr int TIME_MODE_ABSOLUTE = 2;
constexpr int CAMERA_MODE_MANUAL = 1, CAMERA_MODE_STATIC = 2;
constexpr int CAMERA_ZOOM_KNOB = 327, CAMERA_ZOOM_LABEL = 1326;
// The zoom knob's right end, where the camera is at NEAREST_RANGE; smaller knob values lie farther
// away.
constexpr int ZOOM_STEPS = 4645;
constexpr double NEAREST_RANGE = 500.0;
constexpr int BAR_OFFSET_X = 8, BAR_OFFSET_Y = 4, BAR_WIDTH_LESS = 91, BAR_HEIGHT = 8;
constexpr int MAP_WIDTH = 330, MAP_HEIGHT = 165;
// The second value draws the strip when no camera point ends at the play head's frame.
constexpr int STRIP_DRAW = 1, STRIP_DRAW_NO_CURRENT = 33;

std::uint8_t* bytes(void* record) { return static_cast<std::uint8_t*>(record); }

bool onCameraPage() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }
// The key count of the camera slot's first track stands for the number of camera points.
bool cameraPointExists() { return routeSlots[CAMERA_SLOT].tracks[0].keyCount > 0; }

// ---------------------------------------------------------------- the stored value

// Where a knob's value lives for the current item, and how wide it is;
// none when that item does not exist (no point there, no such object, text,
// slot or key).
struct KnobValue {
  // Null means there is nothing to read or write; callers test it before readValue() or
  // writeValue(), which pass it on unchecked.
  void* at = nullptr;
  ArrowValueRow row;  // the arrows' row, or one of the callback row's width
};

// Finds the address anew on each call, from whatever item is current, so the result should not be
// kept across a change of item. For points and line parts row.offset counts bytes into the record;
// for effects it is an index into the owner's fields().
KnobValue valueOf(const KnobCallbackRow& row) {
  KnobValue value;
  value.row.width = row.width;
  switch (row.item) {
    case KNOB_ITEM_ARROW_VALUE:
      if (const ArrowValueRow* arrow = arrowValueRowOf(row.knob)) {
        // The whole arrow row replaces the default one, so its item is known too;
        // freePositionKnob() relies on that to tell objects from texts.
        value.row = *arrow;
        value.at = arrowValueAddress(*arrow);
      }
      break;
    case KNOB_ITEM_POINT:
      if (RoutePoint* point = currentPointRecord()) value.at = bytes(point) + row.offset;
      break;
    case KNOB_ITEM_EFFECT:
      if (row.owner < EFFECT_OWNER_COUNT) value.at = effectOwners[row.owner].fields()[row.offset];
      break;
    case KNOB_ITEM_LINE_PART:
      if (LineStyleEntry* part = lineArtEditedPart()) value.at = bytes(part) + row.offset;
      break;
  }
  return value;
}

double readValue(const KnobValue& value) { return readArrowValue(value.row, value.at); }
// The knob's range bounds every value, so each fits its field.
void writeValue(const KnobValue& value, double stored) { writeArrowValue(value.row, value.at, stored); }

// Handlers call this before they write, while the old value still stands in the project.
void record(const KnobDescriptor& knob) {
  if (knob.undoKind != NO_UNDO) recordUndoStep(knob.undoKind);
}

// The flag is cleared first so that refreshPreview() finds the preview out of date.
void renderPreview() {
  previewUpToDate = 0;
  refreshPreview();
}

// ---------------------------------------------------------------- knobs with steps of their own

void plainKnob(const KnobDescriptor& knob, const KnobCallbackRow& row, int value) {
  const KnobValue stored = valueOf(row);
  // Leaving before record() keeps a knob without an item from adding an undo step.
  if (!stored.at) return;
  record(knob);
  writeValue(stored, value);
  // The label reads the field back (the font size and the distances say so;
  // for the others it is the same value).
  formatKnobLabel(knob.label, readValue(stored));
  // drawValueLabel() is given the label's id but no text, so the matching format call has to come
  // right before it.
  drawValueLabel(knob.valueLabel);
  if (knob.refreshes) renderPreview();
}

void arrivalTimeKnob(const KnobDescriptor& knob, int value) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  record(knob);  // marks the project modified; the kind keeps no snapshot
  point->travelFrames = value;
  // Only the first point of a route may arrive at once.
  if (point->travelFrames == 0 && projectHeader.currentPoint[projectHeader.currentRoute] > 0) point->travelFrames = 1;
  // In absolute mode the label shows the time from the route's start: with 200 frames to the
  // current point, a value of 50 reads as 250 frames, otherwise as 50.
  formatTimecode(projectHeader.timeMode == TIME_MODE_ABSOLUTE ? value + framesToCurrentPoint() : value);
  drawValueLabel(knob.valueLabel);
}

// The simple map's bounds for a longitude (west, east) or latitude (south,
// north).
void mapBounds(bool longitude, double* lower, double* upper) {
  const double* extent = projectHeader.ownMapExtent;  // west, south, east, north
  *lower = longitude ? extent[0] : extent[1];
  *upper = longitude ? extent[2] : extent[3];
}

// A position knob's degrees in the simple map (arc seconds held to the map,
// the knob set to the bound it met) or on the globe (arc minutes).
double positionDegrees(int knobId, bool longitude, int value) {
  // On the globe a knob value of 5400 gives 90 degrees.
  if (projectHeader.mapMode != SIMPLE_MAP_MODE) return value / 60.0;
  double lower, upper;
  mapBounds(longitude, &lower, &upper);
  double degrees = value / 3600.0;
  // With an eastern bound of 10.5, a value of 39600 is 11.0 degrees; it is held to 10.5 and the
  // knob goes back to 37800.
  if (degrees < lower || degrees > upper) {
    degrees = degrees < lower ? lower : upper;
    setControlValue(knobId, mainPanel, int(degrees * 3600.0));
  }
  return degrees;
}

// In the simple map the label gives the position as a share of the upper bound, so the lower one
// is fetched but not used.
void formatPositionLabel(bool longitude, double degrees) {
  if (projectHeader.mapMode == SIMPLE_MAP_MODE) {
    double lower, upper;
    mapBounds(longitude, &lower, &upper);
    formatShareLabel(degrees, upper);
  } else {
    formatKnobLabel(longitude ? LABEL_LONGITUDE : LABEL_LATITUDE, degrees);
  }
}

void freePositionKnob(const KnobDescriptor& knob, const KnobCallbackRow& row, int value) {
  const KnobValue stored = valueOf(row);
  if (!stored.at) return;
  record(knob);
  const bool object = stored.row.item == ARROW_ITEM_OBJECT;
  const bool longitude = row.steps == STEPS_FREE_LONGITUDE;
  // Off the Position sub-page the knobs show other things: nothing is stored.
  if ((object ? freeObjectSubPage() : freeTextSubPage()) == 0) {
    // An item fixed to the screen keeps the knob's value as a percentage; the others keep degrees
    // of longitude or latitude.
    const bool screenFixed = object ? currentObjectRecord()->isStatic != 0 : currentTextRecord()->isStatic != 0;
    if (screenFixed) {
      writeValue(stored, value);
      formatKnobLabel(LABEL_PERCENT, value);
    } else {
      const double degrees = positionDegrees(knob.id, longitude, value);
      writeValue(stored, degrees);
      formatPositionLabel(longitude, degrees);
    }
    drawValueLabel(knob.valueLabel);
  }
  // Rendered on the other sub-pages too, although nothing was stored there.
  renderPreview();
}

CameraViewpoint storedCameraValues() { return viewpointFromCameraValues(cameraValues); }
void storeCameraValues(const CameraViewpoint& values) { viewpointToCameraValues(values, cameraValues); }

// The new degrees go to two places: the camera's viewpoint, if there is one to read, and
// cameraValues in either case. Both are read whole, changed in one field and written back, so the
// other fields keep their values.
void cameraPositionKnob(const KnobDescriptor& knob, bool longitude, int value) {
  const double degrees = positionDegrees(knob.id, longitude, value);
  CameraViewpoint view;
  if (getCameraViewpoint(&view)) {
    (longitude ? view.longitude : view.latitude) = degrees;
    setCameraViewpoint(view);
  }
  CameraViewpoint values = storedCameraValues();
  (longitude ? values.longitude : values.latitude) = degrees;
  storeCameraValues(values);
  formatPositionLabel(longitude, degrees);
  drawValueLabel(knob.valueLabel);
  renderPreview();
}

// Returns a pointer to member, so that cameraAngleKnob() can set the same angle in both the
// viewpoint and cameraValues.
double CameraViewpoint::*angleOf(KnobSteps steps) {
  switch (steps) {
    case STEPS_CAMERA_HEADING: return &CameraViewpoint::heading;
    case STEPS_CAMERA_PITCH: return &CameraViewpoint::pitch;
    default: return &CameraViewpoint::roll;  // the horizon angle
  }
}

void cameraAngleKnob(const KnobDescriptor& knob, KnobSteps steps, int value) {
  if (!cameraPointExists()) return;
  // The knob counts tenths of a degree: 455 is stored as 45.5, while the label below is formatted
  // from the 455 itself.
  const double degrees = value / 10.0;
  double CameraViewpoint::*angle = angleOf(steps);
  CameraViewpoint view;
  if (getCameraViewpoint(&view)) {
    view.*angle = degrees;
    setCameraViewpoint(view);
  }
  CameraViewpoint values = storedCameraValues();
  values.*angle = degrees;
  storeCameraValues(values);
  formatKnobLabel(LABEL_TENTHS_DEGREES, value);
  drawValueLabel(knob.valueLabel);
  renderPreview();
}

// The zoom law: the knob's way from its right end, squared, over the zoom
// factor, beyond the nearest range.
double zoomRange(int value) {
  // With a factor of 1, knob value 4545 is 100 steps from the end: 100 * 100 + 500 gives a range
  // of 10500. At 4645 the range is 500.
  const double way = ZOOM_STEPS - value;
  // A factor of zero or less gives the nearest range instead of a division by it.
  return zoomRangeFactor > 0 ? way * way / zoomRangeFactor + NEAREST_RANGE : NEAREST_RANGE;
}

// The camera at the range; cameraValues take it too.
void moveCameraToRange(double range) {
  CameraViewpoint view;
  if (getCameraViewpoint(&view)) {
    view.range = range;
    setCameraViewpoint(view);
  }
  CameraViewpoint values = storedCameraValues();
  values.range = range;
  storeCameraValues(values);
}

void cameraZoomKnob(const KnobDescriptor& knob, int value) {
  // Without a camera point nothing is stored, but the label still follows the knob.
  if (cameraPointExists()) moveCameraToRange(zoomRange(value));
  formatCameraZoomLabel(value);
  drawValueLabel(knob.valueLabel);
  renderPreview();
}

void viewZoomKnob(const KnobDescriptor& knob, int value) {
  const double range = zoomRange(value);
  if (onCameraPage()) {
    // With route 0 current, the camera's own zoom knob and its label are kept in step with this
    // one.
    if (projectHeader.currentRoute == 0) {
      setControlValue(CAMERA_ZOOM_KNOB, mainPanel, value);
      formatCameraZoomLabel(value);
      drawValueLabel(CAMERA_ZOOM_LABEL);
    }
    if (cameraPointExists()) moveCameraToRange(range);
  } else {
    // Outside the Camera mode the editor's viewpoint takes the range, and so does the camera's if
    // it can be read; cameraValues are left alone here.
    CameraViewpoint editor = editorViewpoint();
    editor.range = range;
    storeEditorViewpoint(editor);
    CameraViewpoint view;
    if (getCameraViewpoint(&view)) {
      view.range = range;
      setCameraViewpoint(view);
    }
  }
  formatViewZoomLabel(value);
  drawValueLabel(knob.valueLabel);
  renderPreview();
}

void playHeadKnob(const KnobDescriptor& knob, int value) {
  // Set before updatePlayHead(), which gets no frame passed and has to find the new one here.
  currentFrame = value;
  formatTimecode(value);
  drawValueLabel(knob.valueLabel);
  updatePlayHead();  // the bar (empty without frames, full beyond them) and the counter
  renderPreview();
}

// Renders as the video shows the frame, the flag as it was afterwards.
void renderAsOutput() {
  // The earlier value is put back rather than 0, so a flag that was already set stays set.
  const int before = exactFrameEvaluation;
  exactFrameEvaluation = 1;
  renderPreview();
  exactFrameEvaluation = before;
}

void zoomCorrectionKnob(const KnobDescriptor& knob, int value) {
  record(knob);
  projectHeader.zoomCorrection = std::int16_t(value);
  formatKnobLabel(knob.label, value);
  drawValueLabel(knob.valueLabel);
  // Runs once the header holds the new correction and before the render, so both work with the new
  // value.
  initGlobalTracks();
  renderAsOutput();
}

// ---------------------------------------------------------------- the timeline bar

void setPlayHeadFromBar(int mouseX, int controlX, int controlY) {
  // A 674 pixel timeline leaves a bar of 583. With 350 frames, a mouse 250 pixels into it gives
  // 42.88 percent, and frame 150.08 is cut to 150.
  const int width = mainLayout.timelineWidth - BAR_WIDTH_LESS;
  const int total = totalFrameCount();
  double percent = width > 0 && total > 0 ? double(mouseX - controlX) * 100.0 / width : 0.0;
  // Dragging past either end counts as that end, so the play head can reach the total itself but
  // not pass it.
  percent = std::clamp(percent, 0.0, 100.0);
  if (width > 0) drawProgressBar(&timelineBarStyle, float(percent), controlX, controlY, width, BAR_HEIGHT);
  // Brings the bar to the screen before the preview is rendered, so it keeps up with the mouse.
  if (mainWindow) updateWindowNow(mainWindow);
  previewUpToDate = 0;
  currentFrame = std::max(0, int(std::trunc(double(total) * percent / 100.0)));
  if (onCameraPage()) {
    // The frame selects a camera point only if one ends there; on -1 the current point stays as it
    // was and the strip is drawn without a current one.
    const int ending = cameraPointEndingAt(currentFrame);
    if (ending != -1) {
      projectHeader.currentPoint[CAMERA_SLOT] = ending;
      drawThumbnailStrip(STRIP_DRAW);
    } else {
      drawThumbnailStrip(STRIP_DRAW_NO_CURRENT);
    }
    // Follows the choice of the current point above, so that the values and the map are drawn for
    // the new one.
    showCameraValues();
    drawOverviewMap();
  }
  drawFrameCounter();
  // Cleared again so that the refresh below starts from a cleared flag, whatever the drawing in
  // between did to it.
  previewUpToDate = 0;
  if (projectHeader.viewSwitch != 0 || onCameraPage()) renderAsOutput();
  else refreshPreview();
}

}  // namespace

// One function serves all the knobs in the callback table; the id tells them apart. An id missing
// from either table is ignored.
void knobValueCallback(GuiControl*, int knobId, int value) {
  const KnobDescriptor* knob = knobDescriptorOf(knobId);
  const KnobCallbackRow* row = knobCallbackRowOf(knobId);
  if (!knob || !row) return;
  switch (row->steps) {
    case STEPS_PLAIN: plainKnob(*knob, *row, value); return;
    case STEPS_ARRIVAL_TIME: arrivalTimeKnob(*knob, value); return;
    case STEPS_FREE_LONGITUDE:
    case STEPS_FREE_LATITUDE: freePositionKnob(*knob, *row, value); return;
    case STEPS_CAMERA_LONGITUDE: cameraPositionKnob(*knob, true, value); return;
    case STEPS_CAMERA_LATITUDE: cameraPositionKnob(*knob, false, value); return;
    case STEPS_CAMERA_ZOOM: cameraZoomKnob(*knob, value); return;
    case STEPS_CAMERA_HEADING:
    case STEPS_CAMERA_PITCH:
    case STEPS_CAMERA_HORIZON: cameraAngleKnob(*knob, row->steps, value); return;
    case STEPS_VIEW_ZOOM: viewZoomKnob(*knob, value); return;
    case STEPS_PLAY_HEAD: playHeadKnob(*knob, value); return;
    case STEPS_ZOOM_CORRECTION: zoomCorrectionKnob(*knob, value); return;
  }
}

void onTimelineBarDragged(GuiControl*, int, int, int mouseX, int, int controlX, int controlY, int) {
  setPlayHeadFromBar(mouseX, controlX, controlY);
}

// The release does the same work as a drag, so a plain click moves the play head too and the final
// mouse position counts.
void onTimelineBarReleased(GuiControl*, int, int, int mouseX, int, int controlX, int controlY, int) {
  setPlayHeadFromBar(mouseX, controlX, controlY);
}

void onOverviewMapReleased(GuiControl*, int, int, int mouseX, int mouseY, int controlX, int controlY, int) {
  if (projectHeader.mapMode != 0) return;
  // A release beyond the map counts at its edge.
  const int x = std::clamp(mouseX - controlX, 0, MAP_WIDTH);
  // The clamp keeps the latitude within 90 degrees either way, as the one above keeps the
  // longitude within 180.
  const int y = std::clamp(mouseY - controlY, 0, MAP_HEIGHT);
  // The map spans 360 by 180 degrees, with north at the top: x 220 and y 55 give longitude 60 and
  // latitude 30.
  const double longitude = double(x) / MAP_WIDTH * 360.0 - 180.0;
  const double latitude = 90.0 - double(y) / MAP_HEIGHT * 180.0;
  if (!onCameraPage()) {
    beginCameraFlight(1, longitude, latitude);
  } else if (projectHeader.cameraMode == CAMERA_MODE_MANUAL || projectHeader.cameraMode == CAMERA_MODE_STATIC) {
    // Latitude comes first here, but longitude first in beginCameraFlight(). In the other camera
    // modes the release moves nothing and only redraws.
    setViewpointPosition(latitude, longitude);
  }
  drawOverviewMap();
  if (mainWindow) updateWindowNow(mainWindow);
  renderPreview();
}

// Scrolling changes no project value here, so the strip is redrawn without a render of the
// preview.
void onThumbnailStripScrolled() {
  drawThumbnailStrip(STRIP_DRAW);
  if (mainWindow) updateWindowNow(mainWindow);
}

void installValueCallbacks() {
  // knob->callback is a pointer to member that names the knob's slot in panelsHooks.knobs. Rows
  // without a descriptor are passed over, and their slots are not touched.
  for (const KnobCallbackRow& row : knobCallbackRows)
    if (const KnobDescriptor* knob = knobDescriptorOf(row.knob)) panelsHooks.knobs.*(knob->callback) = knobValueCallback;
  panelsHooks.onTimelineBarDragged = onTimelineBarDragged;
  panelsHooks.onTimelineBarReleased = onTimelineBarReleased;
  panelsHooks.onOverviewMapReleased = onOverviewMapReleased;
  panelsHooks.onThumbnailStripScrolled = onThumbnailStripScrolled;
}

}  // namespace panels
