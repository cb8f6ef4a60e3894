#pragma once
// The message shown before the program's own windows exist (and for fatal
// allocation failures): the caption and lines go to standard error, and a
// plain X window with an error icon and an Ok button shows them when a
// display can be opened. The box waits until Ok is pressed (or the window is
// closed, or Return, Escape or Space is pressed).
#include "platform/plain_box.h"

// lines: up to count zero-terminated UTF-16 texts, shown one per line.
void showPlatformErrorBox(const char16_t* caption, const char16_t* const* lines, int count);
// Where the box goes; tests replace it to capture what would be shown.
using PlatformErrorSink = void (*)(const char16_t* caption, const char16_t* const* lines, int count);
void setPlatformErrorSink(PlatformErrorSink sink);
// The X window the box stays above (transient for), 0 for none. The program
// sets its main window while that exists.
void setPlatformErrorBoxOwner(unsigned long xWindow);

// The box's layout, for tests that press its button: the Ok button is
// ERROR_BOX_BUTTON_WIDTH x ERROR_BOX_BUTTON_HEIGHT, centred horizontally,
// with its bottom edge ERROR_BOX_BUTTON_MARGIN above the window's bottom.
constexpr int ERROR_BOX_BUTTON_WIDTH = PLAIN_BOX_BUTTON_WIDTH;
constexpr int ERROR_BOX_BUTTON_HEIGHT = PLAIN_BOX_BUTTON_HEIGHT;
constexpr int ERROR_BOX_BUTTON_MARGIN = PLAIN_BOX_BUTTON_MARGIN;
