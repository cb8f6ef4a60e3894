#pragma once
// The open project: one process-wide document in fixed global tables. Every
// part of the program reads and writes these on the main thread (the preview
// threads only inside the UI lock).
#include <cstdint>

#include "engine/project_records.h"

namespace MRV {
class Itinerary;
}

extern ProjectHeader projectHeader;
extern RouteSlot routeSlots[SLOT_COUNT];            // 0-9 routes, 10 camera points
extern RoutePoint* routePoints[SLOT_COUNT][MAX_POINTS];  // null where there is no point
extern ObjectRecord objectRecords[MAX_OBJECTS];     // the first objectCount in use
extern TextRecord textRecords[MAX_TEXTS];           // the first textCount in use

extern RoutePoint pointClipboard;
extern TrackKey clipboardKeys[TRACK_COUNT];
extern int clipboardHoldsCamera;                    // 1 camera values, 0 a point

extern std::int32_t routeCurveValid[ROUTE_COUNT];   // 0: curve samples to be rebuilt
extern MRV::Itinerary* routeObjects[ROUTE_COUNT];   // null for a free slot

constexpr int PROJECT_NAME_UNITS = 260;
extern char16_t projectName[PROJECT_NAME_UNITS];    // file title of the open project
extern double zoomRangeFactor;                      // divisor of the camera zoom knobs
extern double loadedEditorViewpoint[6];             // editor view after the last read

extern int projectModified;                         // unsaved changes
extern int currentFrame;
extern double cameraValues[6];  // longitude, latitude, range, pitch, heading, horizon
extern int sunTimeOfDay;        // scene date and time
extern int sunDayOfYear;
extern int sunYear;

extern Preferences preferences;

// Divisor of the zoom knobs outside the advanced maps.
constexpr double SIMPLE_MAP_ZOOM_RANGE_FACTOR = 60.7405775641;
