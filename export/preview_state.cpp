#include "export/preview_state.h"

std::atomic<int> previewFrame{0};
std::atomic<int> dialogOnWindow{0};
std::atomic<int> playerControlsCreated{0};
std::atomic<int> playerFrame{0};
std::atomic<int> playerRangeStart{0}, playerRangeEnd{0};
ProgressBarStyle playerProgressStyle;
GuiFont counterFont;
