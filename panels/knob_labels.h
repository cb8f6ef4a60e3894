#pragma once
// The knobs' value labels, written into labelTextBuffer (app/zoom_knob.h)
// and drawn with the shell's drawValueLabel (app/value_labels.h). The
// shell's writers give the formats the step arrows share; these add the
// labels only the knobs' own callbacks write.
#include "app/main_control_table.h"

namespace panels {

// The label text of a value in the knob's own units for the formats that
// need nothing but the value (percent, degrees, hundredths, tenths, "Off",
// millimetres, the sun's time and year, timecodes, days); the coordinate
// labels take degrees on the globe.
void formatKnobLabel(KnobLabel label, double value);

// The zoom knobs' reading 100 - (4,645 - value) / 46.45: "%.2f%%" for the
// camera page's knob, "%.1f%%" for the toolbar's.
void formatCameraZoomLabel(int value);
void formatViewZoomLabel(int value);

}  // namespace panels
