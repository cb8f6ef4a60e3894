#pragma once
// The step arrows beside the main window's knobs: each arrow sets its knob's
// value one step further within the arrow's bounds, as the knob table gives
// them (main_control_table.h, knobOfArrow).

// Runs the arrow's step; 1 when the id is a knob arrow it handled, 0 else.
int runKnobArrow(int arrowId);
