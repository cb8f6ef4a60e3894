#pragma once
// Steps the press, release and key handlers of the main window share:
// another route made current, and the current route's point and counts.

// Makes route (0-9) current: the old route's line shown in full, the route
// choice 151 set, the new route's points shown, the tracks, the side panel
// and the preview brought up to date.
void makeRouteCurrent(int route);
// Makes route current and highlights it, without the rest of makeRouteCurrent.
void setCurrentRouteHighlighted(int route);
// The camera mode tab is shown.
bool inCameraModeTab();
// The current route's point count and current point, 0 and -1 for a route
// outside 0-9.
int currentRoutePointCount();
int currentRoutePoint();
