/*
 * Finds, checks and deletes what an earlier own map of the same name left. findOldOwnMap fills an
 * OldOwnMap that the other two functions work from, and removeOldOwnMap runs the check again
 * before it touches anything. Tile folders go before the description, so after a failure the
 * description is still there to name what remains.
 */
#include "maps/own_map_replace.h"

#include <sys/stat.h>

#include <cstdio>

#include "maps/map_cache_removal.h"
#include "maps/map_folders.h"
#include "maps/map_layer_info.h"
#include "maps/map_store.h"
#include "platform/paths.h"
#include "platform/utf16.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string fieldText(const char16_t* field, std::size_t units) {
  // The length is bounded by the field's size, so a name that fills the whole field needs no
  // terminator.
  return utf16ToUtf8(std::u16string_view(field, u16nlen(field, units)));
}

// The old description's record, as the store reads it.
void readOldRecord(OldOwnMap* old) {
  loadMapPackages();
  for (int i = 0; i < imageLayerCount; ++i) {
    // The loop does not stop at a match; if several layers share the path, the last one counts.
    if (imageLayerSource(i) != old->descriptionPath) continue;
    old->recordCache = fieldText(imageLayers[i].entry.cachePath, MAP_PATH_UNITS);
    old->recordName = fieldText(imageLayers[i].entry.name, MAP_NAME_UNITS);
  }
}

bool sameFolder(const OldOwnMap& old) {
  return old.recordName == old.name && joinPath(nativePath(old.recordCache), "") == joinPath(nativePath(old.cacheFolder), "");
}

int refuse(const std::string& what, const char* why) {
  // Printing a null pointer with %s is undefined, hence the empty text.
  std::fprintf(stderr, "own map: keeping the old map %s: %s\n", what.c_str(), why ? why : "");
  return -1;
}

}  // namespace

bool findOldOwnMap(const std::string& cacheFolder, const std::string& name, OldOwnMap* old) {
  *old = OldOwnMap{};
  old->cacheFolder = cacheFolder;
  old->name = name;
  old->tileFolderExists = exists(joinPath(nativePath(cacheFolder), name));
  old->descriptionPath = ownMapsFolder() + name + ".mvm";
  old->descriptionExists = exists(old->descriptionPath);
  if (old->descriptionExists) readOldRecord(old);
  return old->tileFolderExists || old->descriptionExists;
}

int checkOldOwnMap(const OldOwnMap& old) {
  const char* why = nullptr;
  if (old.tileFolderExists && checkTileCacheFolder(old.cacheFolder, old.name, nullptr, &why) != 0)
    return refuse(joinPath(old.cacheFolder, old.name), why);
  // Only a negative result refuses here, while the folder above must give 0. removeOldOwnMap
  // deletes this folder on 0 alone, so a positive result passes the check and the folder is left
  // alone.
  if (!old.recordName.empty() && !sameFolder(old) &&
      checkTileCacheFolder(old.recordCache, old.recordName, nullptr, &why) < 0)
    return refuse(joinPath(old.recordCache, old.recordName), why);
  return 0;
}

int removeOldOwnMap(const OldOwnMap& old) {
  if (checkOldOwnMap(old) != 0) return -1;
  if (!old.recordName.empty() && !sameFolder(old) &&
      checkTileCacheFolder(old.recordCache, old.recordName, nullptr, nullptr) == 0 &&
      removeTileCacheFolder(old.recordCache, old.recordName) != 0)
    return -1;
  // Looks again, since the flag dates from findOldOwnMap and the folder may have gone since.
  if (old.tileFolderExists && exists(joinPath(nativePath(old.cacheFolder), old.name)) &&
      removeTileCacheFolder(old.cacheFolder, old.name) != 0)
    return -1;
  // A failed delete counts only if the file is still there; one that is already gone is as good as
  // deleted.
  if (old.descriptionExists && std::remove(old.descriptionPath.c_str()) != 0 && exists(old.descriptionPath))
    return refuse(old.descriptionPath, "the description could not be deleted");
  return 0;
}
