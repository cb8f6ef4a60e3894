#include "maps/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/paths.h"

namespace {

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string realPathOf(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The folders a tree operation must never delete: the root and the home
// folder (as the environment and the password entry name it).
bool isProtectedFolder(const std::string& path) {
  const std::string real = realPathOf(path);
  if (path == "/" || real == "/") return true;
  if (real.empty()) return false;
  if (const char* home = std::getenv("HOME"); home && *home && realPathOf(home) == real) return true;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && realPathOf(pw->pw_dir) == real)
    return true;
  return false;
}

// The names in a folder other than "." and ".."; false when it cannot be read.
bool listFolder(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return true;
}

int deleteTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 ? 0 : -1;
  int result = clearReadOnly(path);
  std::vector<std::string> names;
  if (!listFolder(path, names)) result = -1;
  for (const std::string& name : names) {
    const std::string entry = joinPath(path, name);
    if (clearReadOnly(entry) != 0) result = -1;
    if (deleteTree(entry) != 0) result = -1;
  }
  if (::rmdir(path.c_str()) != 0) result = -1;
  return result;
}

bool writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

// Copies a regular file to a target that must not exist yet. A target left
// half-written by a failure is removed again.
int copyFileExclusive(const std::string& source, const std::string& target, mode_t mode) {
  const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return -1;
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
  if (out < 0) {
    ::close(in);
    return -1;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0 || !(ok = writeAll(out, buffer, n))) break;
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(target.c_str());
  return ok ? 0 : -1;
}

enum TreeCopyMode { COPY_TREE, MOVE_TREE };

int copyTree(const std::string& source, const std::string& target, TreeCopyMode mode) {
  struct stat sourceStat;
  if (::lstat(source.c_str(), &sourceStat) != 0 || !S_ISDIR(sourceStat.st_mode)) return -1;
  int result = 0;
  if (::mkdir(target.c_str(), (sourceStat.st_mode & 0777) | S_IRWXU) != 0) result = -1;
  struct stat targetStat;
  if (::lstat(target.c_str(), &targetStat) != 0 || !S_ISDIR(targetStat.st_mode)) return -1;
  std::vector<std::string> names;
  if (!listFolder(source, names)) return -1;
  for (const std::string& name : names) {
    const std::string from = joinPath(source, name), to = joinPath(target, name);
    struct stat st, existing;
    if (::lstat(from.c_str(), &st) != 0) {
      result = -1;
      continue;
    }
    const bool targetExists = ::lstat(to.c_str(), &existing) == 0;
    if (targetExists && clearReadOnly(to) != 0) result = -1;
    if (S_ISDIR(st.st_mode)) {
      if (copyTree(from, to, mode) != 0) result = -1;
      if (mode == MOVE_TREE) ::rmdir(from.c_str());  // stays when something is left in it
    } else if (S_ISREG(st.st_mode)) {
      const bool copied = copyFileExclusive(from, to, st.st_mode) == 0;
      if (!copied) result = -1;
      // A file the target already holds under this name is not replaced;
      // the source's copy goes with the source folder.
      const bool reached = copied || (targetExists && S_ISREG(existing.st_mode));
      if (mode == MOVE_TREE && reached && ::unlink(from.c_str()) != 0) result = -1;
    } else {
      result = -1;  // links and special files are not copied
    }
  }
  return result;
}

}  // namespace

int clearReadOnly(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  if (S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR)) return 0;
  return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0 ? 0 : -1;
}

int deleteFolderTree(const std::string& path) {
  const std::string p = withoutTrailingSlash(path);
  if (p.empty() || isProtectedFolder(p)) return -1;
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0) return -1;
  if (S_ISLNK(st.st_mode)) return ::unlink(p.c_str()) == 0 ? 0 : -1;
  if (!S_ISDIR(st.st_mode)) return -1;
  return deleteTree(p);
}

int copyFolderTree(const std::string& source, const std::string& target) {
  return copyTree(withoutTrailingSlash(source), withoutTrailingSlash(target), COPY_TREE);
}

int moveFolderTree(const std::string& source, const std::string& target) {
  const std::string from = withoutTrailingSlash(source);
  if (from.empty() || isProtectedFolder(from)) return -1;
  // Whatever the copy reported (a target that existed already counts as a
  // failure there), the move is done when nothing is left in source.
  copyTree(from, withoutTrailingSlash(target), MOVE_TREE);
  return ::rmdir(from.c_str()) == 0 ? 0 : -1;
}
