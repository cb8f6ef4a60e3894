#pragma once
// The stand-in for the side panels' value callbacks, still to come: every
// knob writes its bare value into its value label.

void installPanelsStandIn();
