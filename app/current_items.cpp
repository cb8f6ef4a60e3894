#include "app/current_items.h"

#include <algorithm>

#include "engine/document.h"
#include "engine/document_ops.h"

RoutePoint* currentRoutePoint() {
  const int route = projectHeader.currentRoute;
  if (route < 0 || route >= ROUTE_COUNT) return nullptr;
  return routePointAt(route, projectHeader.currentPoint[route]);
}

int freeObjectCount() { return std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS); }
int freeTextCount() { return std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS); }

ObjectRecord* currentFreeObject() {
  const int index = projectHeader.currentObject;
  return index >= 0 && index < freeObjectCount() ? &objectRecords[index] : nullptr;
}

TextRecord* currentFreeText() {
  const int index = projectHeader.currentText;
  return index >= 0 && index < freeTextCount() ? &textRecords[index] : nullptr;
}
