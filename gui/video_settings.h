#pragma once
// The "Video output settings" dialog the export opens before it asks for
// the file: the output format and its options, the DeInterlace filter and
// the Stereo3D output of the preferences. It works on a copy; only Ok
// writes the twelve fields back.
#include "engine/project_records.h"
#include "gui/gui_control.h"

// 0 Ok, 1 Cancel, -1 when the dialog cannot be built. The DV formats are
// offered only when the project's video format is DV (guiHost.projectHeader).
int showVideoSettings(int windowWidth, Preferences* preferences, int windowHeight);

// Whether the project's frame size and rate allow the DV formats: 720 x 576
// at exactly 25.0 or 720 x 480 at exactly 29.97 frames a second.
bool projectAllowsDv(const ProjectHeader* header);

// Value callbacks of the dialog's knobs: each stores its value and writes
// its value label.
void onVideoDeinterlaceThresholdChanged(GuiControl* controls, int id, int value);
void onVideoDeinterlacePowerChanged(GuiControl* controls, int id, int value);
void onVideoJpegQualityChanged(GuiControl* controls, int id, int value);
void onVideoEyeDistanceChanged(GuiControl* controls, int id, int value);
