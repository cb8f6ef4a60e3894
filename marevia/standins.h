#pragma once
// Stand-ins for the side panels, the preview and export, and the maps and
// libraries, which have folders of their own still to come: each fills its
// hook table of the shell with the least the program needs to run.

void installPanelsStandIn();
void installExportStandIn();
void installMapsStandIn();
