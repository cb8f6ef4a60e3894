#pragma once
// Every text the user sees is looked up by its id in one of four built-in
// tables, chosen by the language setting.
#include <cstdint>

constexpr int UI_TEXT_COUNT = 776;

enum LanguageSetting {
  LANGUAGE_AUTOMATIC = 0,
  LANGUAGE_GERMAN = 1,
  LANGUAGE_ENGLISH = 2,
  LANGUAGE_FRENCH = 3,
  LANGUAGE_ITALIAN = 4,
};

// Primary language numbers of the system language.
enum SystemLanguage : std::uint16_t {
  SYSTEM_LANGUAGE_GERMAN = 7,
  SYSTEM_LANGUAGE_ENGLISH = 9,
  SYSTEM_LANGUAGE_FRENCH = 12,
  SYSTEM_LANGUAGE_ITALIAN = 16,
};

// Generated from gui/texts/ui_texts.tsv.
extern const char16_t* const uiTextsGerman[UI_TEXT_COUNT];
extern const char16_t* const uiTextsEnglish[UI_TEXT_COUNT];
extern const char16_t* const uiTextsFrench[UI_TEXT_COUNT];
extern const char16_t* const uiTextsItalian[UI_TEXT_COUNT];

// A copy of the stored language preference: 0 automatic, 1 German,
// 2 English, 3 French, 4 Italian.
extern int languageSetting;
// The primary language number of the system's default language.
extern std::uint16_t systemLanguage;

// The text of id in the current language; the empty text for an id outside
// 0 to UI_TEXT_COUNT - 1.
const char16_t* uiText(int id);
// The table uiText reads for the current settings.
const char16_t* const* currentTextTable();
// The language of that table (LANGUAGE_GERMAN, LANGUAGE_ENGLISH,
// LANGUAGE_FRENCH or LANGUAGE_ITALIAN), for the dialogs that keep small word
// tables of their own.
int currentLanguage();

// The primary language number of a locale name such as "de_DE.UTF-8".
std::uint16_t languageOfLocale(const char* localeName);
// Reads LC_ALL, LC_MESSAGES and LANG (in that order) into systemLanguage.
void detectSystemLanguage();
