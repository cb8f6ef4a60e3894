/*
 * Walks the database's linked lists of countries, regions and places and collects pointers to the
 * matching records in placeResults. allocatePlaceResults must run first, while placeCount is
 * current, because the search drops matches for which there is no room. runPlaceSearch prepares
 * the word in lowerWord, foldedWord and wordLength, which matchPlace then reads for one place
 * after another. The results point into the database and are not copies.
 */
#include "maps/place_search.h"

#include "maps/place_lower_case.h"
#include "platform/aligned_memory.h"
#include "platform/text_fold.h"

#include <cstddef>
#include <iterator>

char16_t placeSearchWord[PLACE_WORD_LENGTH + 1] = {};
int selectedCountry = 0;
int selectedRegion = 0;
int populationClass = 0;
std::uint32_t minimumPopulation = 0;
const PlaceRecord** placeResults = nullptr;
int placeResultCount = 0;

namespace {
constexpr std::uint32_t CLASS_POPULATIONS[] = {0, 50000, 100000, 250000, 500000, 1000000};
static_assert(std::size(CLASS_POPULATIONS) == POPULATION_CLASS_COUNT, "one population a class");

// The word of the running search, lower-cased and then folded.
char16_t lowerWord[PLACE_WORD_LENGTH + 1];
char16_t foldedWord[PLACE_WORD_LENGTH + 1];
std::size_t wordLength = 0;
bool foldedDiffers = false;

// Compares wordLength units and does not look for the word's own terminator, so runPlaceSearch
// must have set that length. The word must not be empty, as k starts at 1. In "lausanne" the word
// "san" matches from index 3; a text that ends too early stops the inner loop at its terminator.
bool containsWord(const char16_t* text, const char16_t* word) {
  const char16_t first = word[0];
  for (; *text; ++text) {
    if (*text != first) continue;
    std::size_t k = 1;
    while (k < wordLength && text[k] == word[k]) ++k;
    if (k == wordLength) return true;
  }
  return false;
}

// The n-th (from 1) entry of a list; none beyond its end.
template <typename Node>
Node* nthNode(Node* first, int position) {
  if (position < 1) return nullptr;
  Node* node = first;
  for (int i = 1; node && i < position; ++i) node = node->next;
  return node;
}
}  // namespace

int allocatePlaceResults() {
  freePlaceResults();
  placeResults = static_cast<const PlaceRecord**>(
      alignedAlloc(std::ptrdiff_t(sizeof(PlaceRecord*)) * std::ptrdiff_t(placeCount)));
  return placeResults ? 0 : -1;
}

void freePlaceResults() {
  alignedFree(placeResults);
  placeResults = nullptr;
  placeResultCount = 0;
}

std::uint32_t populationOfClass(int populationClass) {
  if (populationClass < 0 || populationClass >= POPULATION_CLASS_COUNT) return 0;
  return CLASS_POPULATIONS[populationClass];
}

const PlaceCountry* chosenCountry() {
  const PlaceCountry* country = nthNode(placeCountries, selectedCountry);
  if (!country) selectedCountry = 0;
  return country;
}

const PlaceRegion* chosenRegion() {
  const PlaceCountry* country = chosenCountry();
  const PlaceRegion* region = country ? nthNode(country->regions, selectedRegion) : nullptr;
  if (!region) selectedRegion = 0;
  return region;
}

// An accent left out by the user is found through the folded name: "etienne" in "saint-étienne".
// An accent typed in excess is found through the folded word: "étienne" in "saint-etienne". The
// fold tests are skipped where they could only repeat the first one.
int matchPlace(const PlaceRecord* place) {
  // A name with nothing to fold shares one text for both keys.
  const bool foldedName = place->foldedName != place->lowerName;
  bool match = containsWord(place->lowerName, lowerWord) ||
               (foldedName && containsWord(place->foldedName, lowerWord)) ||
               (foldedDiffers && containsWord(place->foldedName, foldedWord));
  if (!match || !placeResults || placeResultCount >= placeCount) return 0;
  placeResults[placeResultCount++] = place;
  return 1;
}

void runPlaceSearch() {
  placeResultCount = 0;
  placeSearchWord[PLACE_WORD_LENGTH] = 0;
  lowerCasePlaceText(lowerWord, placeSearchWord);
  foldDiacritics(lowerWord, foldedWord);
  wordLength = 0;
  while (lowerWord[wordLength]) ++wordLength;
  foldedDiffers = false;
  for (std::size_t i = 0; i < wordLength; ++i) foldedDiffers |= lowerWord[i] != foldedWord[i];

  // Both calls also put a selection beyond its list back to 0. A region counts only within a
  // chosen country, so a region number without a country is cleared here. With a choice made, the
  // loops below run once for it and do not follow next.
  const PlaceRegion* onlyRegion = chosenRegion();
  const PlaceCountry* onlyCountry = chosenCountry();
  for (const PlaceCountry* country = onlyCountry ? onlyCountry : placeCountries; country;
       country = onlyCountry ? nullptr : country->next) {
    for (const PlaceRegion* region = onlyRegion ? onlyRegion : country->regions; region;
         region = onlyRegion ? nullptr : region->next) {
      for (const PlaceRecord* place = region->places; place; place = place->next) {
        if (std::uint32_t(place->population) < minimumPopulation) continue;
        if (wordLength == 0) {
          if (placeResults && placeResultCount < placeCount)
            placeResults[placeResultCount++] = place;
        } else {
          matchPlace(place);
        }
      }
    }
  }
}
