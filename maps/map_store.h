#pragma once
// The map package store: the four layer tables (maps/map_layer_info.h)
// rebuilt from the description files of the map folders (maps/map_folders.h).
// The map dialogs reload it at every build of their controls; everything
// runs on the main thread.
#include <string>

#include "maps/map_layer_info.h"

constexpr int MAP_FOLDER_PATH_UNITS = 512;
// The folder or description path being read, as UTF-16; a folder whose
// search pattern, or a file whose path, does not fit is skipped.
extern char16_t mapFolderPath[MAP_FOLDER_PATH_UNITS];

// Moves older per-user map data, then rebuilds the tables from the
// installed base maps, the base maps and the own maps, each folder's
// descriptions in file-name order. Always 0.
int loadMapPackages();

// Moves the per-user map data of older versions into the common folders
// (there is one application-data folder here, so this does nothing).
void migrateUserMapData();
// The move itself between two data roots: the four descriptions older
// versions installed per user are deleted, then OwnMaps and BaseMaps are
// moved into the common root's, file by file: a file that did not reach the
// common folder stays where it was. When both roots are one folder nothing
// happens at all.
void migrateMapData(const std::string& userRoot, const std::string& commonRoot);
