/*
 * Compares the end of a path with the wanted extension regardless of case, then either lowers it
 * in place or appends; the three dialog wrappers apply this to the shared path buffer.
 */
#include "engine/file_extensions.h"

#include "engine/engine_hooks.h"
#include "platform/utf16.h"

void forceExtension(char16_t* path, std::size_t capacity, const char16_t* extension) {
  const std::size_t length = u16nlen(path, capacity);
  const std::size_t extensionLength = u16len(extension);
  // Keeps tail from pointing before the start of path.
  if (length >= 4 && length >= extensionLength) {
    char16_t* tail = path + length - extensionLength;
    bool same = true;
    for (std::size_t i = 0; i < extensionLength; ++i)
      if (lowerCaseUnit(tail[i]) != lowerCaseUnit(extension[i])) same = false;
    if (same) {
      // Equal lengths leave the terminator where it is: "TOUR.PRJ" becomes "TOUR.prj".
      for (std::size_t i = 0; i < extensionLength; ++i) tail[i] = lowerCaseUnit(extension[i]);
      return;
    }
  }
  u16append(path, capacity, extension);
}

void forceProjectExtension() { forceExtension(sharedDialogPath, sharedDialogPathCapacity, u".prj"); }
void forceFontStyleExtension() { forceExtension(sharedDialogPath, sharedDialogPathCapacity, u".fnt"); }
void forceLineStyleExtension() { forceExtension(sharedDialogPath, sharedDialogPathCapacity, u".rli"); }
