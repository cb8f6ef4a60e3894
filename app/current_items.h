#pragma once
// The items the side panel edits, looked up where they are used: each gives
// none when its index does not name a live record, so an edit through it
// does nothing rather than write past its table.
#include "engine/project_records.h"

// The current point of the current route; none when the route has no point
// there.
RoutePoint* currentPointRecord();
// The record of currentObject or currentText; none outside 0 .. count - 1.
ObjectRecord* currentObjectRecord();
TextRecord* currentTextRecord();
// The font slot of currentFontSlot; none outside the slots.
FontSlot* currentFontSlotRecord();
