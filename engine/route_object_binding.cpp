/*
 * Connects the engine's route edits to the scene's route objects by filling function pointers in
 * two hook tables. The functions in routeObjectHooks work on a route object handed to them, while
 * those in engineHooks name the route by slot and look it up in routeObjects. Nothing reaches the
 * scene until installRouteObjectBinding has run, since it supplies the host and image folder that
 * the creation of a route needs.
 */
#include "engine/route_object_binding.h"

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "scene/itinerary.h"

namespace {
// What a new route looks like before the project's settings reach it.
constexpr double NEW_ROUTE_ALTITUDE = 300.0;
constexpr double NEW_ROUTE_RED = 1.0, NEW_ROUTE_GREEN = 1.0, NEW_ROUTE_BLUE = 0.0, NEW_ROUTE_ALPHA = 1.0;

struct MarkerImages {
  int icon;
  const char* normal;
  const char* selected;
};
constexpr MarkerImages MARKER_IMAGES[] = {
    {MARKER_START, "startpoint_normal.png", "startpoint_selected.png"},
    {MARKER_WAYPOINT, "waypoint_normal.png", "waypoint_selected.png"},
    {MARKER_STOPOVER, "stopoverpoint_normal.png", "stopoverpoint_selected.png"},
    {MARKER_END, "endpoint_normal.png", "endpoint_selected.png"},
};

// Kept as a plain pointer and used again for each new route, so the host has to outlive route
// creation.
MRV::SceneHost* routeHost = nullptr;
std::string markerFolder;
bool markersLoaded = false;

// The marker images are loaded by the first call after an install, later calls skip them. The flag
// is set before the route is created, so a failed creation returns null without loading the images
// again next time.
MRV::Itinerary* newItinerary() {
  if (!markersLoaded) {
    for (const MarkerImages& m : MARKER_IMAGES) {
      MRV::loadPointIconTexture(m.icon, markerFolder + m.normal);
      MRV::loadSelectedPointIconTexture(m.icon, markerFolder + m.selected);
    }
    markersLoaded = true;
  }
  MRV::Itinerary* route = MRV::createItinerary(routeHost);
  if (!route) return nullptr;
  route->setAltitude(NEW_ROUTE_ALTITUDE);
  route->setColor(NEW_ROUTE_RED, NEW_ROUTE_GREEN, NEW_ROUTE_BLUE, NEW_ROUTE_ALPHA);
  return route;
}

void addControlPoint(MRV::Itinerary* route, double latitude, double longitude, int icon, double scale) {
  route->addControlPoint(latitude, longitude, icon, float(scale));
}

void setControlPoint(MRV::Itinerary* route, int index, double latitude, double longitude) {
  route->setControlPoint(index, latitude, longitude);
}

void selectControlPoint(MRV::Itinerary* route, int index) { route->selectControlPoint(index); }

// Both switches move together, so a route whose points are hidden is not left pickable.
void setEditable(MRV::Itinerary* route, bool on) {
  route->setControlPointsVisible(on);
  route->setPickable(on);
}

int sampleCount(MRV::Itinerary* route) { return int(route->getSampleCount()); }

// The control points of a slot's route object, for the edits that name the
// route by its slot.
MRV::Itinerary* routeOfSlot(int slot) { return slot >= 0 && slot < ROUTE_COUNT ? routeObjects[slot] : nullptr; }

// A slot out of range or without a route object is ignored. The index is tested before the cast,
// as -1 would turn into 4294967295.
void setControlPointIcon(int slot, int index, int icon) {
  if (MRV::Itinerary* route = routeOfSlot(slot); route && index >= 0) route->setControlPointIcon(unsigned(index), icon);
}

void insertControlPoint(int slot, int index, double latitude, double longitude, int icon) {
  if (MRV::Itinerary* route = routeOfSlot(slot); route && index >= 0)
    route->insertControlPoint(unsigned(index), latitude, longitude, icon, 1.0f);
}

void removeControlPoint(int slot, int index) {
  if (MRV::Itinerary* route = routeOfSlot(slot); route && index >= 0) route->removeControlPoint(unsigned(index));
}
}  // namespace

// File names are appended to gfxFolder as they are, so it must end with a path separator. Clearing
// markersLoaded makes the next new route load the images from the folder given last.
void installRouteObjectBinding(MRV::SceneHost* host, const std::string& gfxFolder) {
  routeHost = host;
  markerFolder = gfxFolder;
  markersLoaded = false;
  routeObjectHooks.newItinerary = newItinerary;
  routeObjectHooks.addControlPoint = addControlPoint;
  routeObjectHooks.setControlPoint = setControlPoint;
  routeObjectHooks.selectControlPoint = selectControlPoint;
  routeObjectHooks.setEditable = setEditable;
  routeObjectHooks.sampleCount = sampleCount;
  engineHooks.setControlPointIcon = setControlPointIcon;
  engineHooks.insertControlPoint = insertControlPoint;
  engineHooks.removeControlPoint = removeControlPoint;
}
