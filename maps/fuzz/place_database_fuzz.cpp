// Feeds arbitrary bytes to the place database reader as its file, in both
// country orders, and walks the tree it builds.
#include "maps/place_database.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {
// The process id in the name keeps parallel fuzzing jobs from overwriting each other's input; an
// unset or empty TMPDIR falls back to /tmp.
std::string fuzzFilePath() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/place-fuzz-" +
         std::to_string(getpid()) + ".mrv";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzzFilePath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (PlaceCountryOrder order : {ORDER_BY_ENGLISH_NAME, ORDER_BY_GERMAN_NAME}) {
    loadPlaceDatabaseFrom(path, order);
    int seen = 0;
    for (const PlaceCountry* c = placeCountries; c; c = c->next)
      for (const PlaceRegion* r = c->regions; r; r = r->next)
        for (const PlaceRecord* p = r->places; p; p = p->next)
          seen += p->name[0] + p->lowerName[0] + p->foldedName[0] + c->germanName[0] > 0;
    // The comparison binds looser than the additions, so a record adds at most 1 to seen however
    // large its characters are. A tree with more reachable records than placeCount stops the run.
    if (seen > placeCount) __builtin_trap();
  }
  unloadPlaceDatabase();
  return 0;
}
