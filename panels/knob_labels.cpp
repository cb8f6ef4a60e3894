/*
 * Writes the text of one value label into the shared labelTextBuffer, in the format that belongs
 * to the knob's kind. formatKnobLabel scales the value and hands it to a formatter, and the two
 * zoom labels run the knob value through one percent formula first. The buffer is shared, so a
 * label has to be used before the next one is written.
 */
#include "panels/knob_labels.h"

#include <cmath>

#include "app/value_labels.h"
#include "app/zoom_knob.h"
#include "gui/ui_text.h"
#include "panels/page_idioms.h"
#include "panels/value_text.h"
#include "platform/text_format.h"

namespace panels {
namespace {

enum LabelText {
  TEXT_MILLIMETRES = 399,  // "%dmm"
  TEXT_CLOCK = 401,        // "%2d:%02d o'clock"
};

constexpr double ZOOM_STEPS = 4645.0;
constexpr double ZOOM_STEPS_A_PERCENT = 46.45;

void format(const char16_t* text, std::initializer_list<FormatArg> args) {
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, text, args);
}

// A straight line on which 4,645 reads 100 and 0 reads 0: 929 gives 100 - 3,716 / 46.45 = 20.
// Nothing is clamped, so 9,290 reads 200.
double zoomPercent(int value) { return 100.0 - (ZOOM_STEPS - value) / ZOOM_STEPS_A_PERCENT; }

}  // namespace

void formatKnobLabel(KnobLabel label, double value) {
  const int n = truncated(value);  // the stored doubles hold whole values
  switch (label) {
    case LABEL_PERCENT: formatPercentLabel(n); return;
    case LABEL_PERCENT_OR_OFF: formatPercentOrOffLabel(n); return;
    case LABEL_DEGREES: formatDegreesLabel(value); return;
    case LABEL_HUNDREDTHS_PERCENT: formatHundredthsLabel(value); return;
    // The value counts tenths, so 125 becomes 12.5. The double is divided, since n / 10 would drop
    // the last digit.
    case LABEL_TENTHS_PERCENT: formatTwoDecimalsPercentLabel(value / 10.0); return;
    case LABEL_TENTHS_DEGREES: formatAngleLabel(value / 10.0); return;
    case LABEL_ZOOM_CORRECTION: formatTenthsOfPercentLabel(value / 10.0); return;
    case LABEL_MILLIMETRES: format(uiText(TEXT_MILLIMETRES), {n}); return;
    // n counts minutes from midnight: 605 gives 605 / 60 = 10 and 605 % 60 = 5, shown as 10:05.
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

void formatCameraZoomLabel(int value) { formatTwoDecimalsPercentLabel(zoomPercent(value)); }

void formatViewZoomLabel(int value) { formatTenthsOfPercentLabel(zoomPercent(value)); }

}  // namespace panels
