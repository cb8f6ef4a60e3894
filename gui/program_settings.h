#pragma once
// The "Program settings" dialog: dual-monitor mode, video safe area, GPS
// coordinate format, graphic card mode, camera preview calculation,
// language, quick help and the rotary control mode of the preferences. It
// works on a copy and writes the record back only on Ok; a new language or
// display mode asks for a relayout of the main window when it closes.
#include "engine/project_records.h"
#include "gui/gui_control.h"

// 0 Ok, 2 Ok with another language or display mode (relayoutRequested is
// then set), 1 Cancel, -1 when the dialog cannot be built. The caller copies
// the record's language into languageSetting afterwards.
int showProgramSettings(int windowWidth, Preferences* preferences, int windowHeight);

// Value callback of the safe-area size knob: stores the size and writes its
// value label.
void onSafeAreaSizeChanged(GuiControl* controls, int id, int value);
