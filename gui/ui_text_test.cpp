/*
 * Checks how the setting and the system language select a table, what lookups outside the tables
 * return, and how locale names are read. The tests that change the two language globals hold a
 * LanguageRestore, so that they leave no trace for others.
 */
#include "gui/ui_text.h"

#include <gtest/gtest.h>

namespace {
struct LanguageRestore {
  int setting = languageSetting;
  std::uint16_t system = systemLanguage;
  // Runs on every way out of a test, including the early return of a failed ASSERT.
  ~LanguageRestore() {
    languageSetting = setting;
    systemLanguage = system;
  }
};
}  // namespace

TEST(UiText, TableChosenBySettingAndSystemLanguage) {
  LanguageRestore restore;
  const struct {
    int setting;
    std::uint16_t system;
    const char16_t* const* table;
  } cases[] = {
      {0, 7, uiTextsGerman},   {0, 12, uiTextsFrench}, {0, 16, uiTextsItalian}, {0, 9, uiTextsEnglish},
      {0, 10, uiTextsEnglish}, {1, 9, uiTextsGerman},  {2, 7, uiTextsEnglish},  {3, 7, uiTextsFrench},
      {4, 7, uiTextsItalian},  {5, 7, uiTextsEnglish}, {-1, 7, uiTextsEnglish},
  };
  for (const auto& c : cases) {
    languageSetting = c.setting;
    systemLanguage = c.system;
    // Compares addresses, so a different table with equal texts would not pass.
    EXPECT_EQ(currentTextTable(), c.table) << c.setting << "/" << c.system;
    EXPECT_EQ(uiText(5), c.table[5]);
  }
}

TEST(UiText, EmptyTextAtId39AndOutsideTheTables) {
  LanguageRestore restore;
  for (int setting = 1; setting <= 4; ++setting) {
    languageSetting = setting;
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(uiText(39), nullptr);
    EXPECT_EQ(uiText(39)[0], 0);
  }
  EXPECT_EQ(uiText(-1)[0], 0);
  EXPECT_EQ(uiText(UI_TEXT_COUNT)[0], 0);
}

TEST(UiText, LanguageOfLocale) {
  const struct {
    const char* locale;
    std::uint16_t language;
  } cases[] = {{"de_DE.UTF-8", 7}, {"de", 7}, {"fr_CH", 12}, {"it_IT@euro", 16}, {"en_GB.UTF-8", 9},
               {"C", 9},           {"POSIX", 9}, {"dee_X", 9}, {"", 9},          {nullptr, 9}};
  // A null name is replaced in the message, since it must not be streamed as a string.
  for (const auto& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << (c.locale ? c.locale : "null");
}
