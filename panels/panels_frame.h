#pragma once
// Fills the shell's panels table with the side panel's frame: the layout,
// the captions, the timeline area, the overview map, the snapshot and the
// redraws. The pages and the value callbacks are filled apart.
void installPanelsFrame();
