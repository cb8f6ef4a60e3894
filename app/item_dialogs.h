#pragma once
// The dialogs the item commands open over the main window, reached through
// one table so that the shell's tests can answer them, and the questions
// with a "Do not show again" toggle.
#include <cstdint>

struct FontNode;

struct ItemDialogs {
  // 0 Ok (the five lines written back), 1 Cancel, -1 not built.
  int (*showTextInput)(char16_t* line1, char16_t* line2, char16_t* line3, char16_t* line4, char16_t* line5,
                       int windowWidth, int windowHeight);
  // colour: four bytes blue, green, red, alpha (a 0xAARRGGBB word).
  int (*showColorRequester)(int mode, std::uint8_t* colour, int windowWidth, int windowHeight);
  // The chosen font, or none.
  const FontNode* (*showFontChooser)(const char16_t* currentFile, int windowWidth, int windowHeight);
};
// The kit's own dialogs.
ItemDialogs defaultItemDialogs();
extern ItemDialogs itemDialogs;

// The main window's client size, which every dialog gets (0 without it),
// is command_steps.h's mainWindowWidth and mainWindowHeight.

// The bits of the questions the user switched off (Preferences'
// dismissedMessages).
enum DismissedQuestion {
  DISMISSED_DELETE_OBJECT = 0x40,
  DISMISSED_DELETE_TEXT = 0x80,
  DISMISSED_LINK_NOTE = 0x1000,
  DISMISSED_LIBRARY_POSITION = 0x2000,
};
// Asks text textId with a "Do not show again" toggle: true for Yes (or Ok).
// A switched-off question counts as Yes without a box; Yes with the toggle
// checked switches it off.
bool askUnlessDismissed(int textId, int flags, int dismissedBit);
// Asks text textId: true for Yes.
bool askYes(int textId, int flags);
