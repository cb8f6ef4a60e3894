#pragma once
// The view zoom knob 229 and its label, worked out from the camera range:
// knob = 4,645 - the root of (range - 500) x the zoom factor, label the
// share of the knob's way left, in percent. Both stay within the knob's
// range 0-4,645 (a range below 500 m reads 4,645 and "100.0%").

constexpr int ZOOM_KNOB_ID = 229;
constexpr int ZOOM_LABEL_ID = 1201;
constexpr int ZOOM_KNOB_MAX = 4645;

struct ZoomReading {
  int knob = ZOOM_KNOB_MAX;
  double percent = 100.0;
};
ZoomReading zoomReading(double range, double zoomFactor);

// The label's text for a percentage (text 400).
void formatZoomPercent(double percent, char16_t* out, int capacity);

// Value labels are formatted into this buffer.
constexpr int LABEL_TEXT_UNITS = 256;
extern char16_t labelTextBuffer[LABEL_TEXT_UNITS];

// Sets knob 229 and writes label 1201 for the range.
void showZoomForRange(double range);
