#pragma once
// The progress window of long jobs on the main thread. It has no loop of its
// own: the job opens it, calls updateProgressWindow between its steps (which
// draws the bar and takes the pending events, so a Cancel click gets
// through) and closes it at the end. One at a time.

enum ProgressWindowFlag { PROGRESS_CANCEL_BUTTON = 0x1 };

// 0 when the window is open, -1 when it cannot be built (the job then runs
// without it).
int openProgressWindow(int windowWidth, const char16_t* title, int flags, int windowHeight);
// Draws percent (0 to 100) and returns 1 when Cancel was released since the
// last call, else 0; never waits. Does nothing (0) without an open window.
int updateProgressWindow(float percent);
// Does nothing without an open window.
void closeProgressWindow();
