#include "maps/own_map_import.h"

int ownMapImportSimple = 0;
char16_t ownMapName[MAP_NAME_UNITS];

int showOwnMapImport(int, int) { return 1; }
