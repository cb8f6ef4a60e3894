#pragma once
// Where the main loop hands the left button, the keys and the characters of
// the main window, and the steps those handlers share with the loop.
#include "gui/gui_window.h"

// The press, release, key and character handling of the main window's
// controls and of the preview.
void dispatchLeftPress(const GuiEvent& event);
void dispatchLeftRelease(const GuiEvent& event);
void dispatchKeyDown(const GuiEvent& event);
void dispatchCharacter(const GuiEvent& event);

// The timeline's progress bar at currentFrame and the frame counter.
void updatePlayHead();
// The frame at which a point of a slot is reached: frameCount x its key
// time / 20,000, truncated; 0 for a point that does not exist.
int frameOfKey(int slot, int point);

// Deletes the current point of the current route, as the Delete key and a
// right click on it do: only with a route object, more than two points and a
// current point after the first. The waypoint goes first; its marker only
// when the waypoint went. 1 when a point was deleted.
int deleteCurrentRoutePoint(int undoKind);
// Undo kind of that deletion.
constexpr int UNDO_DELETE_WAYPOINT = 14;
