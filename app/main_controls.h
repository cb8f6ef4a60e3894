#pragma once
// The main window's controls, made once at start-up into mainPanel from the
// control table (app/main_control_table.h), all invisible but the bars'.

constexpr int REALTIME_PREVIEW_BUTTON = 460;

// Makes every control of the table at the place the current layout gives it,
// with its start state, its images, its callbacks and its tooltip; then the
// captions, the small font's label colour and the bars' controls shown (the
// real-time preview disabled in dual-monitor mode). mainPanel exists.
void createMainWindowControls();

// Frees the images the controls were made with; the captions go first
// (freeControlCaptions). The list itself stays for destroyPanel.
void releaseMainWindowControls();
