#pragma once
// The items the side panel edits, looked up where they are used: each gives
// none when its index does not name a live record, so an edit through it
// does nothing rather than write past its table.
#include <cstddef>
#include <cstring>

#include "engine/project_records.h"

// The current point of the current route; none when the route has no point
// there.
RoutePoint* currentPointRecord();
// The record of currentObject or currentText; none outside 0 .. count - 1.
ObjectRecord* currentObjectRecord();
TextRecord* currentTextRecord();
// The font slot of currentFontSlot; none outside the slots.
FontSlot* currentFontSlotRecord();

// The counts of free objects and texts in use, held within their tables.
int freeObjectCount();
int freeTextCount();

// Takes record `current` (within 0 ... count - 1) out of the first count of
// a table: the later records move down and the freed slot is zeroed, so a
// new item inherits nothing of it. The current record afterwards: the same
// index, the one before it when the last went, -1 when none is left.
template <typename Record>
int removeTableRecord(Record* table, int count, int current) {
  std::memmove(&table[current], &table[current + 1], std::size_t(count - current - 1) * sizeof(Record));
  std::memset(&table[count - 1], 0, sizeof(Record));
  return current < count - 1 ? current : count - 2;
}
