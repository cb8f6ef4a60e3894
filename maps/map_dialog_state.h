#pragma once
// The state of the map dialogs while one is open: filled from the project
// header when a dialog opens, written back on Ok. Main thread only.
#include <cstdint>

#include "gui/gui_control.h"
#include "maps/map_layer_info.h"

// Both dialogs are this wide; their heights differ.
constexpr int MAP_DIALOG_WIDTH = 433;
constexpr int SIMPLE_MAP_DIALOG_HEIGHT = 308;
constexpr int ADVANCED_MAP_DIALOG_HEIGHT = 700;
constexpr int MAP_DIALOG_CAPACITY = 50;

// The control list of the current pass, and the box in main-window pixels.
extern GuiPanel* mapDialogPanel;
extern int mapDialogX;
extern int mapDialogY;
extern int mapDialogHeight;

// Map names as the lists compare them; empty means Off.
extern char16_t selectedMapName[MAP_NAME_UNITS];     // map 1, or the simple map
extern char16_t additionalMapName2[MAP_NAME_UNITS];
extern char16_t additionalMapName3[MAP_NAME_UNITS];
extern char16_t baseMapName[MAP_NAME_UNITS];
extern std::uint32_t simpleBackgroundColour;         // 0xAARRGGBB
extern std::int16_t boundariesShown;
extern std::uint32_t boundaryColour;
extern std::int16_t cityNamesShown;
extern std::uint32_t cityNamesColour;
extern std::int16_t cityLightsShown;

// Counted at every pass.
extern int simpleMapCount;
extern int advancedMapCount;
extern int ownMapCount;

// Where a choice's entries are joined with "|".
constexpr int MAP_LIST_TEXT_UNITS = 32768;
extern char16_t mapListText[MAP_LIST_TEXT_UNITS];
