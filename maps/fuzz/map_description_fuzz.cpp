// Any bytes as a map package description: the reader must fill at most one
// record of one table, within its fields, and never fail. Each input is
// read twice in a row, so the second record lands behind the first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "maps/map_description.h"
#include "maps/map_layer_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const MapLayerTable& table : mapLayerTables) *table.count = 0;
  // fmemopen refuses an empty buffer: give it one byte it never reads.
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes.push_back(0);
  for (int round = 0; round < 2; ++round) {
    std::FILE* file = fmemopen(bytes.data(), size == 0 ? 1 : size, "rb");
    if (!file) return 0;
    if (size == 0) std::fgetc(file);  // at the end at once
    readLayerDescription(file, "fuzz.mvm");
  }
  int total = 0;
  for (const MapLayerTable& table : mapLayerTables) {
    if (*table.count < 0 || *table.count > table.capacity) std::abort();
    total += *table.count;
  }
  if (total != 2) std::abort();
  return 0;
}
