#pragma once
// The route, point and place commands of the main window: removing and
// starting the current route, a route from a GPS track, waypoints at and
// moved to places of the place database, the camera flown to a place, the
// go-to buttons (the camera points in Camera mode) and the conversion of a
// supporting point into a stopover point. Each takes the button's id.

void removeCurrentRoute(int id);
void routeFromGpsTrack(int id);
void startNewRoute(int id);
void addWaypointAtPlace(int id);
void moveWaypointToPlace(int id);
void flyToPlace(int id);
void goToPoint(int id);
void createStartingPoint(int id);
void convertToStopover(int id);

// The camera at the current camera point: the track applied, the play head
// at the point, the strip scrolled and drawn, the preview refreshed.
void showCurrentCameraPoint();
