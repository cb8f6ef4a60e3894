// The start-up's decisions from stored settings: the data root, the main
// window's place and size, and where a restored backup is saved.
#include <algorithm>
#include <string>

#include "app/shell_state.h"
#include "app/startup.h"
#include "gui/gui_window.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf16.h"

namespace {
constexpr int MIN_CLIENT_WIDTH = 1024, MIN_DUAL_CLIENT_WIDTH = 2048, MIN_CLIENT_HEIGHT = 720;
constexpr int DUAL_FALLBACK_WIDTH = 1024, DUAL_FALLBACK_HEIGHT = 768;
constexpr const char16_t* LAST_SAVE_POINT_NAME = u"LastSavePoint.prj";
}  // namespace

std::u16string readDataRoot() {
  std::string value;
  // A nonzero result from the registry read ends here with an empty root, the same answer as for a
  // value that names no folder.
  if (readRegistryValue(std::string(MAREVIA_REGISTRY_KEY) + "\\DataBase", "DATABASEDIR", value) != 0) return {};
  std::string folder = nativePath(value);
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  if (!folderExists(folder)) return {};
  std::u16string root = utf8ToUtf16(folder);
  // Measured in UTF-16 units after the conversion, the closing slash included; a path of exactly
  // DATA_ROOT_UNITS is refused too, which keeps one unit for a terminator.
  if (root.size() >= std::size_t(DATA_ROOT_UNITS)) return {};
  return root;
}

WindowPlacement placeMainWindow(const std::int32_t rect[4], int viewFlags, int screenWidth, int screenHeight) {
  WindowPlacement p;
  p.x = rect[0];
  p.y = rect[1];
  p.viewFlags = viewFlags;
  // The screen's left and top edges: the virtual screen of this system
  // starts at 0, 0.
  constexpr int left = 0, top = 0;
  // With only one coordinate stored, neither is corrected: x = -30 beside an unset y stays -30.
  if (p.x != PLACE_NOT_SET && p.y != PLACE_NOT_SET) {
    if (p.x < left || p.x >= screenWidth) p.x = left;
    if (p.y < top || p.y >= screenHeight) p.y = top;
  }
  p.width = std::min<int>(rect[2], screenWidth);
  p.height = std::min<int>(rect[3], screenHeight);
  // Tested after the cut to the screen: a stored 2560 on a 1920 screen becomes 1920, so the flag
  // is cleared.
  if ((p.viewFlags & VIEW_DUAL_MONITOR) && p.width < MIN_DUAL_CLIENT_WIDTH) {
    p.viewFlags &= ~VIEW_DUAL_MONITOR;
    p.width = DUAL_FALLBACK_WIDTH;
    p.height = DUAL_FALLBACK_HEIGHT;
  }
  // Reads the flag as the fallback left it. The minimums come last and win over the screen size,
  // and they also lift zero or negative stored sizes.
  const int minimumWidth = (p.viewFlags & VIEW_DUAL_MONITOR) ? MIN_DUAL_CLIENT_WIDTH : MIN_CLIENT_WIDTH;
  p.width = std::max(p.width, minimumWidth);
  p.height = std::max(p.height, MIN_CLIENT_HEIGHT);
  return p;
}

std::u16string lastSavePointPath(const char16_t* lastProjectPath, std::size_t capacity) {
  const std::u16string path(lastProjectPath, u16nlen(lastProjectPath, capacity));
  const std::size_t separator = path.find_last_of(u"\\/");
  if (separator == std::u16string::npos) return {};
  // The separator found is kept, so a backslash path stays one.
  std::u16string saved = path.substr(0, separator + 1) + LAST_SAVE_POINT_NAME;
  if (saved.size() >= capacity) return {};
  return saved;
}
