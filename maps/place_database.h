#pragma once
// The place database: the towns and other named places of the world, read
// once at start-up from "popdata.mrv" in the program folder and kept as a
// sorted tree country -> region -> place that the place search walks.
//
// Every name points into the one unscrambled text of the file
// (placeDatabaseText), which therefore lives as long as the database.
#include <cstdint>
#include <string>

struct PlaceRegion;
struct PlaceCountry;

// One entry: a line's main name, or one of its alternative names.
struct PlaceRecord {
  PlaceRecord* previous = nullptr;  // neighbours in the region's place list
  PlaceRecord* next = nullptr;
  PlaceRegion* region = nullptr;
  std::int32_t id = 0;  // the line's place id
  const char16_t* name = nullptr;
  PlaceRecord* lineFirst = nullptr;  // the first entry made from the same line
  PlaceRecord* lineNext = nullptr;   // the next one from the same line
  std::int32_t population = 0;
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  // The search's keys, made once at load: the name with every letter
  // lower-cased, and that with its accents folded (placeLowerCase,
  // foldDiacritics).
  const char16_t* lowerName = nullptr;
  const char16_t* foldedName = nullptr;
};

struct PlaceRegion {
  PlaceRegion* previous = nullptr;  // neighbours in the country's region list
  PlaceRegion* next = nullptr;
  PlaceCountry* country = nullptr;
  const char16_t* name = nullptr;
  PlaceRecord* places = nullptr;  // the first place, sorted by name
};

struct PlaceCountry {
  PlaceCountry* previous = nullptr;  // neighbours in the sorted country list
  PlaceCountry* next = nullptr;
  const char16_t* englishName = nullptr;
  const char16_t* germanName = nullptr;
  PlaceRegion* regions = nullptr;  // the first region, sorted by name
};

// The first country (none while the database is empty), the unscrambled
// text, and the number of entries read (main and alternative names, also
// those that could not be kept); the last sizes the search's result list.
extern PlaceCountry* placeCountries;
extern char16_t* placeDatabaseText;
extern int placeCount;

// Which of a country's two names orders the country list.
enum PlaceCountryOrder { ORDER_BY_ENGLISH_NAME = 0, ORDER_BY_GERMAN_NAME = 1 };

// Reads "popdata.mrv" from the program folder, with the countries ordered by
// their name in the interface language (so the language setting and the
// system language must be known first). 0, or -1 when the file cannot be
// opened or its text not held in memory; the database is then empty.
int loadPlaceDatabase();
// The same for a file anywhere and a given order; any database loaded
// before is freed first.
int loadPlaceDatabaseFrom(const std::string& path, PlaceCountryOrder order);
// Frees the database and leaves it empty.
void unloadPlaceDatabase();

// The order that the interface language asks for: German names when the
// interface speaks German, English names otherwise.
PlaceCountryOrder interfaceCountryOrder();
// A country's name in the interface language.
const char16_t* countryDisplayName(const PlaceCountry& country);
