#pragma once
// The full redraws of the main window and the snapshot of the 3-D view that
// stands in for the preview window while a dialog is open.

namespace panels {

// The control area: background, bars, emblem, timeline area, every control.
void redrawEditorArea();
// The whole window the same way, with the player display of dual-monitor
// mode started again.
void redrawMainWindow();
// Renders the scene once at the preview window's size and draws it over
// the preview area, inside the UI lock. Nothing is drawn while the preview
// is the player display or when the buffer cannot be had.
void drawPreviewSnapshot();

}  // namespace panels
