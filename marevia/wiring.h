#pragma once
// Fills every hook table of the program (engine, track view, route objects,
// the widget kit, the side panels, the export and the maps) and the
// start-up's services.
void wireProgram();
