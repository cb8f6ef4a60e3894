#pragma once
// The main window's title: the program's name, the open project's file name
// without its extension (or "no open project") and a mark while changes are
// unsaved.
#include <cstddef>
#include <string>

// The title for a last-project path of at most `units` units.
std::u16string windowTitleFor(const char16_t* projectPath, std::size_t units, bool modified);
// Sets the main window's title from the preferences' last project and the
// modified flag (only when it changed).
void updateWindowTitle();
// A new main window has the window system's own title until the next update.
void forgetWindowTitle();
