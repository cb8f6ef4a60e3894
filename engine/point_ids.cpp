/*
 * Both public lookups run the same linear search over the routes in use and return one half of its
 * result, so on an unchanged document they name the same point.
 */
#include "engine/point_ids.h"

#include "engine/document.h"
#include "engine/document_ops.h"

namespace {

bool routeInUse(int route) { return projectHeader.routeEnabled[route] == 1 && routeObjects[route] != nullptr; }

// Route and index of the first point with the id, searched route by route.
bool findPoint(int id, int* route, int* index) {
  for (int r = 0; r < ROUTE_COUNT; ++r) {
    if (!routeInUse(r)) continue;
    const int count = slotPointCount(r);
    for (int i = 0; i < count; ++i) {
      const RoutePoint* point = routePoints[r][i];
      // Entries below the count can be null, so each is tested before its id is read.
      if (point && point->pointId == id) {
        *route = r;
        *index = i;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int findRouteOfPointId(int id) {
  int route = -1, index = -1;
  return findPoint(id, &route, &index) ? route : -1;
}

int findPointOfPointId(int id) {
  int route = -1, index = -1;
  return findPoint(id, &route, &index) ? index : -1;
}
