#pragma once
// The timeline area under the 3-D preview: the frame round the preview, the
// play-head bar and frame counter, the show toggles over the overview map,
// the point navigation, the marker-size and zoom knobs, and in the Camera
// editor mode the camera-point strip with its buttons; with the enabled
// states, checked states and tooltips of the toolbar controls.

namespace panels {

// Lays out, shows or hides and draws the timeline area for the editor mode,
// then refreshToolbarStates.
void drawTimelineArea();
// Enables and checks the toolbar controls by the editor and camera modes,
// the current route and its current point; sets the navigation tooltips.
void refreshToolbarStates();
// Scrolls the camera-point strip so that the current camera point shows.
void scrollThumbnailStripToCurrent();
// Enables the camera-point buttons 390-396 by the camera mode; busy (1 while
// the strip has no current point) disables the setting and deleting ones.
void updateCameraPointButtons(int busy);
// The strip's scroll position (bar 218), after bringing the bar's range in
// step with the camera points as they are now.
int thumbnailStripScrollPosition();
// Where the strip lies for the thumbnail drawing: the control area's x and
// width and the timeline's top; false without a main window.
bool thumbnailStripOrigin(int* x, int* y, int* controlWidth);

}  // namespace panels
