/*
 * Keeps the settings record in memory and on disk as one raw byte image. Loading starts from a
 * full set of defaults, checks the desktop size and only then lays the file's bytes over them.
 * Saving writes the record as it stands, so its layout is the file format.
 */
#include "engine/preferences_file.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/file_paths.h"
#include "engine/record_sanitize.h"
#include "platform/atomic_file.h"
#include "platform/error_box.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_EMPTY_LINE = 39;
constexpr int TEXT_DESKTOP_TOO_SMALL = 21;

template <std::size_t N>
void setFolder(char16_t (&field)[N], const std::string& product, const char* sub) {
  // A nonzero result leaves the field an empty string, so no partly converted path is kept.
  if (utf8ToUtf16Buffer((product + sub).c_str(), field, N) != 0) field[0] = 0;
}

void showDesktopError() {
  const int ids[4] = {TEXT_EMPTY_LINE, TEXT_EMPTY_LINE, TEXT_EMPTY_LINE, TEXT_DESKTOP_TOO_SMALL};
  if (engineHooks.showErrorBox) {
    engineHooks.showErrorBox(ids);
    return;
  }
  const char16_t* lines[4];
  for (int i = 0; i < 4; ++i) lines[i] = engineText(ids[i]);
  showPlatformErrorBox(u"Request:", lines, 4);
}

void refuseSmallDesktop() {
  int width = 0, height = 0;
  // Without the hook, or when it reports a failure, the size is unknown and the program goes on.
  if (!engineHooks.desktopSize || engineHooks.desktopSize(&width, &height) != 0) return;
  if (width >= MIN_DESKTOP_WIDTH && height >= MIN_DESKTOP_HEIGHT) return;
  showDesktopError();
  std::exit(EXIT_FAILURE);
}

}  // namespace

void setPreferenceDefaults() {
  Preferences& p = preferences;
  // Zero is the default of each field not assigned below, the language among them.
  std::memset(&p, 0, sizeof p);
  const std::string product = productFolder();
  setFolder(p.videoFolder, product, "Videos/");
  setFolder(p.projectPath, product, "Projects/");
  setFolder(p.imageFolder, product, "Images/");
  setFolder(p.mapCacheFolder, product, "MapCache/");
  setFolder(p.mapFolder, product, "Maps/");
  setFolder(p.fontStylePath, product, "Font/");
  setFolder(p.lineStylePath, product, "LineStyles/");
  p.reserved4 = 1;
  p.reserved8 = 3;
  p.videoFormat = 6;
  p.viewFlags = 1;
  p.quickHelp = 1;
  p.windowRect[0] = 0x10000;
  p.windowRect[1] = 0x10000;
  p.windowRect[2] = 1024;
  p.windowRect[3] = 720;
  p.imageFields = 1;
  p.jpegQuality = 85;
  p.recorderFlag7224 = 1;
  p.deinterlace = 1;
  p.deinterlaceThreshold = 50;
  p.deinterlacePower = 50;
  p.safeAreaSize = 10;
  p.modalLayerFlag7236 = 1;
  p.outputEyeDistance = 60;
  p.wmvQuality = 3;
  p.quickTimeQuality = 3;
  p.previewCalculation = 1;
}

void loadPreferences() {
  setPreferenceDefaults();
  refuseSmallDesktop();
  std::string bytes;
  // A file of another size is not a whole settings record: the defaults stay.
  if (readWholeFile(preferencesFilePath(), bytes) == 0 && bytes.size() >= sizeof(Preferences)) {
    // Only the first sizeof(Preferences) bytes are taken, so a longer file loads as well. The
    // values are raw until sanitizePreferences has run.
    std::memcpy(&preferences, bytes.data(), sizeof(Preferences));
    sanitizePreferences(preferences);
  }
  // Runs after either outcome: without a usable file the hook gets the default language, 0.
  if (engineHooks.applyLanguage) engineHooks.applyLanguage(preferences.language);
}

void savePreferences() {
  const std::string path = preferencesFilePath();
  if (!path.empty()) writeFileAtomically(path, &preferences, sizeof(Preferences));
}
