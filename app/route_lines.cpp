#include "app/route_lines.h"

#include "engine/document.h"
#include "engine/engine_hooks.h"

namespace {

// The slot's line drawn from the route's start to a route position (the
// engine's showRouteLineAt, through its hook).
void showRouteLineUpTo(int slot, double position) {
  if (engineHooks.updateRouteLineRange) engineHooks.updateRouteLineRange(slot, 0.0, position);
}

// Runs the line step for each slot with a route object (but `except`), with
// the slot current for the call.
void forEachRouteLine(int except, double position) {
  const std::int32_t kept = projectHeader.currentRoute;
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    if (slot == except || !routeObjects[slot]) continue;
    projectHeader.currentRoute = slot;
    showRouteLineUpTo(slot, position);
  }
  projectHeader.currentRoute = kept;
}

double wholeLine() { return projectHeader.routeLineMode != 0 ? 0.0 : double(ROUTE_UNITS_END); }

}  // namespace

void showOtherRoutesInFull() { forEachRouteLine(projectHeader.currentRoute, wholeLine()); }

void showRouteLineInFull(int slot) {
  if (slot < 0 || slot >= ROUTE_COUNT || !routeObjects[slot]) return;
  const std::int32_t kept = projectHeader.currentRoute;
  projectHeader.currentRoute = slot;
  showRouteLineUpTo(slot, wholeLine());
  projectHeader.currentRoute = kept;
}

void rewindAllRouteLines() { forEachRouteLine(-1, 0.0); }
