/*
 * Builds the map store's folder paths on each call from the platform folders or from overrides,
 * with both written folders derived from mapDataRoot so that one root override moves them
 * together.
 */
#include "maps/map_folders.h"

#include "platform/known_folders.h"
#include "platform/paths.h"

namespace {

std::string installedOverride;
std::string rootOverride;

// Leaves an empty string empty, because a lone "/" would count as an override; "/tmp/m" becomes
// "/tmp/m/".
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

std::string installedBaseMapsFolder() {
  if (!installedOverride.empty()) return installedOverride;
  return programFolder() + "Kartorium/BaseMaps/";
}

std::string mapDataRoot() {
  if (!rootOverride.empty()) return rootOverride;
  return appDataFolder() + "Lumenfabrik/Kartorium/";
}

std::string baseMapsFolder() { return mapDataRoot() + "BaseMaps/"; }
std::string ownMapsFolder() { return mapDataRoot() + "OwnMaps/"; }
std::string userMapDataRoot() { return mapDataRoot(); }

void setMapStoreFolders(const std::string& installedBaseMaps, const std::string& dataRoot) {
  installedOverride = withSlash(installedBaseMaps);
  rootOverride = withSlash(dataRoot);
}
