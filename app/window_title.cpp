/*
 * Builds the main window's title from the project path and the modified flag, and passes it to the
 * window system only when it differs from the last one set. That last title and the flag saying
 * whether it still counts are kept here between calls.
 */
#include "app/window_title.h"

#include <iterator>

#include "engine/document.h"
#include "gui/gui_window.h"
#include "gui/ui_text.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_TITLE = 64;
constexpr int TEXT_NO_PROJECT = 65;
constexpr int TEXT_NOT_SAVED = 66;

std::u16string shownTitle;
bool titleShown = false;

}  // namespace

std::u16string windowTitleFor(const char16_t* projectPath, std::size_t units, bool modified) {
  std::u16string title = uiText(TEXT_TITLE);
  const std::u16string path(projectPath, u16nlen(projectPath, units));
  const std::size_t separator = path.find_last_of(u"\\/");
  std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
  // The folders are cut off first, so a dot in a folder name does no harm: "trips.old/alps.v2.prj"
  // gives "alps.v2". A name of just ".prj" becomes empty and takes the no-project text.
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  title += name.empty() ? std::u16string(uiText(TEXT_NO_PROJECT)) : name;
  if (modified) title += uiText(TEXT_NOT_SAVED);
  return title;
}

void updateWindowTitle() {
  WindowSystem* system = windowSystem();
  if (!system || !mainWindow) return;
  const std::u16string title =
      windowTitleFor(preferences.projectPath, std::size(preferences.projectPath), projectModified == 1);
  if (titleShown && title == shownTitle) return;
  shownTitle = title;
  titleShown = true;
  system->setWindowTitle(mainWindow->hwnd, title.c_str());
}

void forgetWindowTitle() { titleShown = false; }
