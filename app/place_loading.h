#pragma once
// The place database is read on a thread of its own from start-up on, so
// that the window shows while it loads; only the place search needs it, and
// it waits for the load to end.
#include "app/maps_hooks.h"

// Starts reading the database (once the interface language is known).
void startPlaceDatabaseLoad();
// Returns once the database is read (at once when no load runs).
void waitForPlaceDatabase();
// The place search of the maps table, after the load has ended; none
// without a place search.
const PlaceRecord* searchPlace(int mode, int windowWidth, int windowHeight, int* option);

// A place chosen in the place search, as the commands use it.
struct ChosenPlace {
  double longitude = 0, latitude = 0;
  const char16_t* name = u"";  // valid until the next search
};
// The place search over the main window; true with a place (and its
// details), false when none was chosen. option as for searchPlace.
bool choosePlace(int mode, int* option, ChosenPlace* place);
