#pragma once
// Finding a route point by its persistent id, as the free objects and texts
// bound to a point name it.

// The first route 0-9 in use (enabled, with a route object) holding a point
// of that id, and the index of that point in it; -1 when none holds one.
int findRouteOfPointId(int id);
int findPointOfPointId(int id);
