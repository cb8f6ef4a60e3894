/*
 * Turns coordinates, frame counts and days of the year into label texts, and typed coordinates
 * back into degrees. Latitude and longitude share one formatter and one parser, told apart by the
 * AxisTexts row passed in. Coordinates go to the caller's buffer, while timecode and date are
 * written into the shared labelTextBuffer, so each of those calls replaces the text of the one
 * before. Coordinate patterns and month names are looked up with uiText at the time of the call.
 */
#include "panels/value_text.h"

#include "app/zoom_knob.h"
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
// The minute texts run in opposite order in the two rows: the positive side has the higher number
// for latitude (492, 491) and the lower one for longitude (493, 494).
constexpr AxisTexts LATITUDE = {488, 489, 492, 491, u'S', u's', 90.0};
constexpr AxisTexts LONGITUDE = {486, 487, 493, 494, u'W', u'w', 180.0};
constexpr int TEXT_DECIMAL_DEGREES = 490;
// Half a millionth, so that cutting off digits never shows 59 minutes or
// seconds for a whole value.
constexpr double HALF_MILLIONTH = 0.0000005;
constexpr int PARSED_CHARACTERS = 16;

int coordinateFormat() {
  const int format = preferences.gpsFormat;
  return format == FORMAT_MINUTES || format == FORMAT_DEGREES ? format : FORMAT_SECONDS;
}

void formatCoordinate(char16_t* text, std::size_t capacity, double value, const AxisTexts& axis) {
  if (!text || capacity == 0) return;
  // This comes before the sign is taken, so minus infinity shows on the positive side.
  if (!std::isfinite(value)) value = 0.0;  // nothing sensible to show
  const bool negative = value < 0.0;
  // The nudge goes away from zero on either side, and only after the sign is fixed, so a tiny
  // negative value keeps its negative letter although all its digits are 0.
  value += negative ? -HALF_MILLIONTH : HALF_MILLIONTH;
  const int format = coordinateFormat();
  if (format == FORMAT_DEGREES) {
    formatText(text, capacity, uiText(TEXT_DECIMAL_DEGREES), {value});
    return;
  }
  // Held before the cast, because converting a double beyond the range of int is undefined.
  const double a = std::min(std::fabs(value), double(INT_MAX));
  const int degrees = int(a);
  const double fraction = a - degrees;
  if (format == FORMAT_MINUTES) {
    formatText(text, capacity, uiText(negative ? axis.negativeMinutes : axis.positiveMinutes),
               {degrees, fraction * 60.0});
    return;
  }
  const int minutes = int(fraction * 60.0);
  // For 8.55 the nudged value is 8.5500005: the fraction times 60 is 33.00003, which gives 33
  // minutes, and the remaining 0.00003 times 60 cuts to 0 seconds.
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
    // The end pointer stands in for a terminator. A run that is no number, such as a lone dot,
    // leaves value at 0 but still takes a slot.
    std::from_chars(run, run + runLength, value);
    // From the third number on, all share the last slot, so a later one overwrites it and the
    // array is never overrun.
    numbers[std::min(count, 2)] = value;
    ++count;
    runLength = 0;
  };
  // A null text skips the loop and gives 0.
  for (int i = 0; text && i < PARSED_CHARACTERS; ++i) {
    const char16_t c = text[i];
    if ((c >= u'0' && c <= u'9') || c == u'.') {
      run[runLength++] = char(c);
      continue;
    }
    if (runLength > 0) store();
    if (c == 0) break;
    if (c == axis.negativeLetter || c == axis.negativeLower || c == u'-') negative = true;
  }
  // A number still running at the last character read is not taken.
  double result = numbers[0];
  if (count != 1) result += numbers[1] / 60.0;
  if (count == 0 || count >= 3) result += numbers[2] / 3600.0;
  // The sign is applied to the whole sum, so minutes and seconds lead away from zero: "-12 30" is
  // -12.5, not -11.5.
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

// ---- timecode and date

namespace {
constexpr int SECONDS_A_MINUTE = 60;
// Rates beyond any video rate are held here, so that the arithmetic below
// stays within 64 bits whatever a file holds.
constexpr double HIGHEST_RATE = 1.0e6;
constexpr double LOWEST_RATE = 0.5;
const char16_t TIMECODE_FORMAT[] = u"%03d:%02d.%02d";

// The frame rate taken to a whole number: cut, plus 1 when the fraction is
// above one half.
long long wholeFrameRate(double rate) {
  if (!(rate >= LOWEST_RATE)) return 1;  // also NaN
  rate = std::min(rate, HIGHEST_RATE);
  const long long whole = static_cast<long long>(rate);
  // A half is not rounded up, so 12.5 gives 12 while 29.97 gives 30. A rate of 0.5 would cut to 0;
  // the max keeps it at 1, since formatTimecode divides by the result.
  return rate - double(whole) > 0.5 ? whole + 1 : std::max(whole, 1LL);
}

constexpr int DAYS_A_YEAR = 365;
constexpr int MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int TEXT_MONTH_NAMES = 311;
constexpr int MONTH_NAME_UNITS = 64;
const char16_t DATE_FORMAT[] = u"%d. %s";

}  // namespace

void copyListEntry(const char16_t* text, int index, char16_t* name, int capacity) {
  if (!name || capacity <= 0) return;
  // Emptied before the other checks, so each early return below leaves a valid empty text.
  name[0] = 0;
  if (!text || index < 0) return;
  for (int entry = 0; entry < index; ++entry) {
    while (*text && *text != u'|') ++text;
    if (!*text) return;
    ++text;
  }
  int n = 0;
  // One unit is kept back for the terminator.
  while (text[n] && text[n] != u'|' && n < capacity - 1) {
    name[n] = text[n];
    ++n;
  }
  name[n] = 0;
}

void formatTimecode(int frames) {
  const long long rate = wholeFrameRate(projectHeader.frameRate);
  const double exactRate = std::max(projectHeader.frameRate, 0.0);
  long long rest = std::max(frames, 0);
  // 1524 frames at 25 a second: 1524 / 1500 is 1 minute, the remaining 24 frames make 0 seconds,
  // and 24 is left as the frame number.
  long long minutes = rest / (rate * SECONDS_A_MINUTE);
  rest -= minutes * rate * SECONDS_A_MINUTE;
  long long seconds = rest / rate;
  rest -= seconds * rate;
  if (double(rest) >= exactRate && exactRate >= LOWEST_RATE) {
    rest = 0;
    if (++seconds == SECONDS_A_MINUTE) {
      seconds = 0;
      ++minutes;
    }
  }
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, TIMECODE_FORMAT, {minutes, seconds, rest});
}

const char16_t* timecodeText(int frames) {
  formatTimecode(frames);
  return labelTextBuffer;
}

void formatDayOfYear(int day) {
  day = std::clamp(day, 0, DAYS_A_YEAR - 1);
  // Whole months are taken off until the rest lies inside one: day 59 loses 31 and then 28, which
  // leaves 0 in month 2, the first of March.
  int month = 0;
  while (month < 11 && day >= MONTH_LENGTHS[month]) day -= MONTH_LENGTHS[month++];
  char16_t name[MONTH_NAME_UNITS];
  copyListEntry(uiText(TEXT_MONTH_NAMES), month, name, MONTH_NAME_UNITS);
  formatText(labelTextBuffer, LABEL_TEXT_UNITS, DATE_FORMAT, {day + 1, static_cast<const char16_t*>(name)});
}
