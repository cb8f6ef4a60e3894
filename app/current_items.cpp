/*
 * Turns the indices and counts kept in projectHeader into record pointers, read afresh on each
 * call, so a pointer kept across a selection change still names the old item.
 */
#include "app/current_items.h"

#include <algorithm>

#include "engine/document.h"
#include "engine/document_ops.h"

RoutePoint* currentPointRecord() {
  const int route = projectHeader.currentRoute;
  // Tested first because route indexes currentPoint on the next line.
  if (route < 0 || route >= ROUTE_COUNT) return nullptr;
  const int point = projectHeader.currentPoint[route];
  return point < slotPointCount(route) ? routePointAt(route, point) : nullptr;
}

ObjectRecord* currentObjectRecord() {
  const int index = projectHeader.currentObject;
  const int count = projectHeader.objectCount;
  // The count alone is no sufficient bound: were it above MAX_OBJECTS, an index equal to
  // MAX_OBJECTS would pass it and point past the table.
  return index >= 0 && index < count && index < MAX_OBJECTS ? &objectRecords[index] : nullptr;
}

TextRecord* currentTextRecord() {
  const int index = projectHeader.currentText;
  const int count = projectHeader.textCount;
  return index >= 0 && index < count && index < MAX_TEXTS ? &textRecords[index] : nullptr;
}

FontSlot* currentFontSlotRecord() {
  const int slot = projectHeader.currentFontSlot;
  return slot >= 0 && slot < FONT_SLOT_COUNT ? &projectHeader.fontSlots[slot] : nullptr;
}

int freeObjectCount() { return std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS); }
int freeTextCount() { return std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS); }
