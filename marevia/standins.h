#pragma once
// Stand-ins for the side panels and the preview and export, which have
// folders of their own still to come: each fills its hook table of the shell
// with the least the program needs to run.

void installPanelsStandIn();
void installExportStandIn();
