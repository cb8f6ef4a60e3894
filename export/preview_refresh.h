#pragma once
// Bringing the 3-D preview up to date, and the length of the animation. The
// shell reaches these through its export table: its refreshPreview() and
// totalFrameCount() (app/export_hooks.h) call them.

// Renders the preview at currentFrame unless previewUpToDate is set, then
// sets it; inside the UI lock.
void refreshStalePreview();
// Frames of the whole animation: the longest enabled route with a route
// object and, in manual camera mode, the camera points; 0 when none.
int countTotalFrames();

// The route highlight as the editor shows it: the current route's markers
// scaled to the editor's range and that route highlighted.
void highlightCurrentRoute();
