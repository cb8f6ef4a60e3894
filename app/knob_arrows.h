#pragma once
// The step arrows beside the main window's knobs: each arrow sets its knob's
// value one step further within the arrow's bounds, as the knob table gives
// them (main_control_table.h, knobOfArrow), on the value the arrow table
// names (arrow_values.h). An arrow whose item does not exist does nothing.

// Runs the arrow's step; 1 when the id is a knob arrow it handled, 0 else
// (also for the line art's and the effect blocks' arrows, which their pages
// run).
int runKnobArrow(int arrowId);

// Knob units of a stored double: value x scale rounded half away from zero
// (0 for a value that is not finite, held within the int range).
int roundedKnobUnits(double value, double scale);
