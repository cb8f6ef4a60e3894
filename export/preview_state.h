#pragma once
// The state the preview refresh, the player display and the recorders share
// with the rest of the program. Three flags of the evaluation live in the
// engine under their own names, one variable each:
//   the preview renders (refresh, players, recordings)  animRendering
//   a player or the real-time preview shows frames       realtimePlayback
//   frames are evaluated as the video shows them         exactFrameEvaluation
// previewUpToDate and playerBarActive are the shell's (app/shell_state.h),
// the player display's place is its playerDisplay (app/export_hooks.h).
#include <atomic>

#include "app/player_bar.h"  // playerFrame and the marked range
#include "gui/gui_font.h"
#include "gui/raster.h"

// The frame the preview showed last.
extern std::atomic<int> previewFrame;
// 1 while a dialog runs its event loop on the main window.
extern std::atomic<int> dialogOnWindow;
// The player bar's controls were added to the main panel once.
extern std::atomic<int> playerControlsCreated;
// The player's progress bar and the font of the time counters.
extern ProgressBarStyle playerProgressStyle;
extern GuiFont counterFont;
