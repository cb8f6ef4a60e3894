#pragma once
// The stand-in for the side panels, which have a folder of their own still
// to come: it fills their hook table of the shell with the least the program
// needs to run.

void installPanelsStandIn();
