#pragma once
// Steps the press, release and key handlers of the main window share: the
// current route's line shown whole, another route made current, and the
// editor half laid out again after the camera mode was entered or left.

// The current route's line over its whole length (none of it while the line
// fades off), as the other routes show theirs.
void showCurrentRouteLineInFull();
// Makes route (0-9) current: the old route's line shown in full, the route
// choice 151 set, the new route's points shown, the tracks, the side panel
// and the preview brought up to date.
void makeRouteCurrent(int route);
// Makes route current and highlights it, without the rest of makeRouteCurrent.
void setCurrentRouteHighlighted(int route);
// The main window laid out for its size, the preview placed as the editor's
// and the controls moved to their places.
void relayoutEditor();
// The camera mode tab is shown.
bool inCameraModeTab();
// The current route's point count and current point, 0 and -1 for a route
// outside 0-9.
int currentRoutePointCount();
int currentRoutePoint();
