#pragma once
// The dialogs in the shapes the document code calls them (engine_hooks.h):
// by text id and over the main window. The shell puts these into the
// engine's hooks and points the engine's shared dialog path at
// fileDialogPath (file_dialog.h), FILE_DIALOG_PATH_LENGTH units.
#include <string>

// showMessageBox with text textId over the main window; -1 without one
// (unless a scripted answer is queued).
int showMessageBoxText(int textId, int flags);
// The error box with four lines by text id.
void showErrorBoxIds(const int textIds[4]);
// showFileDialog with the filter of a filter text: its description and the
// patterns that go with it (434 projects, 435 and 436 images, 438 videos,
// 439 font styles, 440 GPS routes, 441 route-line styles; other ids list
// every file).
int showFileDialogForText(int filterTextId, int mode);
// The filter text that showFileDialogForText passes (description, 0,
// patterns, 0, 0).
std::u16string fileFilterForText(int filterTextId);
// openProgressWindow with title textId over the main window; -1 without one.
int openProgressWindowText(int titleTextId, int flags);
