#pragma once
// The install medium's start program: one fixed 800 x 600 picture with four
// language buttons on the widget kit's single-window build. A click on a
// button starts that language's setup program from the launcher's own
// folder, waits until it ends and exits; closing the window starts nothing.
#include "gui/gui_control.h"
#include "gui/gui_window.h"
#include "launchers/setup_buttons.h"

// Title and window class, the same text.
constexpr const char16_t* LAUNCHER_TITLE = u"Marevia 9 Panorama";
constexpr const char* LAUNCHER_CLASS = "Marevia 9 Panorama";
constexpr const char* LAUNCHER_INSTANCE = "setuplaunch";
constexpr int LAUNCHER_PANEL_CAPACITY = 10;

// The program: 0 in every case but one, 1 when there is no window system
// (no display), which is said on standard error.
int winMain(ShowState showCommand);

// The launcher's window: the kit's window with a client area fixed at
// 800 x 600, centred on the screen, titled and classed, its front buffer
// and background filled from the compiled-in picture; nullptr when it
// cannot be had.
GuiWindow* createLauncherWindow(const char16_t* title);
// The window procedure: the kit's, for the messages the launcher knows
// (close, keys, characters, timer, mouse moves and the left and right
// buttons, activation and painting); the others give no event.
std::intptr_t launcherWindowProc(const PlatformMessage& message);
// A language button: at x 628, 156 x 93, fading, invisible until shown.
void addLauncherButton(GuiPanel* panel, int y, int id, const std::uint8_t* normal,
                       const std::uint8_t* hover, const std::uint8_t* pressed);
// The four buttons of the table, in table order, shown.
void addLanguageButtons(GuiPanel* panel);

// The event loop: the index in SETUP_BUTTONS of the button released over
// after a press on it, or -1 when the window was closed.
int waitForLanguageChoice(GuiWindow* window, GuiPanel* panel);
// Starts the button's setup program by its full path in the launcher's
// folder (argv: its file name alone; environment and current folder
// inherited), withdraws the window and waits for it. A setup that cannot be
// started is said on standard error. 0 when it ran, -1 when not.
int startSetup(const SetupButton& button, GuiWindow* window);
