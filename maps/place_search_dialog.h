#pragma once
// The modal "Search place" dialog: finds places of the place database by a
// search word, a country, a region and a least population, lists them in an
// eleven-row list and returns the chosen one with the longitude and latitude
// the user may still have edited. The shell opens it from its place
// commands.
#include "maps/place_database.h"

constexpr int PLACE_SEARCH_WITH_TEXT_OPTION = 0x1;  // mode bit: the "Create text" row
constexpr int PLACE_COORDINATE_LENGTH = 30;
constexpr int PLACE_CITY_NAME_LENGTH = 256;

// The editable values of the current entry.
extern char16_t longitudeText[PLACE_COORDINATE_LENGTH + 1];
extern char16_t latitudeText[PLACE_COORDINATE_LENGTH + 1];
extern char16_t cityNameText[PLACE_CITY_NAME_LENGTH + 1];
// "Create text at stopover point": 1 at first, kept from one opening to the
// next.
extern int createTextOption;
// The place returned last: a copy of the chosen entry with the edited
// position and its name pointing at cityNameText; valid until the next call.
extern PlaceRecord placeSearchResult;

// Runs the dialog over the main window (its client size given). The chosen
// place, or none for Cancel, an empty database or an empty list; *option
// (when given) receives createTextOption in every case.
const PlaceRecord* showPlaceSearch(int mode, int windowWidth, int windowHeight, int* option);

// The country selector's entries in choiceTextBuffer: "All countries", then
// every country's name in the interface language in database order, joined
// by "|" (a "|" inside a name shown as "¦"). The number of entries.
int fillCountryChoices();
// The region selector's entries: "---" alone while no country is chosen,
// else "All regions" and the chosen country's regions. The number of
// entries.
int fillRegionChoices();

// Draws the list at its scroll position and fills the three value fields
// from the current entry (also the scroll bar's callback).
void drawPlaceResults();
// A click at window position (x, y): a click into the list moves the
// clicked row into the middle, the current entry's row.
void placeListClick(int x, int y);
