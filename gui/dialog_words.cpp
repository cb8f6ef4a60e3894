/*
 * Picks a row's word by currentLanguage; a language without a case gets the English one.
 */
#include "gui/dialog_words.h"

#include "gui/ui_text.h"

const char16_t* dialogWord(const DialogWordRow& row) {
  switch (currentLanguage()) {
    case LANGUAGE_GERMAN: return row.german;
    case LANGUAGE_FRENCH: return row.french;
    case LANGUAGE_ITALIAN: return row.italian;
    default: return row.english;
  }
}
