/*
 * Holds the one guiHost record and wraps its optional hooks so that the widget kit can call them
 * without checking. A painter wrapper does nothing when its hook, window or controls are null,
 * while settings and text metrics fall back to local defaults. repaintControl asks for the window
 * update even when nothing was painted.
 */
#include "gui/gui_host.h"

GuiHost guiHost;

namespace {
int localViewFlags = 0x1;
}

int& guiViewFlags() { return guiHost.viewFlags ? *guiHost.viewFlags : localViewFlags; }
int guiRotaryControlMode() { return guiHost.rotaryControlMode ? *guiHost.rotaryControlMode : 0; }
bool guiWindowMinimised() { return (guiViewFlags() & 0x8) != 0; }

#include "gui/gui_window.h"

void paintControl(GuiWindow* window, GuiControl* controls, int index) {
  if (guiHost.drawControl && window && controls) guiHost.drawControl(index, window, controls);
}

void paintHoverOutline(GuiWindow* window, GuiControl* controls, int index) {
  if (guiHost.drawHoverOutline && window && controls)
    guiHost.drawHoverOutline(index, window, controls);
}

void paintControlBackground(GuiWindow* window, GuiControl* controls, int index) {
  if (guiHost.restoreControlBackground && window && controls)
    guiHost.restoreControlBackground(window, index, controls);
}

void repaintControl(GuiWindow* window, GuiControl* controls, int index) {
  paintControl(window, controls, index);
  updateWindowNow(window);
}

int textFieldTextWidth(const GuiControl& field, const char16_t* text, int n) {
  if (n <= 0) return 0;
  if (guiHost.textWidthN) return guiHost.textWidthN(field.font, text, n);
  // Stops at the terminator when n is larger: "abc" with n = 10 and 7 pixels a character gives 21.
  int length = 0;
  while (length < n && text[length]) ++length;
  return length * guiHost.fallbackCharWidth;
}

int textFieldFontHeight(const GuiControl& field) {
  return guiHost.fontHeight ? guiHost.fontHeight(field.font) : guiHost.fallbackFontHeight;
}
