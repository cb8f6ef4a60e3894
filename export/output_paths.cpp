/*
 * The extension functions edit fileDialogPath by way of a scratch copy. copyRecordingPath and
 * numberedImageName then derive recordingPath from it, so an extension forced after them does not
 * reach recordingPath.
 */
#include "export/output_paths.h"

#include <cstdio>
#include <string>

#include "engine/file_extensions.h"
#include "platform/utf16.h"

char16_t recordingPath[RECORDING_PATH_UNITS];

namespace {

// The engine's rule, tried on a copy with room to spare, so that a path
// that would not fit is never cut.
int forceFileDialogExtension(const char16_t* extension) {
  constexpr std::size_t ROOM = 16;
  char16_t trial[FILE_DIALOG_PATH_LENGTH + ROOM];
  // An extension below ROOM units keeps the longest path, FILE_DIALOG_PATH_LENGTH - 1 units plus
  // 15 and the terminator, inside trial.
  if (u16copy(trial, FILE_DIALOG_PATH_LENGTH, fileDialogPath) != 0 || u16len(extension) >= ROOM) return -1;
  forceExtension(trial, sizeof trial / sizeof trial[0], extension);
  // A length equal to the buffer's is already too long, since the terminator needs a unit.
  if (u16len(trial) >= std::size_t(FILE_DIALOG_PATH_LENGTH)) return -1;
  return u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, trial);
}

}  // namespace

int forceDvExtension() { return forceFileDialogExtension(u".dv"); }
int forceWmvExtension() { return forceFileDialogExtension(u".wmv"); }
int forceMovExtension() { return forceFileDialogExtension(u".mov"); }
int forceAviExtension() { return forceFileDialogExtension(u".avi"); }
int forceJpgExtension() { return forceFileDialogExtension(u".jpg"); }
int forceTgaExtension() { return forceFileDialogExtension(u".tga"); }
int forcePpmExtension() { return forceFileDialogExtension(u".ppm"); }
int forceBmpExtension() { return forceFileDialogExtension(u".bmp"); }

int copyRecordingPath() { return u16copy(recordingPath, RECORDING_PATH_UNITS, fileDialogPath); }

int numberedImageName(long long n) {
  if (n < 0) return -1;
  const std::size_t length = u16nlen(fileDialogPath, FILE_DIALOG_PATH_LENGTH);
  // Stays at length when no dot is found, which leaves an empty tail to append below.
  std::size_t dot = length;
  for (std::size_t i = length; i-- > 0;)
    if (fileDialogPath[i] == u'.') {
      dot = i;
      break;
    }
  char digits[32];
  // The largest long long has 19 digits, so with "_" and the terminator 21 chars are used at most.
  std::snprintf(digits, sizeof digits, "_%05lld", n);
  std::u16string name(fileDialogPath, dot);
  for (const char* d = digits; *d; ++d) name += char16_t(*d);
  name.append(fileDialogPath + dot, length - dot);
  if (name.size() >= std::size_t(RECORDING_PATH_UNITS)) return -1;
  return u16copy(recordingPath, RECORDING_PATH_UNITS, name.c_str());
}
