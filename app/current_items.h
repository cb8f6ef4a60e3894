#pragma once
// The items the side-panel pages edit: the current point of the current
// route, the current free object and text. Each is none while its index
// names no record in use.
#include <cstddef>
#include <cstring>

#include "engine/project_records.h"

RoutePoint* currentRoutePoint();
ObjectRecord* currentFreeObject();
TextRecord* currentFreeText();
// The counts of records in use, held within their tables.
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
