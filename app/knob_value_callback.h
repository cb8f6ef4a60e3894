#pragma once
// A knob's value callback called as turning the knob would call it: with
// the main panel's controls, the knob id and the value. Nothing when the
// knob has no callback.
void callKnobValueCallback(int knobId, int value);
