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
