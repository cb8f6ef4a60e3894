/*
 * Turns filter texts and paths into what the file dialog lists and returns. Folders pass between
 * these functions in one form, absolute, free of "." and ".." and ended by "/", so that a name can
 * be appended directly. plainFolder makes that form, startFolder and parentFolder hand it on, and
 * folderResult takes the slash off for the caller.
 */
#include "gui/file_dialog_paths.h"

#include "platform/file_search.h"
#include "platform/paths.h"
#include "platform/utf16.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Sort key: the UTF-16 units lower-cased, then the name itself for names
// that differ only in case.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  const int order = u16casecmp(utf8ToUtf16(a).c_str(), utf8ToUtf16(b).c_str());
  // "Alps" and "alps" tie in the first comparison; the byte order then puts "Alps" first, so the
  // order does not depend on how the folder was read.
  return order != 0 ? order < 0 : a < b;
}

bool listable(const std::string& name) {
  // Hides dot names, and names whose bytes do not survive the way to UTF-16 and back: the name
  // field holds UTF-16, so such a file could not be named again.
  return !name.empty() && name[0] != '.' && utf16ToUtf8(utf8ToUtf16(name)) == name;
}

std::vector<std::string> splitPatterns(const std::u16string& list) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  // "*.prj; *.bak;" gives "*.prj" and "*.bak": spaces around a pattern go, and empty pieces are
  // skipped.
  while (start <= list.size()) {
    std::size_t end = list.find(u';', start);
    if (end == std::u16string::npos) end = list.size();
    std::u16string one = list.substr(start, end - start);
    while (!one.empty() && one.front() == u' ') one.erase(0, 1);
    while (!one.empty() && one.back() == u' ') one.pop_back();
    if (!one.empty()) patterns.push_back(utf16ToUtf8(one));
    start = end + 1;
  }
  return patterns;
}

}  // namespace

std::vector<FileFilter> parseFileFilter(const char16_t* filter, int maxUnits) {
  std::vector<FileFilter> filters;
  if (!filter) return filters;
  int i = 0;
  auto part = [&](std::u16string* out) {
    const int start = i;
    while (i < maxUnits && filter[i]) ++i;
    // The limit came before the closing 0, so this part is incomplete.
    if (i >= maxUnits) return false;
    out->assign(filter + start, filter + i);
    ++i;
    return true;
  };
  // An empty description is the second 0 that ends the filter.
  while (i < maxUnits && filter[i]) {
    FileFilter entry;
    std::u16string patterns;
    // A pair cut off by the limit is dropped; the pairs before it stay.
    if (!part(&entry.description) || !part(&patterns)) break;
    entry.patterns = splitPatterns(patterns);
    filters.push_back(entry);
  }
  return filters;
}

// Gives a form like "Project|*.prj;*.bak|All|*", built from the patterns after trimming.
std::u16string joinedFilter(const std::vector<FileFilter>& filters) {
  std::u16string joined;
  for (const FileFilter& f : filters) {
    if (!joined.empty()) joined += u'|';
    joined += f.description;
    joined += u'|';
    for (std::size_t k = 0; k < f.patterns.size(); ++k) {
      if (k) joined += u';';
      joined += utf8ToUtf16(f.patterns[k]);
    }
  }
  return joined;
}

std::u16string cutAfterLastSeparator(const char16_t* path) {
  if (!path) return {};
  const std::u16string whole(path);
  const std::size_t last = whole.find_last_of(u"/\\");
  // The separator stays on. A bare file name gives an empty text, which startFolder turns into the
  // home folder.
  return last == std::u16string::npos ? std::u16string() : whole.substr(0, last + 1);
}

std::string homeFolder() {
  // HOME counts only if it is absolute and exists; then comes the user's password entry, and last
  // the root.
  const char* home = std::getenv("HOME");
  if (home && *home == '/' && folderExists(home)) return plainFolder(home);
  if (const passwd* entry = getpwuid(getuid()))
    if (entry->pw_dir && *entry->pw_dir == '/' && folderExists(entry->pw_dir))
      return plainFolder(entry->pw_dir);
  return "/";
}

std::string startFolder(const std::u16string& cutPath) {
  if (cutPath.empty()) return homeFolder();
  const std::string folder = nativePath(utf16ToUtf8(cutPath));
  // A relative folder is taken from the program's working folder.
  std::string absolute = folder;
  if (folder[0] != '/') {
    char here[4096];
    // Fails too when the working folder's path does not fit the buffer.
    if (!getcwd(here, sizeof here)) return homeFolder();
    absolute = withSlash(here) + folder;
  }
  if (!folderExists(absolute)) return homeFolder();
  return plainFolder(absolute);
}

std::string plainFolder(const std::string& folder) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    const std::string part = folder.substr(start, end - start);
    // Works on the text alone and follows no links: "/maps//alps/./../x" becomes "/maps/x/". A
    // ".." at the root is dropped.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string plain = "/";
  for (const std::string& part : parts) plain += part + "/";
  return plain;
}

// Relies on the closing slash: "/maps/alps/" becomes "/maps/alps/..", then "/maps/".
std::string parentFolder(const std::string& folder) { return plainFolder(folder + ".."); }

std::string folderResult(const std::string& folder) {
  if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
  return folder.empty() ? "/" : folder;
}

std::vector<FileEntry> listFolderEntries(const std::string& folder,
                                         const std::vector<std::string>& patterns,
                                         bool foldersOnly) {
  // The patterns do not apply to folders, so every listable one can still be entered.
  std::vector<std::string> folders = findFolders(folder, "*");
  folders.erase(std::remove_if(folders.begin(), folders.end(),
                               [](const std::string& n) { return !listable(n); }),
                folders.end());
  std::sort(folders.begin(), folders.end(), lessIgnoringCase);
  std::vector<std::string> files;
  if (!foldersOnly) {
    for (const std::string& name : findFiles(folder, "*")) {
      if (!listable(name)) continue;
      // An empty pattern list matches no file.
      const bool matches = std::any_of(patterns.begin(), patterns.end(),
                                       [&](const std::string& p) { return wildcardMatch(p, name); });
      if (matches) files.push_back(name);
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
  }
  std::vector<FileEntry> entries;
  entries.reserve(folders.size() + files.size());
  // Folders come first, each group in its own sorted order.
  for (const std::string& name : folders) entries.push_back({name, true});
  for (const std::string& name : files) entries.push_back({name, false});
  return entries;
}
