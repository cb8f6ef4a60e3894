#pragma once
// The left press on a knob of the main window: a knob of the knob table
// stores the value it shows once more, as its value callback does, with the
// callback's undo step and label; other knobs do nothing on a press.
void pressKnob(int knobId);
