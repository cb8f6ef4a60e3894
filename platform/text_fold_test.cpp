/*
 * Checks both folds on mixed texts, including the end pointer, the empty text and letters that
 * must pass through unchanged.
 */
#include "platform/text_fold.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFold, Umlauts) {
  char16_t out[64];
  char16_t* end = foldUmlauts(out, u"Straße");
  EXPECT_EQ(std::u16string(out), u"Strasse");
  EXPECT_EQ(end, out + 8);  // behind the terminator
  foldUmlauts(out, u"ÄÖÜäöü éß");
  EXPECT_EQ(std::u16string(out), u"AOUaou éss");
  foldUmlauts(out, u"");
  EXPECT_EQ(out[0], 0);
}

TEST(TextFold, Diacritics) {
  char16_t out[64];
  foldDiacritics(u"saint-étienne", out);
  EXPECT_EQ(std::u16string(out), u"saint etienne");
  // Here ß becomes a single s, since this fold replaces unit by unit, while foldUmlauts writes
  // two.
  foldDiacritics(u"łódź ß × ÿ", out);
  EXPECT_EQ(std::u16string(out), u"lodz s x y");
  foldDiacritics(u"ÉCOLE", out);  // capitals are not in the table
  EXPECT_EQ(std::u16string(out), u"ÉCOLE");
}
