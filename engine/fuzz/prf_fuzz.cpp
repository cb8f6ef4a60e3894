// libFuzzer target: any bytes as the preferences file read at start. Every
// stored path must convert within its field, and what loads must save and
// load again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "engine/document.h"
#include "engine/file_paths.h"
#include "engine/preferences_file.h"
#include "platform/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzfiles::folder();  // the preferences file lies below the data home
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = preferencesFilePath();
  if (file.empty()) __builtin_trap();
  fuzzfiles::write(file, data, size);
  loadPreferences();
  const Preferences& p = preferences;
  for (const char16_t* path : {p.videoFolder, p.projectPath, p.imageFolder, p.mapCacheFolder, p.mapFolder,
                               p.fontStylePath, p.shellPath, p.lineStylePath})
    nativeFilePath(path, std::size(p.videoFolder));
  auto loaded = std::make_unique<Preferences>(preferences);
  savePreferences();
  loadPreferences();
  if (std::memcmp(loaded.get(), &preferences, sizeof preferences) != 0) __builtin_trap();
  return 0;
}
