#pragma once
// The import of a user's own map, as the map dialogs start it.
#include "maps/map_layer_info.h"

// 1 when the import was started from the simple map dialog.
extern int ownMapImportSimple;
// The name of the map the last import built.
extern char16_t ownMapName[MAP_NAME_UNITS];

// Imports an own map over the main window; 0 when a map was built, 1 when
// the user cancelled. Until the import itself exists it builds nothing and
// gives 1.
int showOwnMapImport(int windowWidth, int windowHeight);
