#pragma once
// The value labels of the main window's knobs: each writer formats into
// labelTextBuffer (app/zoom_knob.h) and draws it into the label control in
// the text font and the value-label colour.
struct KnobDescriptor;

// Draws labelTextBuffer into the label.
void drawValueLabel(int labelId);

// The formats of the labels.
void formatPercentLabel(int value);                 // "%d%%"
void formatPercentOrOffLabel(int value);            // "Off" for 0, else "%d%%"
void formatDegreesLabel(double value);              // "%d°" of the value cut to an integer
void formatHundredthsLabel(double value);           // "%.2f%%" of the value / 100
void formatTwoDecimalsPercentLabel(double percent);  // "%.2f%%"
void formatShareLabel(double value, double whole);  // "%.2f%%" of value x 100 / whole; 0.00% for a whole of 0
void formatTenthsOfPercentLabel(double value);      // "%.1f%%"
void formatAngleLabel(double degrees);              // "%.2f°"
void formatTimecodeLabel(int frames);
void formatLongitudeLabel(double degrees);
void formatLatitudeLabel(double degrees);

// The label of a knob for a value in the knob's own units, in the knob's
// format (the position and zoom formats excepted, which need more than the
// value); then drawn.
void writeKnobLabel(const KnobDescriptor& knob, double value);
