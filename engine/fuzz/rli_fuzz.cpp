// libFuzzer target: any bytes as a line-style file (".rli") loaded into the
// current route's line look; what loads must save and load again unchanged.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/style_round_trip.h"
#include "engine/style_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzstyle::roundTrip(data, size, preferences.lineStylePath, ".rli", loadLineStyle, saveLineStyle);
  return 0;
}
