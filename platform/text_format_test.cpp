/*
 * Runs formatText over a table of good and refused formats, then over buffers that are exactly
 * large enough, too small, or absent. Both the result code and the text left in the buffer are
 * compared, because callers may show the text even after a refusal. The exact sizes pin down that
 * the terminator counts towards the capacity.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/utf16.h"

namespace {
// The args list does not own its elements. Brace-initialising the rows in place keeps their arrays
// alive as long as cases; a Case returned from a function would leave args dangling.
struct Case {
  const char16_t* format;
  std::initializer_list<FormatArg> args;
  int result;
  const char16_t* expected;
};
}  // namespace

TEST(TextFormat, TableOfConversions) {
  // Width is only a minimum, so -8.5 with %3.6f comes out longer than 3. 12.25 is exact in binary,
  // and its tie goes to the even digit, 12.2.
  const Case cases[] = {
      {u"%d", {42}, FORMAT_OK, u"42"},
      {u"%d%%", {-7}, FORMAT_OK, u"-7%"},
      {u"%d°", {360}, FORMAT_OK, u"360°"},
      {u"%02d", {5}, FORMAT_OK, u"05"},
      {u"%2d:%02d o'clock", {9, 5}, FORMAT_OK, u" 9:05 o'clock"},
      {u"%.1f%%", {12.25}, FORMAT_OK, u"12.2%"},
      {u"%.2f°", {3.14159}, FORMAT_OK, u"3.14°"},
      {u"%3.6f°", {-8.5}, FORMAT_OK, u"-8.500000°"},
      {u"%2.4f", {0.5}, FORMAT_OK, u"0.5000"},
      {u"Route contains %d waypoints", {2500}, FORMAT_OK, u"Route contains 2500 waypoints"},
      {u"%s: %d", {u"Zürich", 3}, FORMAT_OK, u"Zürich: 3"},
      {u"%s", {static_cast<const char16_t*>(nullptr)}, FORMAT_OK, u""},
      // Hostile or broken format texts.
      {u"a%xb", {1}, FORMAT_BAD_CONVERSION, u"a"},
      {u"%n", {1}, FORMAT_BAD_CONVERSION, u""},
      {u"%ld", {1}, FORMAT_BAD_CONVERSION, u""},
      {u"%.f", {1.0}, FORMAT_BAD_CONVERSION, u""},
      {u"%99999999d", {1}, FORMAT_BAD_CONVERSION, u""},
      {u"%.50f", {1.0}, FORMAT_BAD_CONVERSION, u""},
      {u"%05s", {u"x"}, FORMAT_BAD_CONVERSION, u""},
      {u"%", {}, FORMAT_BAD_CONVERSION, u""},
      {u"%d %d", {1}, FORMAT_ARGUMENT_MISMATCH, u"1 "},
      {u"%d", {1.5}, FORMAT_ARGUMENT_MISMATCH, u""},
      {u"%s", {3}, FORMAT_ARGUMENT_MISMATCH, u""},
      {u"%f", {std::numeric_limits<double>::quiet_NaN()}, FORMAT_OK, u"nan"},
      {u"%.1f", {-std::numeric_limits<double>::infinity()}, FORMAT_OK, u"-inf"},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    EXPECT_EQ(formatText(out, 64, c.format, c.args), c.result) << utf16ToUtf8(c.format);
    // Refused rows are compared too: "%d %d" with one argument must leave "1 ", the text before
    // the failing conversion.
    EXPECT_EQ(Text16(out), Text16(c.expected)) << utf16ToUtf8(c.format);
  }
}

TEST(TextFormat, NeverWritesPastTheBuffer) {
  // A guard unit behind the buffer must survive every call.
  char16_t out[8];
  // With capacity 7 the last unit that may be written is out[6], so a write one too far would hit
  // the guard.
  const char16_t guard = 0x5A5A;
  out[7] = guard;
  EXPECT_EQ(formatText(out, 7, u"%d", {123456}), FORMAT_OK);  // 6 units + terminator fit
  EXPECT_EQ(Text16(out), u"123456");
  EXPECT_EQ(formatText(out, 6, u"%d", {123456}), FORMAT_TRUNCATED);  // one unit too small
  EXPECT_EQ(Text16(out), u"12345");
  EXPECT_EQ(out[7], guard);

  char16_t big[16];
  // The whole number would take 309 digits, a point and 6 decimals, 316 units, of which 15 and the
  // terminator fit.
  EXPECT_EQ(formatText(big, 16, u"%f", {1e308}), FORMAT_TRUNCATED);
  EXPECT_EQ(u16len(big), 15u);
  EXPECT_EQ(formatText(big, 16, u"%d", {static_cast<long long>(INT64_MIN)}), FORMAT_TRUNCATED);
  // Capacity 1 leaves room for the terminator alone.
  EXPECT_EQ(formatText(big, 1, u"abc", {}), FORMAT_TRUNCATED);
  EXPECT_EQ(big[0], 0);
  EXPECT_EQ(formatText(nullptr, 0, u"x", {}), FORMAT_TRUNCATED);
}

TEST(TextFormat, LongTextArgumentsAreCut) {
  std::u16string longText(500, u'x');
  char16_t out[32];
  EXPECT_EQ(formatText(out, 32, u"[%s]", {longText.c_str()}), FORMAT_TRUNCATED);
  // The bracket and 30 of the x units fill the 31 places before the terminator.
  EXPECT_EQ(u16len(out), 31u);
}
