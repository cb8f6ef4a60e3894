// Finding a route point by its persistent id, as the free objects and texts
// bound to a point name it.
#include "app/view_glue.h"

#include "engine/document.h"
#include "engine/document_ops.h"

namespace {

// The index of the point of a route in use with this persistent id, -1 none.
int pointWithId(int route, int pointId) {
  if (!routeObjects[route] || projectHeader.routeEnabled[route] != 1) return -1;
  const int count = slotPointCount(route);
  for (int i = 0; i < count; ++i) {
    const RoutePoint* point = routePoints[route][i];
    if (point && point->pointId == pointId) return i;
  }
  return -1;
}

}  // namespace

int findRouteOfPointId(int pointId) {
  for (int route = 0; route < ROUTE_COUNT; ++route)
    if (pointWithId(route, pointId) >= 0) return route;
  return -1;
}

int findPointOfPointId(int pointId) {
  for (int route = 0; route < ROUTE_COUNT; ++route) {
    const int point = pointWithId(route, pointId);
    if (point >= 0) return point;
  }
  return -1;
}
