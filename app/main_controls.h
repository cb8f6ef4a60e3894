#pragma once
// The main window's controls, made once at start-up into mainPanel, all
// invisible but the bars' controls.

// The bars' controls: the top bar (Project, Maps, the six editor-mode tabs,
// Export) and the bottom bar's project and program buttons.
constexpr int BAR_CONTROL_IDS[] = {408, 409, 410, 411, 412, 413, 414, 415, 416, 450,
                                   451, 452, 453, 456, 457, 460, 461, 462, 464};
constexpr int REALTIME_PREVIEW_BUTTON = 460;

// Creates the controls at the places the current layout gives; their
// caption images come from buildControlCaptions. For now this is the bars'
// controls alone (the pages' controls follow with the control tables).
void createMainWindowControls();
