#pragma once
// Removing a map's tile cache. The folder to delete is named by a cache
// folder and a map name that come from a description anyone can write, so a
// folder is deleted only when all of these hold:
//   - the name is a plain name (no separator, not "." or "..", no control
//     character);
//   - the folder lies directly inside the cache folder once links are
//     resolved, and is itself no link;
//   - it is empty or holds nothing but a tile pyramid: digit-named level
//     folders holding digit-named column folders of .png or .jpg tiles named
//     by their row, and optionally tms.xml.
// Otherwise the folder is kept and the reason goes to the error stream.
#include <string>

struct MapLayerInfo;

// Whether folder (a real folder, not a link) is empty or holds a pyramid.
bool isTilePyramidFolder(const std::string& folder);

// The check of the rules above without deleting anything: 0 when
// cacheFolder/name may be deleted (the folder, links resolved, in *folder),
// 1 when nothing of that name exists, -1 when it must be kept. *why gets the
// reason it is not deleted (null for 0).
int checkTileCacheFolder(const std::string& cacheFolder, const std::string& name, std::string* folder,
                         const char** why);

// Deletes cacheFolder/name under the rules above. 0 when it was deleted, -1
// when it was kept (or could not be deleted whole).
int removeTileCacheFolder(const std::string& cacheFolder, const std::string& name);

// Removes an own map: the description file its record was read from, when
// that lies in the own-maps folder, and its tile folder (CachePath + Name)
// under the rules above. 0 when both went, -1 when anything was kept.
int removeOwnMap(const MapLayerInfo& record, const std::string& descriptionFile);
