#pragma once
// What the file dialog knows of folders, apart from drawing: the start
// folder, the filter's entries, the listing and the paths it builds.
#include <string>
#include <vector>

// One entry of a filter: its description and its patterns ("*.bmp;*.jpg"
// split at the semicolons).
struct FileFilter {
  std::u16string description;
  std::vector<std::string> patterns;
};
// The description / pattern-list pairs of a filter text (each part ended by
// a 0, the whole by a second 0); at most maxUnits units are read.
std::vector<FileFilter> parseFileFilter(const char16_t* filter, int maxUnits);
// The pairs joined as "description|patterns|..." (what a test sees).
std::u16string joinedFilter(const std::vector<FileFilter>& filters);

// The path cut just after its last "/" or "\" (none: empty).
std::u16string cutAfterLastSeparator(const char16_t* path);
// The folder the dialog starts in: the cut path as a native folder ending in
// "/", or the home folder when it is empty or does not exist.
std::string startFolder(const std::u16string& cutPath);
std::string homeFolder();
// A folder path made plain: "." and ".." and repeated slashes folded away,
// ending in "/" ("/" for the root).
std::string plainFolder(const std::string& folder);
// The folder above (the root stays the root).
std::string parentFolder(const std::string& folder);
// A folder as the dialog returns it: without its trailing "/", except "/".
std::string folderResult(const std::string& folder);

struct FileEntry {
  std::string name;  // UTF-8, as on disk
  bool folder = false;
};
// The folders of the folder, then (unless foldersOnly) its files that match
// one of the patterns, each part sorted without regard to case; no names
// beginning with "." and none that a UTF-16 path could not name again.
std::vector<FileEntry> listFolderEntries(const std::string& folder,
                                         const std::vector<std::string>& patterns,
                                         bool foldersOnly);
