/*
 * Picks one of four text tables from the user's setting or, when that is automatic, from the
 * system language, and reads texts out of it. The choice is made anew on every lookup, so a
 * changed setting applies from the next call. Until detectSystemLanguage has run, automatic means
 * English.
 */
#include "gui/ui_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int languageSetting = LANGUAGE_AUTOMATIC;
std::uint16_t systemLanguage = SYSTEM_LANGUAGE_ENGLISH;

int currentLanguage() {
  switch (languageSetting) {
    case LANGUAGE_GERMAN:
    case LANGUAGE_FRENCH:
    case LANGUAGE_ITALIAN:
      return languageSetting;
    case LANGUAGE_AUTOMATIC:
      switch (systemLanguage) {
        case SYSTEM_LANGUAGE_GERMAN: return LANGUAGE_GERMAN;
        case SYSTEM_LANGUAGE_FRENCH: return LANGUAGE_FRENCH;
        case SYSTEM_LANGUAGE_ITALIAN: return LANGUAGE_ITALIAN;
        default: return LANGUAGE_ENGLISH;
      }
    // Takes LANGUAGE_ENGLISH and also unknown settings such as 5 or -1, which do not consult the
    // system language.
    default: return LANGUAGE_ENGLISH;
  }
}

const char16_t* const* currentTextTable() {
  switch (currentLanguage()) {
    case LANGUAGE_GERMAN: return uiTextsGerman;
    case LANGUAGE_FRENCH: return uiTextsFrench;
    case LANGUAGE_ITALIAN: return uiTextsItalian;
    default: return uiTextsEnglish;
  }
}

const char16_t* uiText(int id) {
  if (id < 0 || id >= UI_TEXT_COUNT) return u"";
  return currentTextTable()[id];
}

std::uint16_t languageOfLocale(const char* localeName) {
  if (!localeName || std::strlen(localeName) < 2) return SYSTEM_LANGUAGE_ENGLISH;
  char a = char(std::tolower(static_cast<unsigned char>(localeName[0])));
  char b = char(std::tolower(static_cast<unsigned char>(localeName[1])));
  // The third character must end the language part, so "dee_X" is not taken for German. For "de"
  // it is the terminator, which the length check above makes readable.
  bool whole = localeName[2] == 0 || localeName[2] == '_' || localeName[2] == '.' || localeName[2] == '@' ||
               localeName[2] == '-';
  if (!whole) return SYSTEM_LANGUAGE_ENGLISH;
  if (a == 'd' && b == 'e') return SYSTEM_LANGUAGE_GERMAN;
  if (a == 'f' && b == 'r') return SYSTEM_LANGUAGE_FRENCH;
  if (a == 'i' && b == 't') return SYSTEM_LANGUAGE_ITALIAN;
  return SYSTEM_LANGUAGE_ENGLISH;
}

void detectSystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is not empty decides, even if its language has no table: LC_ALL=C
    // with LANG=de_DE gives English.
    if (value && *value) {
      systemLanguage = languageOfLocale(value);
      return;
    }
  }
  systemLanguage = SYSTEM_LANGUAGE_ENGLISH;
}
