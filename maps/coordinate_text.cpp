/*
 * Turns a coordinate into text and typed text back into degrees, with one shared routine for each
 * direction and a table per axis that holds the text ids, the negative letters and the limit. The
 * public functions only choose the axis. The format preference steers the writing alone: parsing
 * takes one, two or three numbers whatever it says, and only parsing applies the limit.
 */
#include "maps/coordinate_text.h"

#include "engine/document.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {
enum CoordinateFormat { FORMAT_SECONDS = 0, FORMAT_MINUTES = 1, FORMAT_DEGREES = 2 };

// The texts of one axis: positive and negative side, for seconds and for
// decimal minutes.
struct AxisTexts {
  int positiveSeconds, negativeSeconds, positiveMinutes, negativeMinutes;
  char16_t negativeLetter, negativeLower;
  double limit;
};
constexpr AxisTexts LATITUDE = {488, 489, 492, 491, u'S', u's', 90.0};
constexpr AxisTexts LONGITUDE = {486, 487, 493, 494, u'W', u'w', 180.0};
constexpr int TEXT_DECIMAL_DEGREES = 490;
// Half a millionth, so that cutting off digits never shows 59 minutes or
// seconds for a whole value.
constexpr double HALF_MILLIONTH = 0.0000005;
// Also sizes the digit buffer in parseCoordinate, so a run of digits cannot outgrow it.
constexpr int PARSED_CHARACTERS = 16;

int coordinateFormat() {
  const int format = preferences.gpsFormat;
  return format == FORMAT_MINUTES || format == FORMAT_DEGREES ? format : FORMAT_SECONDS;
}

void formatCoordinate(char16_t* text, std::size_t capacity, double value, const AxisTexts& axis) {
  if (!text || capacity == 0) return;
  if (!std::isfinite(value)) value = 0.0;  // nothing sensible to show
  const bool negative = value < 0.0;
  // The offset points away from zero and so enlarges the magnitude that the casts below cut: 47.51
  // comes out as 47, 30, 36 even if its binary value lies a shade lower.
  value += negative ? -HALF_MILLIONTH : HALF_MILLIONTH;
  const int format = coordinateFormat();
  if (format == FORMAT_DEGREES) {
    formatText(text, capacity, uiText(TEXT_DECIMAL_DEGREES), {value});
    return;
  }
  // An int cannot hold a larger value, and casting one would be undefined.
  const double a = std::min(std::fabs(value), double(INT_MAX));
  const int degrees = int(a);
  const double fraction = a - degrees;
  if (format == FORMAT_MINUTES) {
    formatText(text, capacity, uiText(negative ? axis.negativeMinutes : axis.positiveMinutes),
               {degrees, fraction * 60.0});
    return;
  }
  const int minutes = int(fraction * 60.0);
  const int seconds = int((fraction * 60.0 - minutes) * 60.0);
  formatText(text, capacity, uiText(negative ? axis.negativeSeconds : axis.positiveSeconds),
             {degrees, minutes, seconds});
}

double parseCoordinate(const char16_t* text, const AxisTexts& axis) {
  double numbers[3] = {0.0, 0.0, 0.0};
  int count = 0;
  bool negative = false;
  char run[PARSED_CHARACTERS + 1];
  int runLength = 0;
  auto store = [&]() {
    double value = 0.0;
    std::from_chars(run, run + runLength, value);
    // A fourth number overwrites the third. A lone point yields 0 but still counts as a number.
    numbers[std::min(count, 2)] = value;
    ++count;
    runLength = 0;
  };
  for (int i = 0; text && i < PARSED_CHARACTERS; ++i) {
    const char16_t c = text[i];
    if ((c >= u'0' && c <= u'9') || c == u'.') {
      run[runLength++] = char(c);
      continue;
    }
    // Comes before the terminator check so that a number ending the text is stored.
    if (runLength > 0) store();
    if (c == 0) break;
    // A minus counts between numbers too: "47-30" gives -47.5.
    if (c == axis.negativeLetter || c == axis.negativeLower || c == u'-') negative = true;
  }
  // A number still running at the last character read is not taken.
  double result = numbers[0];
  // "47 30 36" gives 47 + 0.5 + 0.01 = 47.51.
  if (count != 1) result += numbers[1] / 60.0;
  if (count == 0 || count >= 3) result += numbers[2] / 3600.0;
  if (negative) result = -result;
  return std::clamp(result, -axis.limit, axis.limit);
}
}  // namespace

void formatLatitude(char16_t* text, std::size_t capacity, double latitude) {
  formatCoordinate(text, capacity, latitude, LATITUDE);
}

void formatLongitude(char16_t* text, std::size_t capacity, double longitude) {
  formatCoordinate(text, capacity, longitude, LONGITUDE);
}

double parseLatitude(const char16_t* text) { return parseCoordinate(text, LATITUDE); }
double parseLongitude(const char16_t* text) { return parseCoordinate(text, LONGITUDE); }
