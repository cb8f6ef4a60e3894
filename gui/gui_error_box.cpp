/*
 * Finds an owner window and hands four lines to the platform's error box; the variant with text
 * ids only looks the lines up first.
 */
#include "gui/gui_error_box.h"

#include "gui/gui_window.h"
#include "gui/ui_text.h"
#include "platform/error_box.h"

void showErrorBox(const char16_t* line1, const char16_t* line2, const char16_t* line3,
                  const char16_t* line4) {
  WindowSystem* system = windowSystem();
  const bool owned = system && mainWindow && mainWindow->hwnd != NO_WINDOW;
  // The owner is 0 until both the window system and a created main window exist.
  setPlatformErrorBoxOwner(owned ? system->nativeWindow(mainWindow->hwnd) : 0);
  const char16_t* lines[4] = {line1, line2, line3, line4};
  showPlatformErrorBox(u"Request:", lines, 4);
}

void showErrorBoxTexts(int line1, int line2, int line3, int line4) {
  showErrorBox(uiText(line1), uiText(line2), uiText(line3), uiText(line4));
}
