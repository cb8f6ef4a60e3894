/*
 * Builds, splits, checks and resolves paths held as plain strings. The existence checks, folder
 * creation and the case-insensitive look-up ask the file system; the rest is text work.
 * resolvePath tries the path as given first and only then walks it component by component, listing
 * a folder just where the exact name is missing.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>

std::string nativePath(const std::string& storedPath) {
  std::string p = storedPath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  std::size_t start = 0;
  while (start < name.size() && name[start] == '/') ++start;
  // The trimming leaves the root its slash, so it is joined separately: "/" and "a" give "/a", not
  // "//a".
  if (f == "/") return "/" + name.substr(start);
  return f + "/" + name.substr(start);
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lowerExtension(const std::string& path) {
  std::string name = fileNameOf(path);
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = name.substr(dot);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and be refused as a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int makeFolders(const std::string& path) {
  if (path.empty()) return -1;
  std::string partial;
  std::size_t at = 0;
  // Each longer prefix is made in turn, parents first. For "/a/b/" these are "", "/a", "/a/b" and
  // "/a/b/"; the empty one is skipped.
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    partial = path.substr(0, slash);
    if (!partial.empty() && !folderExists(partial)) {
      // Another process may create the folder between the check and mkdir, so EEXIST is no failure
      // here; the check at the end still refuses a file of that name.
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    }
    at = slash + 1;
  }
  return folderExists(path) ? 0 : -1;
}

namespace {
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case, or "".
std::string matchInFolder(const std::string& folder, const std::string& name) {
  // An empty folder means the current one: a relative path starts with nothing resolved.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return "";
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (sameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}
}  // namespace

std::string resolvePath(const std::string& rawPath) {
  std::string path = nativePath(rawPath);
  if (path.empty()) return "";
  if (pathExists(path)) return path;

  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t at = path[0] == '/' ? 1 : 0;
  // With "/Maps/0.png" on disk, "/MAPS/0.PNG" makes resolved grow from "/" to "/Maps" to
  // "/Maps/0.png".
  while (at < path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(at, slash - at);
    at = slash + 1;
    if (component.empty()) continue;
    std::string candidate = resolved.empty() ? component : joinPath(resolved, component);
    if (component == "." || component == ".." || pathExists(candidate)) {
      resolved = candidate;
      continue;
    }
    std::string match = matchInFolder(resolved, component);
    if (match.empty()) return "";
    resolved = resolved.empty() ? match : joinPath(resolved, match);
  }
  // "." and ".." were accepted without a look at the disk, so the whole result is checked once
  // more.
  return pathExists(resolved) ? resolved : "";
}
