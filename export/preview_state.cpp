/*
 * Defines the shared preview state; its three atomics start at 0.
 */
#include "export/preview_state.h"

std::atomic<int> previewFrame{0};
std::atomic<int> dialogOnWindow{0};
std::atomic<int> playerControlsCreated{0};
ProgressBarStyle playerProgressStyle;
GuiFont counterFont;
