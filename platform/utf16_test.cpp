/*
 * Checks the conversions in both directions, the two ways a fixed buffer handles too long a text,
 * and the lower-casing table at its irregular places.
 */
#include "platform/utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, RoundTripsThroughUtf8) {
  // The last sample lies above U+FFFF, so it goes through a surrogate pair and a four-byte
  // sequence.
  const Text16 samples[] = {u"", u"Zürich", u"Straße 5°", u"東京", u"\U0001F30D globe"};
  for (const Text16& s : samples) EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(s)), s);
  EXPECT_EQ(utf16ToUtf8(u"Zürich"), "Z\xc3\xbcrich");
}

TEST(Utf16, InvalidInputBecomesReplacementCharacters) {
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(utf16ToUtf8(lone), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(utf8ToUtf16("a\xff" "b"), Text16(u"a\uFFFDb"));
  EXPECT_EQ(utf8ToUtf16("a\xc3"), Text16(u"a\uFFFD"));            // cut sequence
  EXPECT_EQ(utf8ToUtf16("\xc0\xaf"), Text16(u"\uFFFD\uFFFD"));    // overlong
  EXPECT_EQ(utf8ToUtf16("\xed\xa0\x80"), Text16(u"\uFFFD\uFFFD\uFFFD"));  // surrogate
}

TEST(Utf16, FixedBuffersRefuseRatherThanCut) {
  char narrow[7];
  EXPECT_EQ(utf16ToUtf8Buffer(u"Zürich", narrow, sizeof narrow), -1);  // needs 8 bytes
  EXPECT_STREQ(narrow, "");
  // One byte more than above is the exact size, five plain letters, two bytes for ü and the
  // terminator, and must be accepted.
  char wide[8];
  EXPECT_EQ(utf16ToUtf8Buffer(u"Zürich", wide, sizeof wide), 0);
  char16_t units[3];
  EXPECT_EQ(utf8ToUtf16Buffer("abc", units, 3), -1);
  EXPECT_EQ(utf8ToUtf16Buffer("ab", units, 3), 0);
  EXPECT_EQ(Text16(units), u"ab");
}

TEST(Utf16, BoundedCopyAndAppend) {
  char16_t buf[6];
  EXPECT_EQ(u16copy(buf, 6, u"abcde"), 0);
  EXPECT_EQ(u16copy(buf, 6, u"abcdef"), -1);
  EXPECT_EQ(Text16(buf), u"abcde");
  EXPECT_EQ(u16copy(buf, 6, u"ab"), 0);
  // Unlike the converters, the append keeps what fits: cde goes in, and f is cut for the
  // terminator.
  EXPECT_EQ(u16append(buf, 6, u"cdef"), -1);
  EXPECT_EQ(Text16(buf), u"abcde");
  EXPECT_LT(u16cmp(u"ab", u"abc"), 0);
  EXPECT_GT(u16cmp(u"\u00e9", u"z"), 0);  // unsigned unit order
}

// × lies among the Latin-1 capitals and ß just behind them; neither may change.
TEST(Utf16, LowerCasing) {
  const struct {
    char16_t in, out;
  } cases[] = {{u'A', u'a'}, {u'z', u'z'}, {u'Ö', u'ö'}, {u'×', u'×'}, {u'Ł', u'ł'}, {u'Ś', u'ś'},
               {u'Ž', u'ž'}, {u'Ÿ', u'ÿ'}, {u'É', u'é'}, {u'1', u'1'}, {u'ß', u'ß'}};
  for (auto c : cases) EXPECT_EQ(lowerCaseUnit(c.in), c.out) << int(c.in);
}
