#pragma once
// The font-style file (".fnt": the design of one font slot) and the
// route-line-style file (".rli": the line look of one route).
#include <cstdint>

constexpr std::int32_t FONT_STYLE_MAGIC = 0x4D465432;  // "MFT2"
constexpr std::int32_t LINE_STYLE_MAGIC = 0x524C4931;
constexpr std::int32_t STYLE_FILE_VERSION = 256;

int loadFontStyle();
int saveFontStyle();
int loadLineStyle();
int saveLineStyle();
