#pragma once
// The value callbacks of the main window's knobs and of the timeline bar,
// the overview map and the camera-point strip. Every knob has the one
// callback below; the knob table and panels/knob_callback_rows.cpp say what
// it does for each knob: the undo step, the store in the knob's unit, the
// value label and the preview.
#include "gui/gui_control.h"

namespace panels {

// A knob's new value (the knob itself already holds it), for the knob id.
void knobValueCallback(GuiControl* controls, int knobId, int value);

// Hot area 400: a press, each move and the release set the play head.
void onTimelineBarDragged(GuiControl* controls, int index, int code, int mouseX, int mouseY, int controlX,
                          int controlY, int phase);
void onTimelineBarReleased(GuiControl* controls, int index, int code, int mouseX, int mouseY, int controlX,
                           int controlY, int phase);
// Hot area 880: the release sends the camera to the place under the mouse.
void onOverviewMapReleased(GuiControl* controls, int index, int code, int mouseX, int mouseY, int controlX,
                           int controlY, int phase);
// Scroll bar 218: the strip drawn from its new position.
void onThumbnailStripScrolled();

// Fills the knob entries and the three control callbacks of panelsHooks.
void installValueCallbacks();

}  // namespace panels
