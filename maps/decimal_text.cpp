#include "maps/decimal_text.h"

#include <algorithm>
#include <charconv>

namespace {

// Digits, sign and point of one number; a longer number is not read.
constexpr int NUMBER_MAX_CHARS = 63;

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The digits and point at the start of a text (after blanks and a sign) as
// ASCII; their count, or 0 when the number has no digit or is too long to
// be one.
int numberText(const char16_t* text, bool withPoint, char* out, bool* negative) {
  while (isBlank(*text)) ++text;
  *negative = false;
  if (*text == u'+' || *text == u'-') *negative = *text++ == u'-';
  int length = 0;
  bool digit = false, point = false;
  for (;; ++text) {
    char16_t c = *text;
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' && withPoint && !point) {
      point = true;
    } else {
      break;
    }
    if (length == NUMBER_MAX_CHARS) return 0;
    out[length++] = char(c);
  }
  return digit ? length : 0;
}

}  // namespace

std::int32_t parseDecimalInteger(const char16_t* text) {
  char digits[NUMBER_MAX_CHARS];
  bool negative;
  int length = numberText(text, false, digits, &negative);
  if (length == 0) return 0;
  long long value = 0;
  if (std::from_chars(digits, digits + length, value).ec == std::errc::result_out_of_range)
    value = INT64_MAX;
  if (negative) value = value == INT64_MAX ? INT64_MIN : -value;
  return std::int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double parseDecimalFraction(const char16_t* text) {
  char digits[NUMBER_MAX_CHARS];
  bool negative;
  int length = numberText(text, true, digits, &negative);
  if (length == 0) return 0.0;
  double value = 0.0;
  std::from_chars(digits, digits + length, value);
  return negative ? -value : value;
}
