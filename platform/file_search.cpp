/*
 * Lists the names in one folder that match a wildcard pattern. findFiles and findFolders differ
 * only in the flag they hand to listEntries, which filters directory entries by name through
 * wildcardMatch before it asks the file system for their kind.
 */
#include "platform/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/paths.h"

namespace {
// Iterative match with one back-track point: linear for the patterns used.
bool plainMatch(const std::string& pattern, const std::string& name) {
  // star is the place of the last '*' met, mark the name position where its run ends for now. For
  // "*ab" and "aab" the 'b' fails at n = 1, so p goes back to 1 and n to mark = 1, and the rest
  // matches.
  std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
}  // namespace

bool wildcardMatch(const std::string& pattern, const std::string& name) {
  if (plainMatch(pattern, name)) return true;
  // As on the desktop, a pattern ending in ".*" also takes names without
  // that extension: "*.*" matches every name.
  const std::size_t n = pattern.size();
  // n >= 2 is tested first because n - 2 would wrap round for a shorter pattern.
  return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 && plainMatch(pattern.substr(0, n - 2), name);
}

namespace {
std::vector<std::string> listEntries(const std::string& folder, const std::string& pattern, bool wantFolders) {
  std::vector<std::string> names;
  // An empty folder means the current one; opendir fails on an empty path.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!wildcardMatch(pattern, name)) continue;
    std::string full = joinPath(folder, name);
    if (wantFolders ? folderExists(full) : fileExists(full)) names.push_back(name);
  }
  ::closedir(dir);
  // readdir promises no order.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern) {
  return listEntries(folder, pattern, false);
}

std::vector<std::string> findFolders(const std::string& folder, const std::string& pattern) {
  return listEntries(folder, pattern, true);
}
