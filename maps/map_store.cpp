/*
 * Rebuilds the layer tables from the *.mvm files of three folders. A load first moves per-user
 * data into the common folders, then empties the tables and reads folder after folder, so files
 * moved by this load are already found by it. Each path passes through the shared mapFolderPath.
 */
#include "maps/map_store.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "maps/folder_tree.h"
#include "maps/map_description.h"
#include "maps/map_folders.h"
#include "platform/file_search.h"
#include "platform/paths.h"
#include "platform/utf16.h"

char16_t mapFolderPath[MAP_FOLDER_PATH_UNITS];

namespace {

// The descriptions older versions installed in the per-user base maps.
const char* const oldUserDescriptions[] = {"Boundaries.mvm", "Citynames.mvm", "SelmaroEarth.mvm",
                                           "SelmaroSat.mvm"};

// Puts path into mapFolderPath; false when it does not fit.
bool intoMapFolderPath(const std::string& path) {
  return utf8ToUtf16Buffer(path.c_str(), mapFolderPath, MAP_FOLDER_PATH_UNITS) == 0;
}

// The folder must end in a slash, since pattern and names are appended directly. A pattern that
// does not fit skips the whole folder, a path that does not fit just that file.
void readFolder(const std::string& folder) {
  if (!intoMapFolderPath(folder + "*.mvm")) return;
  for (const std::string& name : findFiles(folder, "*.mvm")) {
    const std::string path = folder + name;
    if (!intoMapFolderPath(path)) continue;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) readLayerDescription(file, path);
  }
}

// Compares resolved paths, so links to one folder count as equal; if either cannot be resolved,
// for instance because it does not exist, the texts are compared.
bool sameFolder(const std::string& a, const std::string& b) {
  char ra[PATH_MAX], rb[PATH_MAX];
  if (::realpath(a.c_str(), ra) && ::realpath(b.c_str(), rb)) return std::strcmp(ra, rb) == 0;
  return a == b;
}

}  // namespace

void migrateMapData(const std::string& userRoot, const std::string& commonRoot) {
  // With one root, the copy onto itself would fail and the old descriptions
  // deleted below would be the installed ones.
  if (userRoot.empty() || sameFolder(userRoot, commonRoot)) return;
  // Deleted before the move, or they would be carried into the common BaseMaps.
  for (const char* name : oldUserDescriptions) std::remove(joinPath(userRoot, std::string("BaseMaps/") + name).c_str());
  for (const char* folder : {"OwnMaps", "BaseMaps"}) {
    const std::string from = joinPath(userRoot, folder);
    if (!folderExists(from)) continue;
    makeFolders(commonRoot);
    moveFolderTree(from, joinPath(commonRoot, folder));
  }
}

void migrateUserMapData() { migrateMapData(userMapDataRoot(), mapDataRoot()); }

int loadMapPackages() {
  migrateUserMapData();
  for (const MapLayerTable& table : mapLayerTables) *table.count = 0;
  readFolder(installedBaseMapsFolder());
  readFolder(baseMapsFolder());
  readFolder(ownMapsFolder());
  return 0;
}
