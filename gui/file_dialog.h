#pragma once
// The kit's own file dialog over one shared path buffer. The caller puts a
// previous path into fileDialogPath; the dialog starts in its folder (cut
// after the last "/" or "\"; the home folder when there is none or it does
// not exist) and, when a path is chosen, leaves it there. When the dialog is
// cancelled the buffer holds the cut start folder.
#include "gui/gui_window.h"

constexpr int FILE_DIALOG_PATH_LENGTH = GUI_PATH_LENGTH;  // units, terminator included
extern char16_t fileDialogPath[FILE_DIALOG_PATH_LENGTH];

enum FileDialogMode { FILE_DIALOG_SAVE = 0, FILE_DIALOG_OPEN = 1, FILE_DIALOG_FOLDER = 3 };

// filter: description / pattern-list pairs ("Project", "*.prj"), each part
// ended by a 0 and the whole by a second 0; the patterns, separated by ";",
// match without regard to case. Open (1) returns only an existing file; save
// (0) needs an existing folder and asks before replacing a file; folder mode
// (3) lists and returns folders (no trailing "/", the root stays "/"); any
// other mode returns 0 at once. 1 when a path was chosen, 0 otherwise. A
// path that does not fit fileDialogPath is refused with a message, never
// cut. Queued scripted answers (dialog_script.h) are taken instead of
// drawing.
int showFileDialog(const char16_t* filter, int mode);
