#include "app/knob_arrows.h"

#include <algorithm>
#include <cmath>

#include "app/arrow_values.h"
#include "app/camera_viewpoint.h"
#include "app/export_hooks.h"
#include "app/knob_value_callback.h"
#include "app/main_control_table.h"
#include "app/shell_state.h"
#include "app/value_labels.h"
#include "app/view_glue.h"
#include "app/zoom_knob.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"
#include "view/scene_manager.h"

namespace {

constexpr int SIMPLE_MAP_MODE = 1;
// Arc minutes and seconds of the globe's half turn and quarter turn.
constexpr int MINUTES_EAST = 180 * 60, MINUTES_NORTH = 90 * 60;
constexpr int SECONDS_EAST = 180 * 3600, SECONDS_NORTH = 90 * 3600;
constexpr int PERCENT_MAX = 100;
// The zoom knobs: u = the root of (range - 500) x the zoom factor.
constexpr double NEAREST_RANGE = 500.0;
constexpr int ZOOM_WAY = 4645;
constexpr double ZOOM_STEPS_A_PERCENT = 46.45;
constexpr int CAMERA_ZOOM_LABEL = 1326;
enum { KNOB_ZOOM = 327 };
// The angles' places in cameraValues (longitude, latitude, range, pitch,
// heading, horizon).
enum { CAMERA_VALUE_PITCH = 3, CAMERA_VALUE_HEADING = 4, CAMERA_VALUE_HORIZON = 5 };

bool simpleMap() { return projectHeader.mapMode == SIMPLE_MAP_MODE; }
bool hasCameraPoints() { return slotPointCount(CAMERA_SLOT) > 0; }

void recordArrowUndo(const KnobDescriptor& knob) {
  if (knob.arrowUndoKind != NO_UNDO) recordUndoStep(knob.arrowUndoKind);
}

void renderNow() {
  previewUpToDate = 0;
  refreshPreview();
}

// Whether the step leaves a value strictly inside the bound on its side.
bool mayStep(double value, bool up, double minimum, double maximum) {
  return up ? value < maximum : value > minimum;
}

// ---- positions on the globe and of free items

// The map's bounds of an axis: lower and upper.
void mapBounds(bool longitude, double* lower, double* upper) {
  const double* extent = projectHeader.ownMapExtent;
  *lower = longitude ? extent[0] : extent[1];
  *upper = longitude ? extent[2] : extent[3];
}

struct GlobeStep {
  double degrees;
  int knob;
};

// A position on the globe one knob unit further: arc minutes, in the simple
// map arc seconds held within the map's bounds (the knob then shows the
// bound). False at the globe's edge.
bool stepGlobePosition(double stored, bool longitude, bool up, GlobeStep* step) {
  const bool simple = simpleMap();
  const double scale = simple ? 3600.0 : 60.0;
  const int most = simple ? (longitude ? SECONDS_EAST : SECONDS_NORTH) : (longitude ? MINUTES_EAST : MINUTES_NORTH);
  const int k = roundedKnobUnits(stored, scale);
  if (!mayStep(k, up, -most, most)) return false;
  step->knob = k + (up ? 1 : -1);
  step->degrees = step->knob / scale;
  if (simple) {
    double lower, upper;
    mapBounds(longitude, &lower, &upper);
    const double kept = std::min(std::max(step->degrees, lower), upper);
    if (kept != step->degrees) step->knob = truncToInt(kept * scale);
    step->degrees = kept;
  }
  return true;
}

// The label of a globe position: in the simple map its share of the upper
// bound, else the coordinate.
void formatGlobePositionLabel(double degrees, bool longitude) {
  if (simpleMap()) {
    double lower, upper;
    mapBounds(longitude, &lower, &upper);
    formatShareLabel(degrees, upper);
  } else if (longitude) {
    formatLongitudeLabel(degrees);
  } else {
    formatLatitudeLabel(degrees);
  }
}

// A free item's position: in percent of the view for a screen-fixed one.
void stepItemPosition(const KnobDescriptor& knob, const ArrowValueRow& row, void* at, bool up) {
  const bool longitude = row.position == POSITION_LONGITUDE;
  const double stored = readArrowValue(row, at);
  if (arrowItemIsStatic(row)) {
    const int k = truncToInt(stored);
    if (!mayStep(k, up, 0, PERCENT_MAX)) return;
    const int next = k + (up ? 1 : -1);
    writeArrowValue(row, at, next);
    setControlValue(knob.id, mainPanel, next);
    formatPercentLabel(next);
  } else {
    GlobeStep step;
    if (!stepGlobePosition(stored, longitude, up, &step)) return;
    writeArrowValue(row, at, step.degrees);
    setControlValue(knob.id, mainPanel, step.knob);
    formatGlobePositionLabel(step.degrees, longitude);
  }
  drawValueLabel(knob.valueLabel);
}

// ---- the arrival time of the current point

void stepArrivalTime(const KnobDescriptor& knob, const ArrowValueRow& row, bool up) {
  const int route = projectHeader.currentRoute;
  void* at = arrowValueAddress(row);
  if (!at) return;
  recordArrowUndo(knob);
  double frames = readArrowValue(row, at);
  bool changed = false;
  // An unset time of any point but the route's first counts as 1.
  if (!(frames >= 1) && projectHeader.currentPoint[route] > 0) {
    frames = 1;
    changed = true;
  }
  if (mayStep(frames, up, knob.arrowMinimum, knob.arrowMaximum)) {
    frames += up ? 1 : -1;
    changed = true;
  }
  if (!changed) return;
  writeArrowValue(row, at, frames);
  setControlValue(knob.id, mainPanel, truncToInt(frames));
  writeKnobLabel(knob, frames);
  routeCurveValid[route] = 0;
  recomputeAllTracks();
  invalidatePreview();
}

// ---- the camera page and the view zoom

double zoomFactor() { return zoomRangeFactor; }

// u of a range: 0 below the nearest range.
int zoomWay(double range) {
  if (!(range >= NEAREST_RANGE) || !(zoomFactor() > 0)) return 0;
  return truncToInt(std::sqrt((range - NEAREST_RANGE) * zoomFactor()) + 0.5);
}

double rangeOfWay(int way) { return double(way) * way / zoomFactor() + NEAREST_RANGE; }

// The view's camera with one value changed (nothing without a view).
template <typename Change>
void moveCamera(Change change) {
  CameraViewpoint view;
  if (!getCameraViewpoint(&view)) return;
  change(view);
  setCameraViewpoint(view);
}

void stepCameraPosition(const KnobDescriptor& knob, const ArrowValueRow& row, bool up) {
  const bool longitude = row.position == POSITION_LONGITUDE;
  GlobeStep step;
  if (!stepGlobePosition(cameraValues[row.offset], longitude, up, &step)) return;
  cameraValues[row.offset] = step.degrees;
  setControlValue(knob.id, mainPanel, step.knob);
  formatGlobePositionLabel(step.degrees, longitude);
  drawValueLabel(knob.valueLabel);
  moveCamera([&](CameraViewpoint& view) { (longitude ? view.longitude : view.latitude) = step.degrees; });
}

void stepCameraZoom(const KnobDescriptor& knob, bool farther) {
  if (!(zoomFactor() > 0)) return;
  const int way = zoomWay(cameraValues[2]);
  if (!mayStep(way, farther, 0, ZOOM_WAY)) return;
  const int next = way + (farther ? 1 : -1);
  const double range = rangeOfWay(next);
  cameraValues[2] = range;
  setControlValue(knob.id, mainPanel, ZOOM_WAY - next);
  moveCamera([range](CameraViewpoint& view) { view.range = range; });
  invalidatePreview();
  formatTwoDecimalsPercentLabel(100.0 - std::sqrt((range - NEAREST_RANGE) * zoomFactor()) / ZOOM_STEPS_A_PERCENT);
  drawValueLabel(CAMERA_ZOOM_LABEL);
}

// Heading, pitch and horizon angle in tenths of a degree.
void stepCameraAngle(const KnobDescriptor& knob, const ArrowValueRow& row, bool up) {
  double& value = cameraValues[row.offset];
  const int k = roundedKnobUnits(value, 10.0);
  if (!mayStep(k, up, knob.arrowMinimum, knob.arrowMaximum)) return;
  const int next = k + (up ? 1 : -1);
  const double degrees = next / 10.0;
  value = degrees;
  setControlValue(knob.id, mainPanel, next);
  const int index = row.offset;
  moveCamera([index, degrees](CameraViewpoint& view) {
    if (index == CAMERA_VALUE_HEADING) view.heading = degrees;
    if (index == CAMERA_VALUE_PITCH) view.pitch = degrees;
    if (index == CAMERA_VALUE_HORIZON) view.roll = degrees;
  });
  invalidatePreview();
  formatAngleLabel(degrees);
  drawValueLabel(knob.valueLabel);
}

void runCameraArrow(const KnobDescriptor& knob, const ArrowValueRow& row, bool up) {
  if (hasCameraPoints()) {
    if (row.position != NOT_A_POSITION)
      stepCameraPosition(knob, row, up);
    else if (knob.id == KNOB_ZOOM)
      stepCameraZoom(knob, !up);  // the right arrow comes closer
    else
      stepCameraAngle(knob, row, up);
  }
  renderNow();
}

// The view zoom of the toolbar moves the editor's camera, outside Camera mode.
void runViewZoomArrow(bool closer) {
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA && zoomFactor() > 0) {
    CameraViewpoint view = editorViewpoint();
    const int way = zoomWay(view.range);
    if (mayStep(way, !closer, 0, ZOOM_WAY)) {
      view.range = rangeOfWay(way + (closer ? -1 : 1));
      storeEditorViewpoint(view);
      setCameraViewpoint(view);
      invalidatePreview();
      showZoomForRange(view.range);
    }
  }
  renderNow();
}

// ---- the plain patterns

void runValueArrow(const KnobDescriptor& knob, const ArrowValueRow& row, bool up) {
  void* at = arrowValueAddress(row);
  if (!at) return;  // no current item: not even the undo step
  if (knob.arrowExtra == ARROW_FLARE_OFF_ON_DOWN && !up && sceneManager) sceneManager->setFlareCallbackFlag(0);
  recordArrowUndo(knob);
  if (row.position != NOT_A_POSITION) {
    stepItemPosition(knob, row, at, up);
  } else {
    double value = readArrowValue(row, at);
    // A value read from a file that is no number starts again from the bounds.
    if (!std::isfinite(value)) value = std::min<double>(std::max(0, knob.arrowMinimum), knob.arrowMaximum);
    double most = knob.arrowMaximum;
    // The play head stays on the animation's frames.
    if (row.global == &currentFrame) most = std::min(most, double(std::max(totalFrameCount() - 1, 0)));
    if (mayStep(value, up, knob.arrowMinimum, most)) {
      value += up ? 1 : -1;
      writeArrowValue(row, at, value);
      setControlValue(knob.id, mainPanel, truncToInt(value));
      if (knob.arrows == ARROWS_CALLBACK) {
        callKnobValueCallback(knob.id, truncToInt(value));
        if (knob.arrowExtra == ARROW_REDRAW_THUMBNAILS) {
          projectHeader.thumbnailsStale = 1;
          drawThumbnailStrip(1);
        }
      } else if (knob.arrowExtra == ARROW_PLAY_HEAD_LABEL) {
        formatTimecodeLabel(currentFrame);
        drawValueLabel(knob.valueLabel);
      } else {
        writeKnobLabel(knob, value);
      }
      if (knob.arrowInvalidates) invalidatePreview();
    }
  }
  if (row.refreshes) renderNow();
}

}  // namespace

int roundedKnobUnits(double value, double scale) {
  const double units = value * scale;
  if (!std::isfinite(units)) return 0;
  return truncToInt(units < 0 ? units - 0.5 : units + 0.5);
}

int runKnobArrow(int arrowId) {
  const KnobDescriptor* knob = knobOfArrow(arrowId);
  if (!knob) return 0;
  const ArrowValueRow* row = arrowValueRowOf(knob->id);
  if (!row) return 0;
  const bool up = arrowId == knob->rightArrow;
  switch (knob->arrows) {
    case ARROWS_EFFECT:
    case ARROWS_LINE_STYLE:
      return 0;
    case ARROWS_CAMERA:
      if (knob->id == ZOOM_KNOB_ID)
        runViewZoomArrow(up);
      else
        runCameraArrow(*knob, *row, up);
      return 1;
    case ARROWS_ARRIVAL_TIME:
      stepArrivalTime(*knob, *row, up);
      return 1;
    case ARROWS_LABEL:
    case ARROWS_CALLBACK:
      runValueArrow(*knob, *row, up);
      return 1;
  }
  return 0;
}
