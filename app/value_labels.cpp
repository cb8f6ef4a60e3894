/*
 * Turns knob values into label text and draws it. The formatters write into one shared buffer,
 * labelTextBuffer, so a text lasts only until the next formatter runs and has to be drawn before
 * that. writeKnobLabel does both in order: it picks a format by the knob's label kind, scales the
 * value to the unit that format expects, then calls drawValueLabel. Timecode, longitude and
 * latitude go through hooks once those are set and fall back to plain formats until then.
 */
#include "app/value_labels.h"

#include <cmath>
#include <string>

#include "app/main_control_table.h"
#include "app/panels_hooks.h"
#include "app/zoom_knob.h"
#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/route_timing.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

namespace {

enum LabelText {
  TEXT_OFF = 209,
  TEXT_PERCENT = 394,
  TEXT_DEGREES = 395,
  TEXT_HUNDREDTHS_PERCENT = 396,
  TEXT_ANGLE = 398,
  TEXT_TENTHS_PERCENT = 400,
};

// The argument's type has to suit the text: the whole-number texts get an int, the others a
// double.
void format(int textId, std::initializer_list<FormatArg> args) {
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, uiText(textId), args);
}

void copyLabel(const char16_t* text) {
  std::size_t i = 0;
  // Stops one unit short of LABEL_TEXT_UNITS so that the terminator below still fits: a longer
  // text is cut, and a null text gives an empty label.
  for (; text && text[i] && i + 1 < LABEL_TEXT_UNITS; ++i) labelTextBuffer[i] = text[i];
  labelTextBuffer[i] = 0;
}

void formatNumber(long long value) { formatText(labelTextBuffer, LABEL_TEXT_UNITS, u"%d", {value}); }

}  // namespace

void drawValueLabel(int labelId) {
  drawControlLabel(&textFont, mainPanel, labelId, labelTextBuffer, valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

void formatPercentLabel(int value) { format(TEXT_PERCENT, {value}); }

void formatPercentOrOffLabel(int value) {
  if (value == 0)
    copyLabel(uiText(TEXT_OFF));
  else
    formatPercentLabel(value);
}

void formatDegreesLabel(double value) { format(TEXT_DEGREES, {truncToInt(value)}); }

void formatHundredthsLabel(double value) { format(TEXT_HUNDREDTHS_PERCENT, {value / 100.0}); }

void formatTwoDecimalsPercentLabel(double percent) { format(TEXT_HUNDREDTHS_PERCENT, {percent}); }

void formatShareLabel(double value, double whole) {
  // The zero test comes first, so nothing is divided by 0; isfinite then turns a NaN or an
  // overflowing quotient into 0 as well. 30 of 120 gives 3000 / 120 = 25.00%.
  const double share = whole != 0.0 && std::isfinite(value / whole) ? value * 100.0 / whole : 0.0;
  format(TEXT_HUNDREDTHS_PERCENT, {share});
}

void formatTenthsOfPercentLabel(double value) { format(TEXT_TENTHS_PERCENT, {value}); }

void formatAngleLabel(double degrees) { format(TEXT_ANGLE, {degrees}); }

// Until the panels' formatters are wired the labels show the bare number.
void formatTimecodeLabel(int frames) {
  if (engineHooks.formatTimecode)
    copyLabel(engineHooks.formatTimecode(frames));
  else
    formatNumber(frames);
}

void formatLongitudeLabel(double degrees) {
  if (panelsHooks.formatLongitude)
    panelsHooks.formatLongitude(labelTextBuffer, LABEL_TEXT_UNITS, degrees);
  else
    format(TEXT_ANGLE, {degrees});
}

void formatLatitudeLabel(double degrees) {
  if (panelsHooks.formatLatitude)
    panelsHooks.formatLatitude(labelTextBuffer, LABEL_TEXT_UNITS, degrees);
  else
    format(TEXT_ANGLE, {degrees});
}

void writeKnobLabel(const KnobDescriptor& knob, double value) {
  switch (knob.label) {
    case LABEL_PERCENT: formatPercentLabel(truncToInt(value)); break;
    case LABEL_PERCENT_OR_OFF: formatPercentOrOffLabel(truncToInt(value)); break;
    case LABEL_DEGREES: formatDegreesLabel(value); break;
    case LABEL_HUNDREDTHS_PERCENT: formatHundredthsLabel(value); break;
    // The kind names the knob's unit, not the decimals shown: 755 tenths become 75.5 and read
    // 75.50%.
    case LABEL_TENTHS_PERCENT: format(TEXT_HUNDREDTHS_PERCENT, {value / 10.0}); break;
    case LABEL_TENTHS_DEGREES: formatAngleLabel(value / 10.0); break;
    case LABEL_ZOOM_CORRECTION: formatTenthsOfPercentLabel(value / 10.0); break;
    case LABEL_YEAR: formatNumber(truncToInt(value)); break;
    case LABEL_TIMECODE: formatTimecodeLabel(truncToInt(value)); break;
    case LABEL_ARRIVAL_TIME: {
      const int frames = truncToInt(value);
      // In time mode 2 the knob's frames count on from framesToCurrentPoint(): 200 and 50 show
      // frame 250. The sum is made in 64 bits, so it cannot overflow before clampToInt.
      formatTimecodeLabel(projectHeader.timeMode == 2 ? clampToInt(std::int64_t(framesToCurrentPoint()) + frames)
                                                      : frames);
      break;
    }
    case LABEL_LONGITUDE: formatLongitudeLabel(value); break;
    case LABEL_LATITUDE: formatLatitudeLabel(value); break;
    default: formatNumber(truncToInt(value)); break;
  }
  drawValueLabel(knob.valueLabel);
}
