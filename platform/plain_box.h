#pragma once
// The plain X window behind the platform's own boxes (the early error box
// and the question box): a caption, lines of text, an optional error icon
// and a row of buttons, drawn with a core X font so that it needs nothing
// but a display. It waits until a button is released, a key answers or the
// window is closed.

struct PlainBoxButton {
  const char16_t* label;
  int result;  // 0 or more
};

struct PlainBoxContent {
  const char16_t* caption = nullptr;
  const char16_t* const* lines = nullptr;  // lineCount zero-terminated texts
  int lineCount = 0;
  bool errorIcon = false;
  const PlainBoxButton* buttons = nullptr;  // left to right
  int buttonCount = 0;
  int defaultResult = 0;  // Return, keypad Enter and Space
  int cancelResult = 0;   // Escape and the close box
  unsigned long owner = 0;  // X window the box stays above and is centred on; 0 none
};

// The answer: the result of the button, key or close box; -1 when no
// display can be opened (nothing was shown).
int runPlainBox(const PlainBoxContent& content);

// The layout, for tests that press the buttons: each button is
// PLAIN_BOX_BUTTON_WIDTH x PLAIN_BOX_BUTTON_HEIGHT, the row is centred
// horizontally with PLAIN_BOX_BUTTON_GAP between buttons, and its bottom edge
// lies PLAIN_BOX_BUTTON_MARGIN above the window's bottom.
constexpr int PLAIN_BOX_BUTTON_WIDTH = 80;
constexpr int PLAIN_BOX_BUTTON_HEIGHT = 26;
constexpr int PLAIN_BOX_BUTTON_MARGIN = 14;
constexpr int PLAIN_BOX_BUTTON_GAP = 12;
