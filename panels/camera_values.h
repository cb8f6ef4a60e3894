#pragma once
// The camera's values as the Camera page shows them: one table of how each
// value becomes its knob's position and its label's text, read both by the
// page and by showCameraValues, the light update while the play head moves.
// The rows live in panels/camera_value_rows.cpp.
#include <cstdint>

namespace panels {

// How a value becomes its knob's position.
enum CameraKnobRule : std::uint8_t {
  KNOB_POSITION,  // simple map: arc seconds, truncated; globe: arc minutes, rounded
  KNOB_ZOOM,      // 4,645 less the rounded root of (range - 500) x the zoom factor
  KNOB_TENTHS,    // tenths of a degree, truncated
  KNOB_WHOLE,     // the value itself
};

// How a value becomes its label's text.
enum CameraLabelRule : std::uint8_t {
  LABEL_LONGITUDE_OR_SHARE,  // simple map: "%.2f%%" of the share of the greatest x
  LABEL_LATITUDE_OR_SHARE,   // simple map: "%.2f%%" of the share of the greatest y
  LABEL_ZOOM_SHARE,          // "%.2f%%" of the zoom knob's way left
  LABEL_TWO_DECIMAL_DEGREES,  // "%.2f°"
  LABEL_CLOCK,               // " h:mm o'clock" of minutes of the day
  LABEL_DATE,                // "d. Month" of a day of the year
  LABEL_NUMBER,              // "%d"
};

struct CameraValueRow {
  std::int16_t knob;
  std::int16_t label;
  CameraKnobRule knobRule;
  CameraLabelRule labelRule;
  std::int8_t cameraIndex;  // the value's index in cameraValues, or -1
  int* global;              // else the global that holds it
};

enum CameraValueIndex {
  CAMERA_VALUE_LONGITUDE,
  CAMERA_VALUE_LATITUDE,
  CAMERA_VALUE_RANGE,
  CAMERA_VALUE_HEADING,
  CAMERA_VALUE_PITCH,
  CAMERA_VALUE_HORIZON,
  CAMERA_VALUE_SUN_TIME,
  CAMERA_VALUE_SUN_DATE,
  CAMERA_VALUE_SUN_YEAR,
  CAMERA_VALUE_COUNT
};
extern const CameraValueRow cameraValueRows[CAMERA_VALUE_COUNT];

// The value's knob set and its label drawn, by the row's rules.
void showCameraValueKnob(CameraValueIndex value);
void showCameraValueLabel(CameraValueIndex value);

// In the simple map mode the camera's place is held to the map's bounds
// (stored back into cameraValues) and the view's camera moved to the six
// values; on the globe nothing changes. Comes before the position knobs.
void holdCameraToSimpleMap();

// The camera values put into the Camera page's knobs, and into its labels
// on the current point's sub-page of a mode other than the automatic one.
// May move the view's camera (the simple map's bounds).
void showCameraValues();

}  // namespace panels
