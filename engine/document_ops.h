#pragma once
// The operations that give the document its default state, empty it, hand
// out and take back point records, and rearrange whole points and routes.
#include "engine/project_records.h"

void setProjectDefaults();
void setDefaultLineStyles();
// The same defaults written into any header record (a staged one, too).
void fillHeaderDefaults(ProjectHeader& header);
void fillDefaultLineStyles(ProjectHeader& header);
void setDefaultCompassRose(ProjectHeader& header);
void setDefaultNavigationGlobe(ProjectHeader& header);
void setDefaultOverlayVisibility(ProjectHeader& header);
// The settings a point starts with (uses the header's default day and time).
void setDefaultPoint(RoutePoint& point);
void resetPointClipboardAndTracks();
void clearCurrentRouteTracks();

RoutePoint* allocRoutePoint();  // zeroed, or nullptr when memory is exhausted
void freeRoutePoint(RoutePoint* point);  // a record of allocRoutePoint; nullptr does nothing
void freeRoutePoints(int slot);
void freeAllRoutePoints();

void releaseRouteSceneObjects(int slot);
void releaseAllSceneObjects();
void clearDocumentData();

void invalidateRouteCurve();
void invalidateAllRouteCurves();

// The number of points of a slot (its key count), 0 for a slot outside 0-10.
int slotPointCount(int slot);
// The record of a point, or nullptr when the slot or index holds none.
RoutePoint* routePointAt(int slot, int index);

void copyCameraValues();
void copyPointSettings();
void pastePointSettings();
// 0 copied, -1 nothing done (no source route, target in use, out of memory).
int copyRoute(int source, int target, int move, int withHead, int withStopObject, int withText);
void invertRoute(int keepObjects, int keepTexts);

// Editor mode of the camera page.
constexpr int EDITOR_MODE_CAMERA = 3;
