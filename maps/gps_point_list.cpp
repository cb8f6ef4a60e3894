/*
 * Gives the format readers their common ground: a list that counts points in pass 0 and stores
 * them in pass 1, access to the chosen file, and parsers for numbers, dates and times. The list
 * works on the global block and count, and finish() publishes the count of either pass. The
 * parsers report no errors; text they cannot use mostly becomes 0.
 */
#include "maps/gps_point_list.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/engine_hooks.h"
#include "engine/file_paths.h"
#include "maps/globe_position.h"

GpsPointList::GpsPointList(int pass) : pass_(pass) {
  // The room is pass 0's count, so it has to be read before finish() overwrites that count.
  // Without a block there is no room.
  if (pass_ != 0) room_ = gpsTrackPoints ? std::max(gpsTrackPointCount, 0) : 0;
}

// False tells the reader to stop. True does not promise that the point was stored.
bool GpsPointList::add(const GpsTrackPoint& point) {
  if (pass_ == 0) {
    if (count_ >= GPS_MAX_POINTS) {
      overflow_ = true;
      return false;
    }
    ++count_;
    return true;
  }
  if (full()) return false;
  // A point off the globe is not stored: pass 0's count only bounds the list.
  if (!isGlobePosition(point.latitude, point.longitude)) return true;
  // The index moves on only for stored points, so the list has no gaps where points were left out.
  gpsTrackPoints[count_++] = point;
  return true;
}

void GpsPointList::countPoints(std::int64_t n) {
  if (pass_ != 0 || n <= 0) return;
  // Subtracting avoids the overflow that count_ + n could run into with a huge n.
  if (n > GPS_MAX_POINTS - count_) {
    overflow_ = true;
    return;
  }
  count_ += n;
}

int GpsPointList::finish() {
  if (overflow_) {
    gpsTrackPointCount = 0;
    return -1;
  }
  // After pass 1 this may be lower than before: three points counted with one off the globe leave
  // 2.
  gpsTrackPointCount = int(count_);
  return 0;
}

std::string gpsFilePath() { return nativeFilePath(sharedDialogPath, sharedDialogPathCapacity); }

// The caller closes the file. Null stands for an empty path as well as for a failed open.
std::FILE* openGpsFile() {
  const std::string path = gpsFilePath();
  return path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
}

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The sign and the start of the digits, as atof and atoi take them.
const char* afterSign(const char* text, bool& negative) {
  while (isBlank(*text)) ++text;
  negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  return text;
}

// The field buffer of the two- to four-digit fields.
char gpsField[8];

}  // namespace

double gpsNumber(const char* text) {
  if (!text) return 0.0;
  bool negative = false;
  const char* digits = afterSign(text, negative);
  // Only digits or a point begin a number here: from_chars would also take a
  // second sign, "inf" and "nan".
  if (!(*digits >= '0' && *digits <= '9') && *digits != '.') return 0.0;
  // The end of the number's characters bounds the conversion (a text may
  // hold thousands of numbers after this one).
  const char* end = digits;
  // The span may take in too much, as in "8-5"; from_chars then stops by itself after the 8.
  while ((*end >= '0' && *end <= '9') || *end == '.' || *end == 'e' || *end == 'E' || *end == '+' || *end == '-')
    ++end;
  double value = 0.0;
  const auto result = std::from_chars(digits, end, value, std::chars_format::general);
  // Out of range, as in "1e999", or no digits at all, as in a lone point, gives 0.
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

int gpsInteger(const char* text) {
  if (!text) return 0;
  bool negative = false;
  const char* p = afterSign(text, negative);
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Checked after each digit, so value itself cannot overflow. For -2147483648 the early return
    // gives INT_MIN, which is the exact value.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return int(negative ? -value : value);
}

// Reads up to count digits at from in a text that need not end there. The start is checked first
// because length - from would wrap below zero.
int gpsDigitField(const char* text, std::size_t length, std::size_t from, std::size_t count) {
  if (!text || from >= length) return 0;
  // One byte stays free for the terminator, so a field has at most 7 characters.
  const std::size_t n = std::min({count, length - from, sizeof gpsField - 1});
  std::memcpy(gpsField, text + from, n);
  gpsField[n] = 0;
  return gpsInteger(gpsField);
}

std::int16_t gpsDateField(int value) {
  // Out of range becomes 0 instead of being cut to 16 bits, where 70000 would turn into 4464.
  return value >= INT16_MIN && value <= INT16_MAX ? std::int16_t(value) : std::int16_t(0);
}

namespace {

// Eleven names are enough: "Feb" matches at index 1 and gives 2, while "Dec" matches nothing and
// gets 12, as does any unknown, missing or wrongly sized name.
int monthOf(const char* name, std::size_t length, const char* const (&names)[11]) {
  if (!name || length != 3) return 12;
  for (int m = 0; m < 11; ++m)
    if (std::memcmp(name, names[m], 3) == 0) return m + 1;
  return 12;
}

const char* const kMixedCaseMonths[11] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov"};
const char* const kUpperCaseMonths[11] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV"};

}  // namespace

int gpsMonthMixedCase(const char* name, std::size_t length) { return monthOf(name, length, kMixedCaseMonths); }
int gpsMonthUpperCase(const char* name, std::size_t length) { return monthOf(name, length, kUpperCaseMonths); }

// Expects hh:mm:ss at from with one character between the fields, whichever it is. 14:35:10 gives
// 50400 + 2100 + 10 = 52510.
double gpsSecondsOfDay(const char* text, std::size_t length, std::size_t from) {
  return gpsDigitField(text, length, from, 2) * 3600.0 + gpsDigitField(text, length, from + 3, 2) * 60.0 +
         gpsDigitField(text, length, from + 6, 2);
}

void readGpsIsoTime(const char* text, GpsTrackPoint& point) {
  constexpr std::size_t kIsoTimeLength = 19;  // YYYY-MM-DDThh:mm:ss
  const std::size_t length = text ? std::strlen(text) : 0;
  // A shorter text leaves the point's date and time as they were. Anything after the seconds, such
  // as a fraction or zone, is ignored.
  if (length < kIsoTimeLength) return;
  point.year = gpsDateField(gpsDigitField(text, length, 0, 4));
  point.month = gpsDateField(gpsDigitField(text, length, 5, 2));
  point.day = gpsDateField(gpsDigitField(text, length, 8, 2));
  point.secondsOfDay = gpsSecondsOfDay(text, length, 11);
}
