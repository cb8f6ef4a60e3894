#pragma once
// Making the scene objects of the document's records again after a load or an
// edit: head and stopover objects and texts of the route points, the extra
// object, free objects and free texts.
#include "engine/project_records.h"

// Counting mode (build not 1, or skip not 0) returns how many objects would be
// made; building mode makes them, advancing the progress window from 20 to 100
// over total objects, and returns 0.
int rebuildAllSceneObjects(int skip, int build, int total);
// Whether the building mode advances the progress window (only while the
// project loader has one open).
void setRebuildProgressShown(bool shown);
// Head objects, stopover objects and texts of one route slot.
void rebuildRouteSceneObjects(int slot);

// One part of a point; each stores the new handle (0 when creation failed).
void createHeadObject(RoutePoint& point);
void createStopObject(RoutePoint& point);
void createPointText(RoutePoint& point);  // clears stopTextOn when it fails
