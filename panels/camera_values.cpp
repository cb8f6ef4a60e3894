#include "panels/camera_values.h"

#include <algorithm>
#include <cmath>

#include "app/camera_viewpoint.h"
#include "app/page_state.h"
#include "app/value_labels.h"
#include "app/zoom_knob.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "panels/page_idioms.h"
#include "panels/value_text.h"
#include "platform/text_format.h"

namespace panels {

namespace {

constexpr int SIMPLE_MAP_MODE = 1;
constexpr double ARC_MINUTES = 60.0, ARC_SECONDS = 3600.0;
constexpr double NEAREST_RANGE = 500.0, ZOOM_STEPS = 4645.0, ZOOM_STEPS_A_PERCENT = 46.45;
constexpr int TEXT_TWO_DECIMAL_DEGREES = 398;  // "%.2f°"
constexpr int TEXT_CLOCK = 401;                // "%2d:%02d o'clock"

bool simpleMap() { return projectHeader.mapMode == SIMPLE_MAP_MODE; }

double valueOf(const CameraValueRow& row) {
  return row.cameraIndex >= 0 ? cameraValues[row.cameraIndex] : double(row.global ? *row.global : 0);
}

// cameraValues keep the longitude in whole turns, so a flight over the date
// line does not jump; the page shows it within -180 ... 180.
double withinHalfTurn(double longitude) {
  if (!std::isfinite(longitude)) return longitude;
  double wrapped = std::fmod(longitude, 360.0);
  if (wrapped > 180.0) wrapped -= 360.0;
  if (wrapped < -180.0) wrapped += 360.0;
  return wrapped;
}

// The zoom knob's way from its nearest end: the root of the range beyond
// 500 times the zoom factor, within the knob's steps. A range below 500
// (which the root cannot take) stands at the nearest end.
double zoomWay(double range) {
  if (!(range >= NEAREST_RANGE)) return 0.0;
  const double way = std::sqrt((range - NEAREST_RANGE) * zoomRangeFactor);
  if (!(way >= 0.0)) return 0.0;
  return std::min(way, ZOOM_STEPS);
}

double positionKnob(const CameraValueRow& row, double degrees) {
  if (simpleMap()) return std::trunc(degrees * ARC_SECONDS);
  if (row.cameraIndex == 0) degrees = withinHalfTurn(degrees);
  return std::round(degrees * ARC_MINUTES);  // half away from zero, so -10° is -600
}

void shareLabel(int labelId, double value, double greatest) {
  realLabel(labelId, TEXT_REAL_PERCENT_FORMAT, greatest != 0.0 ? value * 100.0 / greatest : 0.0);
}

void coordinateLabel(const CameraValueRow& row, double degrees) {
  const double* extent = projectHeader.ownMapExtent;  // least x, least y, greatest x, greatest y
  const bool longitude = row.labelRule == LABEL_LONGITUDE_OR_SHARE;
  if (simpleMap()) return shareLabel(row.label, degrees, extent[longitude ? 2 : 3]);
  char16_t text[32];
  if (longitude)
    formatLongitude(text, 32, withinHalfTurn(degrees));
  else
    formatLatitude(text, 32, degrees);
  valueLabel(row.label, text);
}

}  // namespace

void showCameraValueKnob(CameraValueIndex index) {
  const CameraValueRow& row = cameraValueRows[index];
  const double value = valueOf(row);
  double position = value;
  switch (row.knobRule) {
    case KNOB_POSITION: position = positionKnob(row, value); break;
    case KNOB_ZOOM: position = ZOOM_STEPS - std::trunc(zoomWay(value) + 0.5); break;
    case KNOB_TENTHS: position = std::trunc(value * 10.0); break;
    case KNOB_WHOLE: break;
  }
  knobValue(row.knob, knobPositionOf(row.knob, position));
}

void showCameraValueLabel(CameraValueIndex index) {
  const CameraValueRow& row = cameraValueRows[index];
  const double value = valueOf(row);
  const int whole = row.global ? *row.global : 0;
  switch (row.labelRule) {
    case LABEL_LONGITUDE_OR_SHARE:
    case LABEL_LATITUDE_OR_SHARE: coordinateLabel(row, value); return;
    case LABEL_ZOOM_SHARE:
      realLabel(row.label, TEXT_REAL_PERCENT_FORMAT, 100.0 - zoomWay(value) / ZOOM_STEPS_A_PERCENT);
      return;
    case LABEL_TWO_DECIMAL_DEGREES: realLabel(row.label, TEXT_TWO_DECIMAL_DEGREES, value); return;
    case LABEL_CLOCK:
      formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(TEXT_CLOCK), {whole / 60, whole % 60});
      valueLabel(row.label, labelTextBuffer);
      return;
    case LABEL_DATE:
      formatDayOfYear(whole);
      valueLabel(row.label, labelTextBuffer);
      return;
    case LABEL_NUMBER: intLabel(row.label, TEXT_INT_FORMAT, whole); return;
  }
}

void holdCameraToSimpleMap() {
  if (!simpleMap()) return;
  // The bounds as stored; a reversed pair gives its greatest value, and no
  // clamp runs with its ends crossed.
  const double* extent = projectHeader.ownMapExtent;  // least x, least y, greatest x, greatest y
  cameraValues[0] = std::min(std::max(cameraValues[0], extent[0]), extent[2]);
  cameraValues[1] = std::min(std::max(cameraValues[1], extent[1]), extent[3]);
  setCameraViewpoint(viewpointFromCameraValues(cameraValues));
}

void showCameraValues() {
  if (!mainPanel) return;
  holdCameraToSimpleMap();
  for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) showCameraValueKnob(CameraValueIndex(value));
  knobValue(354, currentFrame);
  knobValue(357, newCameraPointPause);
  knobValue(348, newCameraPointAcceleration);
  knobValue(351, newCameraPointBraking);
  // The labels belong to the current point's sub-page, which the automatic
  // camera has not.
  if (cameraSubPage() != 0 || projectHeader.cameraMode == CAMERA_AUTOMATIC) return;
  if (projectHeader.cameraMode == CAMERA_MANUAL) {
    timecodeLabel(1987, currentFrame);
    timecodeLabel(1989, newCameraPointPause);
    formatPercentOrOffLabel(newCameraPointAcceleration);
    drawValueLabel(1982);
    formatPercentOrOffLabel(newCameraPointBraking);
    drawValueLabel(1985);
  }
  if (cameraPointSubPage() == 0) {
    for (CameraValueIndex v : {CAMERA_VALUE_LONGITUDE, CAMERA_VALUE_LATITUDE, CAMERA_VALUE_RANGE})
      showCameraValueLabel(v);
  } else if (cameraPointSubPage() == 1) {
    for (CameraValueIndex v : {CAMERA_VALUE_HEADING, CAMERA_VALUE_PITCH, CAMERA_VALUE_HORIZON})
      showCameraValueLabel(v);
  }
  for (CameraValueIndex v : {CAMERA_VALUE_SUN_TIME, CAMERA_VALUE_SUN_DATE, CAMERA_VALUE_SUN_YEAR})
    showCameraValueLabel(v);
}

}  // namespace panels
