/*
 * Keeps the one hook table and the shared dialog path, which starts on a local buffer; with no
 * hook set, a text id yields an empty string and a message goes to standard error.
 */
#include "engine/engine_hooks.h"

#include <cstdio>

#include "platform/utf16.h"

EngineHooks engineHooks;

static char16_t ownFileDialogPath[FILE_DIALOG_PATH_UNITS];
char16_t* sharedDialogPath = ownFileDialogPath;
std::size_t sharedDialogPathCapacity = FILE_DIALOG_PATH_UNITS;

const char16_t* engineText(int textId) {
  const char16_t* text = engineHooks.uiText ? engineHooks.uiText(textId) : nullptr;
  return text ? text : u"";
}

void engineMessage(int textId, int flags) {
  if (engineHooks.showMessageBox) {
    engineHooks.showMessageBox(textId, flags);
    return;
  }
  std::fprintf(stderr, "marevia: message %d: %s\n", textId, utf16ToUtf8(engineText(textId)).c_str());
}
