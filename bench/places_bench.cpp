// The place database of the program folder: how long start-up spends
// reading it (goal: under 200 ms), and one search over every place, as a
// keystroke in the search dialog runs it (goal: under 10 ms each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "maps/place_database.h"
#include "maps/place_database_file.h"
#include "maps/place_search.h"
#include "platform/utf16.h"

namespace {

const std::string stagedPath() {
  return std::string(MAREVIA_STAGE_DIR) + "/" + PLACE_DATABASE_FILE_NAME;
}

void loadDatabase(benchmark::State& state) {
  for (auto _ : state) {
    if (loadPlaceDatabaseFrom(stagedPath(), ORDER_BY_GERMAN_NAME) != 0) {
      state.SkipWithError("no staged place database");
      return;
    }
  }
  state.counters["entries"] = placeCount;
  unloadPlaceDatabase();
}
BENCHMARK(loadDatabase)->Unit(benchmark::kMillisecond);

// The word and the country (its English name; none for all) of a search.
void search(benchmark::State& state, const char16_t* word, const char16_t* country) {
  if (loadPlaceDatabaseFrom(stagedPath(), ORDER_BY_ENGLISH_NAME) != 0 ||
      allocatePlaceResults() != 0) {
    state.SkipWithError("no staged place database");
    return;
  }
  selectedCountry = selectedRegion = 0;
  minimumPopulation = 0;
  int position = 1;
  for (const PlaceCountry* c = placeCountries; country && c; c = c->next, ++position)
    if (u16cmp(c->englishName, country) == 0) selectedCountry = position;
  u16copy(placeSearchWord, PLACE_WORD_LENGTH + 1, word);
  for (auto _ : state) {
    runPlaceSearch();
    benchmark::DoNotOptimize(placeResultCount);
  }
  state.counters["results"] = placeResultCount;
  freePlaceResults();
  unloadPlaceDatabase();
  selectedCountry = 0;
  placeSearchWord[0] = 0;
}
BENCHMARK_CAPTURE(search, a, u"a", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, san, u"san", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, etienne, u"etienne", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, no_match, u"qxzwv", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, san_in_Spain, u"san", u"Spain")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
