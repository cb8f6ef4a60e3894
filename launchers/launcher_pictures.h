#pragma once
// The pictures of the language launcher, drawn by tools/launcher_art and
// compiled into the program (the file defining them is generated).
#include <cstdint>

#include "launchers/setup_buttons.h"

constexpr int LAUNCHER_BUTTON_PIXELS = LAUNCHER_BUTTON_WIDTH * LAUNCHER_BUTTON_HEIGHT;
constexpr int LAUNCHER_ICON_SIZE = 48;

// 0x00RRGGBB words, rows top-down. The buttons' normal images are part of
// it, so the picture shows them before any button is drawn.
extern const std::uint32_t launcherBackground[LAUNCHER_WIDTH * LAUNCHER_HEIGHT];
// Each language's button as the kit's controls take it: 3 bytes a pixel
// (red, green, blue), rows top-down; the hover image is also the pressed one.
extern const std::uint8_t launcherButtonNormal[SETUP_LANGUAGE_COUNT][LAUNCHER_BUTTON_PIXELS * 3];
extern const std::uint8_t launcherButtonHover[SETUP_LANGUAGE_COUNT][LAUNCHER_BUTTON_PIXELS * 3];
// The window's icon: 0xAARRGGBB words.
extern const std::uint32_t launcherIcon[LAUNCHER_ICON_SIZE * LAUNCHER_ICON_SIZE];
