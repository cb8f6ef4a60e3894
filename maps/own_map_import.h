#pragma once
// The import of a user's own map, as the map dialogs start it: the dialog
// that asks for the image, the tile cache folder and the map's name, and
// builds the map (maps/own_map_builder.h) on Ok.
#include <cstddef>

#include "maps/map_layer_info.h"

// 1 when the import was started from the simple map dialog.
extern int ownMapImportSimple;
// The map's name: emptied at the start of every import, the name of the map
// built when it returns 0. At most OWN_MAP_NAME_LENGTH characters.
constexpr int OWN_MAP_NAME_LENGTH = 30;
extern char16_t ownMapName[MAP_NAME_UNITS];

// The image and the cache folder of the preferences, kept from one import
// (and one run) to the next.
char16_t* mapImagePath();
char16_t* mapCacheFolder();

// Imports an own map over the main window: 0 when a map was built, 1 when
// the user cancelled or the dialog could not be shown.
int showOwnMapImport(int windowWidth, int windowHeight);

// The file name of path (after its last "/" or "\") up to its first "." or
// its end, at most 120 characters, into title (capacity units with the
// terminator).
constexpr int FILE_TITLE_LENGTH = 120;
void fileTitleWithoutExtension(const char16_t* path, char16_t* title, std::size_t capacity);

// A map name as a tile folder and a description can hold it: "/", "\",
// "|", "=" and control characters become "_", leading blanks go. A name of
// dots and blanks alone counts as empty: false then.
bool sanitizeOwnMapName(char16_t* name);
