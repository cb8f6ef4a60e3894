#include "platform/font_names.h"

#include "platform/known_folders.h"
#include "platform/paths.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace {

struct FontStandIn {
  const char* windowsName;  // lower case
  const char* freeName;
};

// Same advance widths as the fonts they stand for where such a font exists
// (Liberation for Arial and Times New Roman, Wine's Tahoma); Verdana and
// Palatino have no metric twin in the archive and take the closest design.
const FontStandIn fontStandIns[] = {
    {"arial.ttf", "LiberationSans-Regular.ttf"},
    {"arialbd.ttf", "LiberationSans-Bold.ttf"},
    {"ariali.ttf", "LiberationSans-Italic.ttf"},
    {"arialbi.ttf", "LiberationSans-BoldItalic.ttf"},
    {"times.ttf", "LiberationSerif-Regular.ttf"},
    {"timesbd.ttf", "LiberationSerif-Bold.ttf"},
    {"timesi.ttf", "LiberationSerif-Italic.ttf"},
    {"timesbi.ttf", "LiberationSerif-BoldItalic.ttf"},
    {"cour.ttf", "LiberationMono-Regular.ttf"},
    {"tahoma.ttf", "tahoma.ttf"},
    {"tahomabd.ttf", "tahomabd.ttf"},
    {"verdana.ttf", "DejaVuSans.ttf"},
    {"verdanab.ttf", "DejaVuSans-Bold.ttf"},
    {"pala.ttf", "DejaVuSerif.ttf"},
    {"palab.ttf", "DejaVuSerif-Bold.ttf"},
};

std::string lowerAscii(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string baseName(const std::string& name) {
  const std::size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The first file below root whose name equals name, ignoring case.
std::string findBelow(const std::string& root, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return "";
  const std::string wanted = lowerAscii(name);
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (lowerAscii(it->path().filename().string()) == wanted) return it->path().string();
  }
  return "";
}

// A name relative to a root that stays below it: no "." or ".." part, not
// absolute.
bool staysBelowRoot(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string findRelative(const std::string& root, const std::string& relative) {
  namespace fs = std::filesystem;
  const std::string found = resolvePath(joinPath(root, relative));
  std::error_code ec;
  return !found.empty() && fs::is_regular_file(found, ec) ? found : "";
}

}  // namespace

std::vector<std::string> fontSearchRoots() {
  std::vector<std::string> roots = fontRoots();
  // Wine's fonts live outside the usual font folders.
  roots.push_back("/usr/share/wine/fonts/");
  return roots;
}

std::string freeFontFileFor(const std::string& fontName) {
  const std::string key = lowerAscii(baseName(fontName));
  for (const FontStandIn& entry : fontStandIns)
    if (key == entry.windowsName) return entry.freeName;
  return "";
}

std::string resolveFontFile(const std::string& fontName, const std::vector<std::string>& roots) {
  if (fontName.empty()) return "";
  if (fileExists(fontName)) return fontName;
  const std::string relative = nativePath(fontName);
  if (staysBelowRoot(relative))
    for (const std::string& root : roots) {
      const std::string found = findRelative(root, relative);
      if (!found.empty()) return found;
    }
  const std::string standIn = freeFontFileFor(fontName);
  const std::string own = baseName(fontName);
  for (const std::string& root : roots) {
    if (!standIn.empty()) {
      const std::string found = findBelow(root, standIn);
      if (!found.empty()) return found;
    }
    const std::string found = findBelow(root, own);
    if (!found.empty()) return found;
  }
  return "";
}

std::string resolveFontFile(const std::string& fontName) {
  // Every label asks for its font; the folders are walked once a name.
  static std::mutex lock;
  static std::map<std::string, std::string> found;
  std::lock_guard<std::mutex> hold(lock);
  auto known = found.find(fontName);
  if (known != found.end()) return known->second;
  const std::string path = resolveFontFile(fontName, fontSearchRoots());
  if (!path.empty()) found[fontName] = path;
  return path;
}
