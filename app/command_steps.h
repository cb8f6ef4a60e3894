#pragma once
// Steps the main window's button commands share: their questions, the
// relayout of the editor, the editor's camera and the simple map's refusal.
#include <cstddef>

#include "app/camera_viewpoint.h"

// Question and notice boxes of the commands.
constexpr int FLAGS_YES_NO = 0x5A;
constexpr int FLAGS_YES_NO_NOT_AGAIN = 0xDA;
constexpr int FLAGS_YES_NO_CANCEL = 0x102;
constexpr int FLAGS_INFORMATION_OK = 0x09;
constexpr int FLAGS_WARNING_OK = 0x0A;

// The main window's buffer size.
int mainWindowWidth();
int mainWindowHeight();

// showMessageBox with a text over the main window.
int askUser(int textId, int flags);
// A question with "Do not show again": answered Yes at once when the bit of
// dismissedMessages is set; a Yes with the toggle checked sets the bit.
// True for Yes.
bool confirmUnlessDismissed(int textId, int dismissBit);

// Empties the undo history and disables its button.
void emptyUndoHistory();

// mainLayout for the main window's stored client size.
void layoutAtStoredSize();
// The main window laid out again for the editor at its stored client size:
// layout, the preview at its place (player flag 0) and the controls placed.
void relayoutForEditor();
// The editor's camera: in Camera mode the camera track at the current frame,
// else the editor viewpoint.
void restoreEditorView();

// The middle of the simple map (its bounds, lower longitude, lower
// latitude, upper longitude, upper latitude) seen from 118,572 m.
CameraViewpoint simpleMapMiddle();
// The zoom divisor of the map mode and the camera on the map: the editor
// viewpoint in advanced map mode, the map's middle in simple map mode.
void lookAtMapOfMode();

// In simple map mode: the notice that the feature is not available; true
// then (the command stops).
bool refusedInSimpleMap();

// Camera points: the key count of the camera slot.
int cameraPointCount();

// A stored path without its file name: cut after the last "/" or "" (the
// separator stays), or emptied when it has neither.
void cutAfterLastSeparator(char16_t* path, std::size_t units);
