#pragma once
// The value labels of the knobs: each writer formats into labelTextBuffer
// (app/zoom_knob.h); drawKnobLabel draws the buffer into a label control in
// the text font and the value-label colour.
#include "app/main_control_table.h"

namespace panels {

void drawKnobLabel(int labelId);

// The label text of a value in the knob's own units for the formats that
// need nothing but the value (percent, degrees, hundredths, tenths, "Off",
// millimetres, the sun's time and year, timecodes, days); the coordinate
// labels take degrees on the globe.
void formatKnobLabel(KnobLabel label, double value);

// "%.2f%%" of value x 100 / whole; 0.00% while the whole is 0.
void formatShareLabel(double value, double whole);
// The zoom knobs' reading 100 - (4,645 - value) / 46.45: "%.2f%%" for the
// camera page's knob, "%.1f%%" for the toolbar's.
void formatCameraZoomLabel(int value);
void formatViewZoomLabel(int value);

}  // namespace panels
