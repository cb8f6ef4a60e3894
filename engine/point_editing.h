#pragma once
// Adding, inserting, moving and deleting the points of a slot (waypoints of
// routes 0-9, camera points of slot 10) with all 15 tracks, the point table,
// the thumbnails and the distance row kept in step; route objects made from
// the points; routes from imported GPS tracks and their thinning; picking and
// dragging in the view; fonts and particles of the document's items.
#include <cstdint>

namespace MRV {
class Itinerary;
}

constexpr int GPS_POINT_NAME_UNITS = 44;

// One imported GPS point; a name makes it a stopover with a text. Fields a
// file does not carry stay 0.
struct GpsTrackPoint {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
  double elevation;  // metres
  double distance;   // metres along the track
  std::int16_t day;
  std::int16_t month;
  std::int16_t year;  // full year (2009)
  double secondsOfDay;
  char16_t name[GPS_POINT_NAME_UNITS];  // zero-terminated
};
extern GpsTrackPoint* gpsTrackPoints;  // filled by the GPS import
extern int gpsTrackPointCount;

// What the editing needs of the route objects and of the shell. The shell
// sets these; with a hook missing that step is left out.
struct RouteObjectHooks {
  // A new route object with its marker images loaded from the graphics
  // folder, altitude 300 m and the yellow colour; null when it cannot be made.
  MRV::Itinerary* (*newItinerary)() = nullptr;
  void (*addControlPoint)(MRV::Itinerary* route, double latitude, double longitude, int icon, double scale) = nullptr;
  void (*setControlPoint)(MRV::Itinerary* route, int index, double latitude, double longitude) = nullptr;
  void (*selectControlPoint)(MRV::Itinerary* route, int index) = nullptr;
  // Control points shown and the route pickable (the current route) or not.
  void (*setEditable)(MRV::Itinerary* route, bool on) = nullptr;
  void (*addToScene)(MRV::Itinerary* route) = nullptr;
  void (*highlightRouteObject)(MRV::Itinerary* route) = nullptr;
  int (*sampleCount)(MRV::Itinerary* route) = nullptr;
  // The shell's dialog nesting: the preview window hides while a dialog is open.
  void (*enterDialog)() = nullptr;
  void (*leaveDialog)() = nullptr;
  // True once at the first move of a point drag (the shell's pending flag).
  bool (*takeDragUndoPending)() = nullptr;
  bool (*viewportSize)(int* width, int* height) = nullptr;
  // Moves the free object or text the shell's press picked on the objects
  // or texts page to the pointer: x, y in view pixels (y from the bottom) for
  // an item fixed on the screen, the picked place for one on the globe.
  void (*dragPickedItem)(int x, int y, double latitude, double longitude) = nullptr;
};
extern RouteObjectHooks routeObjectHooks;

// Marker icons of a route's control points.
enum MarkerIcon { MARKER_START = 1, MARKER_WAYPOINT = 2, MARKER_STOPOVER = 3, MARKER_END = 4 };
int markerIconOf(int index, int count, int type);
// Moves the keys, point records and distances of a slot from index on up by
// one (count: the slot's points); the record at index becomes null and the
// key counts stay.
void openPointGap(int slot, int index, int count);

int appendCameraPoint(double routePosition);
int insertCameraPoint(int index, double routePosition);
void deleteCameraPoint(int index);
int appendRouteWaypoint(int type, double longitude, double latitude);
// The longitude a point of a slot keeps in track 0 when it moves to the
// given place: within half a turn of the point before it, or for the first
// point of the one after it, so the route never goes round the wrong way.
double neighbourLongitude(int slot, int index, double longitude);
int insertRouteWaypoint(int index, double longitude, double latitude, int type);
void deleteRouteWaypoint(int index);
MRV::Itinerary* createRouteWithStart(double longitude, double latitude);
void rebuildRouteObject(int slot);
void rebuildAllRouteObjects();
void routeFromCoordinates(const GpsTrackPoint* points, int count, int stopoverInterval, double longitude,
                          double latitude);
int optimiseWaypoints(int targetCount);
int pickRouteSample(int x, int y);
void dragRoutePoint(int x, int y);
void applyFontToTexts(int fontSlot);
void resetAllParticleSystems();
