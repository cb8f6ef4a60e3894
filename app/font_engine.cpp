/*
 * Owns the one FreeType library handle; a non-null handle means the engine is running.
 */
#include "app/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
FT_Library fontEngine = nullptr;
}

int startFontEngine() {
  if (fontEngine) return 0;
  return FT_Init_FreeType(&fontEngine) == 0 ? 0 : -1;
}

void stopFontEngine() {
  if (fontEngine) FT_Done_FreeType(fontEngine);
  // Cleared so that a later start initialises again.
  fontEngine = nullptr;
}
