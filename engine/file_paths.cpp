/*
 * Builds the paths of the program's own files below one application-data folder, and turns stored
 * UTF-16 paths into native ones.
 */
#include "engine/file_paths.h"

#include "platform/known_folders.h"
#include "platform/paths.h"
#include "platform/utf16.h"

std::string productFolder() { return appDataSubfolder("Lumenfabrik/Marevia 9"); }

std::string projectBackupPath() {
  const std::string folder = productFolder();
  // Without a folder the result stays empty, since a bare file name would be a relative path.
  return folder.empty() ? std::string() : folder + "MrVTempProjectBackup.prj";
}

std::string preferencesFilePath() {
  const std::string folder = productFolder();
  return folder.empty() ? std::string() : folder + "Marevia 9.prf";
}

std::string nativeFilePath(const char16_t* storedPath, std::size_t units) {
  if (!storedPath) return std::string();
  return nativePath(utf16ToUtf8(std::u16string_view(storedPath, u16nlen(storedPath, units))));
}
