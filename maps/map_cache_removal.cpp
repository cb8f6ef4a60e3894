/*
 * Decides from the names and kinds of directory entries, without opening a tile, whether a folder
 * is a tile pyramid, and deletes a cache folder only after that check. The pyramid, level and
 * column checks nest and share one directory walk, which stops at the first entry that does not
 * fit. checkTileCacheFolder works on the resolved cache folder and hands its path on, and
 * removeTileCacheFolder deletes exactly that path. removeOwnMap treats the description and the
 * tile folder separately, so keeping one does not keep the other.
 */
#include "maps/map_cache_removal.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "maps/folder_tree.h"
#include "maps/map_folders.h"
#include "maps/map_layer_info.h"
#include "platform/paths.h"
#include "platform/utf16.h"

namespace {

// Empty text is refused, so ".png", which has nothing before its dot, is no tile name.
bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A tile file's name: its row, a dot and an image extension.
bool isTileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || !allDigits(name.substr(0, dot))) return false;
  const std::string extension = lowerExtension(name);
  // Nothing may stand between the first dot and the extension: "12.png" has 2 + 4 = 6 characters
  // and passes, while "0.x.png" with the extension ".png" has 7 instead of 1 + 4.
  return name.size() == dot + extension.size() &&
         (extension == ".png" || extension == ".jpg" || extension == ".jpeg");
}

enum EntryKind { ENTRY_OTHER, ENTRY_FILE, ENTRY_FOLDER };

EntryKind kindOf(const std::string& path) {
  struct stat st;
  // lstat looks at a link itself, so a link to a folder comes out as ENTRY_OTHER and is never
  // walked into.
  if (::lstat(path.c_str(), &st) != 0) return ENTRY_OTHER;
  if (S_ISREG(st.st_mode)) return ENTRY_FILE;
  if (S_ISDIR(st.st_mode)) return ENTRY_FOLDER;
  return ENTRY_OTHER;  // links and special files belong to no pyramid
}

// Whether every entry of folder passes accept(name, kind, path); false when
// the folder cannot be read.
template <typename Accept>
bool everyEntry(const std::string& folder, Accept accept) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool ok = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = joinPath(folder, name);
    // accept may walk the subfolder while this one is still open, so a pyramid check holds up to
    // three directories open at once. A refusal leaves by break so that closedir still runs.
    if (!accept(name, kindOf(path), path)) {
      ok = false;
      break;
    }
  }
  ::closedir(dir);
  return ok;
}

// An empty folder passes, as it has no entry to refuse; the same holds for levels and whole
// pyramids.
bool isColumnFolder(const std::string& folder) {
  return everyEntry(folder, [](const std::string& name, EntryKind kind, const std::string&) {
    return kind == ENTRY_FILE && isTileName(name);
  });
}

bool isLevelFolder(const std::string& folder) {
  return everyEntry(folder, [](const std::string& name, EntryKind kind, const std::string& path) {
    return kind == ENTRY_FOLDER && allDigits(name) && isColumnFolder(path);
  });
}

// An empty result means that the path could not be resolved; callers must rule it out before they
// take two results as equal.
std::string realPathOf(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

int keep(const std::string& what, const char* why) {
  std::fprintf(stderr, "map store: keeping %s: %s\n", what.c_str(), why);
  return -1;
}

std::string fieldText(const char16_t* field, std::size_t units) {
  return utf16ToUtf8(std::u16string_view(field, u16nlen(field, units)));
}

}  // namespace

bool isTilePyramidFolder(const std::string& folder) {
  return everyEntry(folder, [](const std::string& name, EntryKind kind, const std::string& path) {
    // Tested first, so a folder called tms.xml is refused here and not judged as a level.
    if (name == "tms.xml") return kind == ENTRY_FILE;
    return kind == ENTRY_FOLDER && allDigits(name) && isLevelFolder(path);
  });
}

int checkTileCacheFolder(const std::string& cacheFolder, const std::string& name, std::string* folder,
                         const char** why) {
  const char* reason = nullptr;
  // Starts as "keep", so a branch that only sets a reason refuses the deletion.
  int result = -1;
  if (!isPlainName(name)) {
    reason = "the map name is not a plain folder name";
  } else if (const std::string root = realPathOf(nativePath(cacheFolder)); root.empty() || kindOf(root) != ENTRY_FOLDER) {
    reason = "the cache folder does not exist";
    struct stat st;
    if (::lstat(joinPath(nativePath(cacheFolder), name).c_str(), &st) != 0) result = 1;
  } else {
    const std::string path = joinPath(root, name);
    struct stat st;
    const EntryKind kind = kindOf(path);
    if (::lstat(path.c_str(), &st) != 0) {
      reason = "there is no tile folder of that name";
      result = 1;
    } else if (kind == ENTRY_OTHER) {
      reason = "the tile folder is a link or no folder";
    } else if (kind == ENTRY_FILE) {
      reason = "it is no folder";
    } else if (realPathOf(path) != path) {
      // root has no links left and name is a plain name, so a real folder directly inside resolves
      // to the very path built here. A failed resolution gives empty text and is refused too.
      reason = "the tile folder does not lie directly inside the cache folder";
    } else if (!isTilePyramidFolder(path)) {
      reason = "the folder holds more than a tile pyramid";
    } else {
      result = 0;
    }
    // Filled in for refused folders as well, so the result must be looked at before the path is
    // used.
    if (folder) *folder = path;
  }
  if (why) *why = reason;
  return result;
}

int removeTileCacheFolder(const std::string& cacheFolder, const std::string& name) {
  const std::string shown = joinPath(cacheFolder, name);
  std::string folder;
  const char* why = nullptr;
  // A result of 1 (nothing of that name) also ends here, so a map whose tile folder is already
  // gone reports -1.
  if (checkTileCacheFolder(cacheFolder, name, &folder, &why) != 0) return keep(shown, why);
  if (deleteFolderTree(folder) != 0) return keep(shown, "the folder could not be deleted whole");
  return 0;
}

int removeOwnMap(const MapLayerInfo& record, const std::string& descriptionFile) {
  int result = 0;
  const std::string ownFolder = realPathOf(ownMapsFolder());
  const std::string description = descriptionFile.empty() ? std::string() : realPathOf(folderOf(descriptionFile));
  // Without the test for empty, two paths that both fail to resolve would compare equal and let
  // the description be deleted.
  if (ownFolder.empty() || description != ownFolder) {
    result = keep(descriptionFile.empty() ? "the record's description" : descriptionFile,
                  "the description does not lie in the own-maps folder");
  } else if (std::remove(descriptionFile.c_str()) != 0) {
    result = keep(descriptionFile, "the description could not be deleted");
  }
  const std::string cache = fieldText(record.entry.cachePath, MAP_PATH_UNITS);
  const std::string name = fieldText(record.entry.name, MAP_NAME_UNITS);
  // Runs whatever became of the description, and can only turn the result to -1, never back to 0.
  if (removeTileCacheFolder(cache, name) != 0) result = -1;
  return result;
}
