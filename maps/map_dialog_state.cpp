/*
 * Defines the globals through which the dialog frame and the open dialog share their state; all
 * start zeroed, so the names read as Off and no panel is set.
 */
#include "maps/map_dialog_state.h"

GuiPanel* mapDialogPanel = nullptr;
int mapDialogX = 0;
int mapDialogY = 0;
int mapDialogHeight = 0;

char16_t selectedMapName[MAP_NAME_UNITS];
char16_t additionalMapName2[MAP_NAME_UNITS];
char16_t additionalMapName3[MAP_NAME_UNITS];
char16_t baseMapName[MAP_NAME_UNITS];
std::uint32_t simpleBackgroundColour = 0;
std::int16_t boundariesShown = 0;
std::uint32_t boundaryColour = 0;
std::int16_t cityNamesShown = 0;
std::uint32_t cityNamesColour = 0;
std::int16_t cityLightsShown = 0;

int simpleMapCount = 0;
int advancedMapCount = 0;
int ownMapCount = 0;

char16_t mapListText[MAP_LIST_TEXT_UNITS];
