// libFuzzer target: any bytes as a font-style file (".fnt") loaded into the
// current font slot; what loads must save and load again unchanged.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/style_round_trip.h"
#include "engine/style_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzstyle::roundTrip(data, size, preferences.fontStylePath, ".fnt", loadFontStyle, saveFontStyle);
  return 0;
}
