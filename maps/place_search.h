#pragma once
// The place search: the search word, the chosen country, region and
// population class, and the list of the places that match. The selections
// keep their values from one search dialog to the next for the whole run.
#include "maps/place_database.h"

#include <cstdint>

constexpr int PLACE_WORD_LENGTH = 40;      // characters of the search word
constexpr int POPULATION_CLASS_COUNT = 6;  // all, from 50,000 ... from 1,000,000

extern char16_t placeSearchWord[PLACE_WORD_LENGTH + 1];
// 0 for all countries, else the country's position (from 1) in the
// database's country list; likewise the region in the country's list.
extern int selectedCountry;
extern int selectedRegion;
extern int populationClass;
extern std::uint32_t minimumPopulation;

// The matches: room for placeCount entries while the search dialog is open
// (none otherwise), and how many there are.
extern const PlaceRecord** placeResults;
extern int placeResultCount;

// Makes room for placeCount results (0, or -1 when memory runs out) and
// frees it again.
int allocatePlaceResults();
void freePlaceResults();

// The least population of a class (0 for a class outside 0-5).
std::uint32_t populationOfClass(int populationClass);

// The country and region the selections name, or none for "all" (and for a
// position beyond its list, which counts as "all" and is put back to 0).
const PlaceCountry* chosenCountry();
const PlaceRegion* chosenRegion();

// Fills placeResults with the places of the chosen country and region of at
// least the minimum population whose name holds the search word: as typed
// with every letter lower-cased, or with accents folded too.
void runPlaceSearch();
// Appends a place when the search word of the running search matches it; 1
// when appended.
int matchPlace(const PlaceRecord* place);
