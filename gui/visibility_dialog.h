#pragma once
// The "Visibility settings" dialog of a map overlay: whether the overlay is
// always visible or fades in or out with the camera height, between a
// starting and a final height of the zoom scale 0-4645. It edits the
// overlay's three fields of the project header (guiHost.projectHeader) on a
// copy; only Ok writes them.
#include "gui/gui_control.h"

constexpr int OVERLAY_COUNT = 3;
constexpr int OVERLAY_HEIGHT_MAX = 4645;

// 0 Ok, 1 Cancel, -1 when the dialog cannot be built (also without a
// project header or for an overlay outside 0-2).
int showVisibilityDialog(int windowWidth, int overlay, int windowHeight);

// Value callbacks of the two height knobs: store the height and write its
// value label.
void onOverlayFadeStartChanged(GuiControl* controls, int id, int value);
void onOverlayFadeEndChanged(GuiControl* controls, int id, int value);

// A height as the dialog shows it: "%.2f%%" of 100 - (4645 - v) / 46.45.
void formatOverlayHeight(char16_t* text, int capacity, int height);
