/*
 * Holds the one hook table, every entry null until filled.
 */
#include "app/maps_hooks.h"

MapsHooks mapsHooks;
