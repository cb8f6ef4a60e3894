#pragma once
// The file dialog's own words in the four languages, chosen by the rule of
// uiText.

enum FileDialogWord {
  WORD_OPEN_TITLE,
  WORD_SAVE_TITLE,
  WORD_FOLDER_TITLE,
  WORD_FOLDER,
  WORD_FILE_TYPE,
  WORD_FILE_NAME,
  WORD_OK,
  WORD_CANCEL,
  WORD_NAME_MISSING,
  WORD_FILE_MISSING,
  WORD_FOLDER_MISSING,
  WORD_REPLACE_FILE,
  WORD_PATH_TOO_LONG,
  FILE_DIALOG_WORD_COUNT
};

const char16_t* fileDialogWord(FileDialogWord word);
