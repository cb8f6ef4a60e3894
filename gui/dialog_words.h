#pragma once
// Words that a dialog keeps in a small table of its own, one row a word in
// the four languages, chosen by the rule of uiText (currentLanguage).

struct DialogWordRow {
  const char16_t* german;
  const char16_t* english;
  const char16_t* french;
  const char16_t* italian;
};

// The row's word in the current language.
const char16_t* dialogWord(const DialogWordRow& row);
