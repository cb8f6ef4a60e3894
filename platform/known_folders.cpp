/*
 * Works out the program and per-user folders from the environment, with fixed fallbacks, and hands
 * them back ending in a slash. The XDG look-ups share one helper that falls back to a path below
 * the home folder. Only the application-data functions create folders; the other functions just
 * build the name.
 */
#include "platform/known_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/paths.h"

namespace {
std::string withSlash(std::string s) {
  if (s.empty() || s.back() != '/') s.push_back('/');
  return s;
}

// An empty HOME counts as unset, and the user database is asked next.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return "/tmp";
}

std::string xdgFolder(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  // The base-directory rules ignore relative values.
  if (v && v[0] == '/') return withSlash(v);
  return withSlash(joinPath(homeFolder(), fallback));
}
}  // namespace

std::string programFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so one byte of the buffer is kept back for it.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  buffer[n] = 0;
  return folderOf(buffer);
}

std::string appDataFolder() {
  std::string folder = xdgFolder("XDG_DATA_HOME", ".local/share");
  makeFolders(folder);
  return folder;
}

std::string appDataSubfolder(const std::string& relative) {
  std::string folder = withSlash(joinPath(appDataFolder(), relative));
  return makeFolders(folder) == 0 ? folder : std::string();
}

std::string userConfigFolder() { return withSlash(joinPath(xdgFolder("XDG_CONFIG_HOME", ".config"), "Lumenfabrik")); }

std::vector<std::string> fontRoots() {
  return {"/usr/share/fonts/", withSlash(joinPath(xdgFolder("XDG_DATA_HOME", ".local/share"), "fonts"))};
}
