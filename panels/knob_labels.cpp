#include "panels/knob_labels.h"

#include <cmath>

#include "app/zoom_knob.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "panels/value_text.h"
#include "platform/text_format.h"

namespace panels {
namespace {

enum LabelText {
  TEXT_OFF = 209,
  TEXT_PERCENT = 394,          // "%d%%"
  TEXT_DEGREES = 395,          // "%d°"
  TEXT_TWO_DECIMALS = 396,     // "%.2f%%"
  TEXT_ANGLE = 398,            // "%.2f°"
  TEXT_MILLIMETRES = 399,      // "%dmm"
  TEXT_ONE_DECIMAL = 400,      // "%.1f%%"
  TEXT_CLOCK = 401,            // "%2d:%02d o'clock"
};

constexpr double ZOOM_STEPS = 4645.0;
constexpr double ZOOM_STEPS_A_PERCENT = 46.45;

void format(const char16_t* text, std::initializer_list<FormatArg> args) {
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, text, args);
}

// A whole number of the knob's units; the stored doubles hold whole values.
int whole(double value) {
  if (!std::isfinite(value)) return 0;
  return int(std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, value))));
}

}  // namespace

void drawKnobLabel(int labelId) {
  drawControlLabel(&textFont, mainPanel, labelId, labelTextBuffer, valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

void formatKnobLabel(KnobLabel label, double value) {
  const int n = whole(value);
  switch (label) {
    case LABEL_PERCENT_OR_OFF:
      if (n == 0) {
        format(uiText(TEXT_OFF), {});
        return;
      }
      [[fallthrough]];
    case LABEL_PERCENT: format(uiText(TEXT_PERCENT), {n}); return;
    case LABEL_DEGREES: format(uiText(TEXT_DEGREES), {n}); return;
    case LABEL_HUNDREDTHS_PERCENT: format(uiText(TEXT_TWO_DECIMALS), {value / 100.0}); return;
    case LABEL_TENTHS_PERCENT: format(uiText(TEXT_TWO_DECIMALS), {value / 10.0}); return;
    case LABEL_TENTHS_DEGREES: format(uiText(TEXT_ANGLE), {value / 10.0}); return;
    case LABEL_MILLIMETRES: format(uiText(TEXT_MILLIMETRES), {n}); return;
    case LABEL_ZOOM_CORRECTION: format(uiText(TEXT_ONE_DECIMAL), {value / 10.0}); return;
    case LABEL_SUN_TIME: format(uiText(TEXT_CLOCK), {n / 60, n % 60}); return;
    case LABEL_YEAR: format(u"%d", {n}); return;
    case LABEL_DAY_OF_YEAR: formatDayOfYear(n); return;
    case LABEL_CAMERA_ZOOM: formatCameraZoomLabel(n); return;
    case LABEL_VIEW_ZOOM: formatViewZoomLabel(n); return;
    case LABEL_TIMECODE:
    case LABEL_ARRIVAL_TIME: formatTimecode(n); return;
    case LABEL_LONGITUDE: formatLongitude(labelTextBuffer, LABEL_TEXT_UNITS, value); return;
    case LABEL_LATITUDE: formatLatitude(labelTextBuffer, LABEL_TEXT_UNITS, value); return;
  }
}

void formatShareLabel(double value, double whole) {
  format(uiText(TEXT_TWO_DECIMALS), {whole != 0.0 ? value * 100.0 / whole : 0.0});
}

void formatCameraZoomLabel(int value) {
  format(uiText(TEXT_TWO_DECIMALS), {100.0 - (ZOOM_STEPS - value) / ZOOM_STEPS_A_PERCENT});
}

void formatViewZoomLabel(int value) {
  format(uiText(TEXT_ONE_DECIMAL), {100.0 - (ZOOM_STEPS - value) / ZOOM_STEPS_A_PERCENT});
}

}  // namespace panels
