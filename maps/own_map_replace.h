#pragma once
// Replacing an own map of the same name. The user agrees first; what the old
// map left is deleted only once the new image is known to be usable, and
// only under the rules of the tile cache removal (maps/map_cache_removal.h):
// a folder that holds anything but a pyramid, lies elsewhere or is a link
// keeps everything, the old description included.
#include <string>

struct OldOwnMap {
  std::string cacheFolder, name;       // the new map's tile folder cacheFolder/name
  bool tileFolderExists = false;
  std::string descriptionPath;         // OwnMaps/<name>.mvm
  bool descriptionExists = false;
  // The tile folder the old description names (CachePath + Name), when it
  // has one.
  std::string recordCache, recordName;
};

// What of a map named name is there already: the tile folder in cacheFolder
// and the description in the own-maps folder. True when anything is.
bool findOldOwnMap(const std::string& cacheFolder, const std::string& name, OldOwnMap* old);
// 0 when everything found may be deleted, -1 when something must stay (the
// reason goes to the error stream).
int checkOldOwnMap(const OldOwnMap& old);
// Deletes the old tile folders and then the description. 0, or -1 when
// anything stayed.
int removeOldOwnMap(const OldOwnMap& old);
