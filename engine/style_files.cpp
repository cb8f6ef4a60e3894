/*
 * Moves one font slot or one route's line look between the project header and a small binary file.
 * Each of the four operations checks the current index, asks for a path, reads or writes the file
 * at sharedDialogPath, and stores that path in the preferences only after success. A failure
 * returns -1, and a failed load leaves the project header as it was.
 */
#include "engine/style_files.h"

#include <cstring>
#include <iterator>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/file_extensions.h"
#include "engine/file_paths.h"
#include "engine/record_sanitize.h"
#include "platform/atomic_file.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_FONT_DIALOG = 439;
constexpr int TEXT_LINE_STYLE_DIALOG = 441;
constexpr int DIALOG_SAVE = 0;
constexpr int DIALOG_OPEN = 1;

// The stored look of one route in a line-style file.
struct LineStyleFile {
  std::int32_t magic;
  std::int32_t version;
  std::int16_t lineStyleA;
  std::int16_t routeLineKind;
  LineStyleEntry body;
  LineStyleEntry object1;
  LineStyleEntry object2;
};
// The struct is copied byte for byte to and from the disk, so its layout is the file format: 12
// bytes of head and three entries of 12 make 48.
static_assert(sizeof(LineStyleFile) == 48);
static_assert(offsetof(LineStyleFile, body) == 12);

struct FontStyleFile {
  std::int32_t magic;
  std::int32_t version;
  FontSlot slot;
};
// 8 bytes of head and a slot of 188.
static_assert(sizeof(FontStyleFile) == 196);
static_assert(offsetof(FontStyleFile, slot) == 8);

template <std::size_t N>
bool askForFile(char16_t (&rememberedPath)[N], int titleTextId, int mode) {
  // The dialog starts from the path used last for this kind of file, and the chosen path is read
  // back from the same shared buffer.
  u16copy(sharedDialogPath, sharedDialogPathCapacity, rememberedPath);
  return engineHooks.showFileDialog && engineHooks.showFileDialog(titleTextId, mode);
}

template <std::size_t N>
void rememberPath(char16_t (&rememberedPath)[N]) {
  u16copy(rememberedPath, N, sharedDialogPath);
}

// Reads a whole style file of exactly the stored size.
template <typename Record>
bool readStyleFile(Record& record, std::int32_t magic) {
  std::string bytes;
  if (readWholeFile(nativeFilePath(sharedDialogPath, sharedDialogPathCapacity), bytes) != 0) return false;
  // Checked before the copy, which would otherwise read past the end of the buffer. A longer file
  // passes and its extra bytes are ignored.
  if (bytes.size() < sizeof record) return false;
  // The record is filled before magic and version are compared, so callers pass a local one and
  // use it only when this returns true.
  std::memcpy(&record, bytes.data(), sizeof record);
  return record.magic == magic && record.version == STYLE_FILE_VERSION;
}

template <typename Record>
bool writeStyleFile(const Record& record) {
  return writeFileAtomically(nativeFilePath(sharedDialogPath, sharedDialogPathCapacity), &record, sizeof record) == 0;
}

// The stored index selects an array element, so it is tested before a dialog opens.
bool fontSlotInRange() {
  return projectHeader.currentFontSlot >= 0 && projectHeader.currentFontSlot < FONT_SLOT_COUNT;
}

bool lineStyleRouteInRange() {
  return projectHeader.currentLineStyleRoute >= 0 && projectHeader.currentLineStyleRoute < ROUTE_COUNT;
}

}  // namespace

int loadFontStyle() {
  if (!fontSlotInRange() || !askForFile(preferences.fontStylePath, TEXT_FONT_DIALOG, DIALOG_OPEN)) return -1;
  FontStyleFile file;
  if (!readStyleFile(file, FONT_STYLE_MAGIC)) return -1;
  // The slot comes from a file, so it goes through the sanitizer before it reaches the header.
  sanitizeFontSlot(file.slot);
  projectHeader.fontSlots[projectHeader.currentFontSlot] = file.slot;
  rememberPath(preferences.fontStylePath);
  return 0;
}

int saveFontStyle() {
  if (!fontSlotInRange() || !askForFile(preferences.fontStylePath, TEXT_FONT_DIALOG, DIALOG_SAVE)) return -1;
  // Must follow the dialog, which sets the path, and precede the write, so that the file and the
  // remembered path carry the same extension.
  forceFontStyleExtension();
  FontStyleFile file;
  // Bytes that no assignment below sets are written as zero instead of leftover stack contents.
  std::memset(&file, 0, sizeof file);
  file.magic = FONT_STYLE_MAGIC;
  file.version = STYLE_FILE_VERSION;
  file.slot = projectHeader.fontSlots[projectHeader.currentFontSlot];
  if (!writeStyleFile(file)) return -1;
  rememberPath(preferences.fontStylePath);
  return 0;
}

int loadLineStyle() {
  if (!lineStyleRouteInRange() || !askForFile(preferences.lineStylePath, TEXT_LINE_STYLE_DIALOG, DIALOG_OPEN))
    return -1;
  LineStyleFile file;
  if (!readStyleFile(file, LINE_STYLE_MAGIC)) return -1;
  // One index addresses all five arrays, which together hold the look of a route.
  const int r = projectHeader.currentLineStyleRoute;
  projectHeader.lineStyleA[r] = file.lineStyleA;
  projectHeader.routeLineKind[r] = file.routeLineKind;
  projectHeader.lineBodyStyles[r] = file.body;
  projectHeader.lineObject1Styles[r] = file.object1;
  projectHeader.lineObject2Styles[r] = file.object2;
  rememberPath(preferences.lineStylePath);
  return 0;
}

int saveLineStyle() {
  if (!lineStyleRouteInRange() || !askForFile(preferences.lineStylePath, TEXT_LINE_STYLE_DIALOG, DIALOG_SAVE))
    return -1;
  forceLineStyleExtension();
  const int r = projectHeader.currentLineStyleRoute;
  LineStyleFile file;
  std::memset(&file, 0, sizeof file);
  file.magic = LINE_STYLE_MAGIC;
  file.version = STYLE_FILE_VERSION;
  file.lineStyleA = projectHeader.lineStyleA[r];
  file.routeLineKind = projectHeader.routeLineKind[r];
  file.body = projectHeader.lineBodyStyles[r];
  file.object1 = projectHeader.lineObject1Styles[r];
  file.object2 = projectHeader.lineObject2Styles[r];
  // A failed write returns before the remembered path changes.
  if (!writeStyleFile(file)) return -1;
  rememberPath(preferences.lineStylePath);
  return 0;
}
