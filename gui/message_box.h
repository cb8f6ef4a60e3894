#pragma once
// The program's own question and notice box, drawn inside the main window.

// Flags of showMessageBox.
enum MessageBoxFlag {
  MESSAGE_INFORMATION = 0x1,    // title "Information", information picture
  MESSAGE_WARNING = 0x2,        // without 0x1: "Warning"; with neither: "Error message"
  MESSAGE_ONE_BUTTON = 0x8,     // one button: "Ok" (without it "Retry")
  MESSAGE_TWO_BUTTONS = 0x10,   // "Ok" / "Cancel"
  MESSAGE_YES_NO = 0x40,        // with 0x10: "Yes" / "No"
  MESSAGE_DO_NOT_SHOW = 0x80,   // a "Do not show again" toggle
  MESSAGE_THREE_BUTTONS = 0x100,  // "Yes" / "No" / "Cancel"; over 0x10
};

// Results of showMessageBox.
enum MessageBoxResult {
  MESSAGE_BOX_FAILED = -1,
  MESSAGE_FIRST_BUTTON = 1,           // Ok or Yes
  MESSAGE_SECOND_BUTTON = 2,          // Cancel or No
  MESSAGE_THIRD_BUTTON = 4,           // Cancel of the three-button box
  MESSAGE_FIRST_NOT_AGAIN = 9,        // Ok or Yes with "Do not show again" checked
};

// Shows the text (line breaks allowed) under the title and with the buttons
// the flags choose, centred in the control half of a window of the given
// buffer size, and waits until one of its buttons is released. A queued
// scripted answer (dialog_script.h) is returned instead of drawing.
int showMessageBox(int windowWidth, const char16_t* text, int flags, int windowHeight);
