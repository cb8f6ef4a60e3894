#pragma once
// Real route objects for tests that make routes, without a view: the route
// object hook of the engine and the release of what it made.
#include <vector>

#include "scene/itinerary.h"

namespace enginetest {

inline std::vector<MRV::Itinerary*>& madeRoutes() {
  static std::vector<MRV::Itinerary*> routes;
  return routes;
}

inline MRV::Itinerary* makeRouteObject() {
  madeRoutes().push_back(MRV::createItinerary(nullptr));
  return madeRoutes().back();
}

inline void deleteMadeRoutes() {
  for (MRV::Itinerary* route : madeRoutes()) delete route;
  madeRoutes().clear();
}

}  // namespace enginetest
