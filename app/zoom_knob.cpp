/*
 * Turns a camera range into one reading, then sets the knob and draws the label from it, so the
 * two agree. The label's text passes through labelTextBuffer, which each call overwrites.
 */
#include "app/zoom_knob.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

char16_t labelTextBuffer[LABEL_TEXT_UNITS];

namespace {
constexpr double NEAREST_RANGE = 500.0;
constexpr double KNOB_STEPS_A_PERCENT = 46.45;
constexpr int TEXT_PERCENT_ONE_DECIMAL = 400;
}  // namespace

ZoomReading zoomReading(double range, double zoomFactor) {
  ZoomReading reading;
  if (!(range >= NEAREST_RANGE) || !(zoomFactor > 0)) return reading;  // also NaN
  // With a factor of 1, a range of 10,500 has the root 100 and a way of 100.5: the knob stands at
  // 4645 - 100 = 4545 and the label at about 97.8. The cap keeps the knob from going below 0 at
  // far ranges.
  const double way = std::min(std::sqrt((range - NEAREST_RANGE) * zoomFactor) + 0.5, double(ZOOM_KNOB_MAX));
  reading.knob = ZOOM_KNOB_MAX - int(way);
  reading.percent = std::fabs(100.0 - way / KNOB_STEPS_A_PERCENT);
  return reading;
}

void formatZoomPercent(double percent, char16_t* out, int capacity) {
  formatText(out, std::size_t(capacity), uiText(TEXT_PERCENT_ONE_DECIMAL), {percent});
}

void showZoomForRange(double range) {
  const ZoomReading reading = zoomReading(range, zoomRangeFactor);
  setControlValue(ZOOM_KNOB_ID, mainPanel, reading.knob);
  formatZoomPercent(reading.percent, labelTextBuffer, LABEL_TEXT_UNITS);
  drawControlLabel(&textFont, mainPanel, ZOOM_LABEL_ID, labelTextBuffer, valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}
