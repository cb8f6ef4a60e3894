/*
 * Defines the storage of the open project's tables that the rest of the engine shares. As globals
 * without initialisers most start zeroed: no points, no route objects and empty tracks until other
 * code fills them.
 */
#include "engine/document.h"

ProjectHeader projectHeader;
RouteSlot routeSlots[SLOT_COUNT];
RoutePoint* routePoints[SLOT_COUNT][MAX_POINTS];
ObjectRecord objectRecords[MAX_OBJECTS];
TextRecord textRecords[MAX_TEXTS];

RoutePoint pointClipboard;
TrackKey clipboardKeys[TRACK_COUNT];
int clipboardHoldsCamera = 0;

std::int32_t routeCurveValid[ROUTE_COUNT];
MRV::Itinerary* routeObjects[ROUTE_COUNT];

char16_t projectName[PROJECT_NAME_UNITS];
double zoomRangeFactor = 1.0;
double loadedEditorViewpoint[6];

int projectModified = 0;
int currentFrame = 0;
double cameraValues[6];
int sunTimeOfDay = 0;
int sunDayOfYear = 0;
int sunYear = 0;

Preferences preferences;
