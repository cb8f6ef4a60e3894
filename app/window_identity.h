#pragma once
// How the main window presents itself to the desktop: its class names
// ("marevia", "Marevia"), the program's icon cut from the skin's emblem and
// the smallest client size the window keeps.
#include <cstdint>
#include <vector>

#include "platform/window_system.h"

constexpr int WINDOW_ICON_SIZE = 38;
// The icon as ARGB words: the emblem's globe, clear around it; empty while
// the skin has no emblem.
std::vector<std::uint32_t> programIcon();
void presentMainWindow(WindowHandle window, int minimumWidth, int minimumHeight);
